#include "dlginputpsswd.h"

#include "newpasswordflow.h"

#include "ucteka/shell/shellcontext.h"

#include "ui/formsetup.h"
#include "ui/iuserdialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace shell {

namespace {
bool g_zobrazHeslo = false;
}

TdlgInputPsswd::TdlgInputPsswd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgInputPsswd"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);
    lbPassword = new QLabel(this);
    lbPassword->setObjectName(QStringLiteral("lbPassword"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setMaxLength(20);
    edPassword->setToolTip(QString::fromLatin1(AllowedHint));
    lbPassword->setBuddy(edPassword);
    chbZobrazPassword = new QCheckBox(QStringLiteral("&Zobraziť heslo"), this);
    chbZobrazPassword->setObjectName(QStringLiteral("chbZobrazPassword"));
    lPovolZnaky = new QLabel(QStringLiteral("Povolené znaky :"), this);
    lPovolZnaky->setObjectName(QStringLiteral("lPovolZnaky"));
    lPovoleneZnaky = new QLabel(QString::fromLatin1(AllowedHint), this);
    lPovoleneZnaky->setObjectName(QStringLiteral("lPovoleneZnaky"));
    QFont bold = lPovoleneZnaky->font();
    bold.setBold(true);
    lPovoleneZnaky->setFont(bold);
    lPovolZnaky->hide();
    lPovoleneZnaky->hide();
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Storno"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    grid->addWidget(lbPassword, 0, 0, 1, 2);
    grid->addWidget(edPassword, 1, 0, 1, 2);
    grid->addWidget(chbZobrazPassword, 2, 0, 1, 2);
    grid->addWidget(lPovolZnaky, 3, 0);
    grid->addWidget(lPovoleneZnaky, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edPassword, &QLineEdit::textChanged, this, [this] { edPasswordChange(); });
    connect(chbZobrazPassword, &QCheckBox::toggled, this, [this] { chbZobrazPasswordClick(); });

    chbZobrazPassword->setChecked(g_zobrazHeslo);
    chbZobrazPasswordClick();
}

TdlgInputPsswd::~TdlgInputPsswd() = default;

bool TdlgInputPsswd::isAllowed(QChar c)
{
    // The printable range of the stored-password coder, blank excluded.
    return c.unicode() >= 0x21 && c.unicode() <= 0x7E;
}

QString TdlgInputPsswd::reduceToAlphabet(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (isAllowed(c))
            out.append(c);
    return out;
}

bool TdlgInputPsswd::zobrazHeslo()
{
    return g_zobrazHeslo;
}

void TdlgInputPsswd::setZobrazHeslo(bool on)
{
    g_zobrazHeslo = on;
}

void TdlgInputPsswd::edPasswordChange()
{
    const QString text = edPassword->text();
    const QString reduced = reduceToAlphabet(text);
    if (reduced == text)
        return;
    const QSignalBlocker block(edPassword);
    edPassword->setText(reduced);
    edPassword->setCursorPosition(int(reduced.size()));
}

void TdlgInputPsswd::chbZobrazPasswordClick()
{
    edPassword->setEchoMode(chbZobrazPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TdlgInputPsswd::FormShow()
{
    edPassword->clear();
    edPassword->setFocus();
}

void TdlgInputPsswd::FormClose()
{
    g_zobrazHeslo = chbZobrazPassword->isChecked();
}

void TdlgInputPsswd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TdlgInputPsswd::done(int r)
{
    FormClose();
    QDialog::done(r);
}

bool TdlgInputPsswd::InputQryPassword(const QString& InfoText, QString& Password)
{
    lbPassword->setText(InfoText);
    if (exec() == QDialog::Accepted) {
        Password = edPassword->text();
        return true;
    }
    Password.clear();
    return false;
}

bool TdlgInputPsswd::InputPassword(const QString& Caption, QString& Password, QWidget* parent)
{
    QPointer<TdlgInputPsswd> dlg;
    ui::MakeDialogForm(dlg, parent);
    bool ok = false;
    try {
        dlg->setWindowTitle(Caption);
        ok = dlg->InputQryPassword(QStringLiteral("Zadajte &heslo"), Password);
    } catch (...) {
        delete dlg.data();
        throw;
    }
    delete dlg.data();
    return ok;
}

bool TdlgInputPsswd::InputNewPassword(const QString& Caption, QString& Password, QWidget* parent)
{
    ui::IUserDialogs* dialogs = shellContext().dialogs;
    if (!dialogs)
        return false;
    QPointer<TdlgInputPsswd> dlg;
    ui::MakeDialogForm(dlg, parent);
    bool ok = false;
    try {
        dlg->setWindowTitle(Caption);
        dlg->edPassword->setToolTipDuration(-1);
        ok = NewPasswordFlow::run(
            Password, [&dlg](const QString& prompt, QString& typed) { return dlg->InputQryPassword(prompt, typed); },
            *dialogs);
    } catch (...) {
        delete dlg.data();
        throw;
    }
    delete dlg.data();
    return ok;
}

}  // namespace shell
