#include "inkurzcform.h"

#include "inkurzcrules.h"

#include "ucteka/shell/formregistry.h"

#include "db/table.h"
#include "ui/editnum.h"
#include "ui/maskedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace shell {

TInKurzCForm::TInKurzCForm(InKurzCRules& rules, ui::IUserDialogs& dialogs, db::Table* meny, QWidget* parent)
    : QDialog(parent), rules_(rules), dialogs_(dialogs), meny_(meny)
{
    setObjectName(QStringLiteral("InKurzCForm"));
    setWindowTitle(QStringLiteral("Colný kurz"));
    auto* form = new QFormLayout(this);

    MaskEdit1 = new ui::MaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setProperty("tag", 20);   // keeps its own mask
    MaskEdit1->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    form->addRow(QStringLiteral("Dátum"), MaskEdit1);

    auto* menaRow = new QHBoxLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(3);
    Edit2->installEventFilter(this);
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = Edit2->cursorPosition();
        Edit2->setText(t.toUpper());
        Edit2->setCursorPosition(pos);
    });
    sbtnMENA = new QToolButton(this);
    sbtnMENA->setObjectName(QStringLiteral("sbtnMENA"));
    sbtnMENA->setText(QStringLiteral("..."));
    menaRow->addWidget(Edit2);
    menaRow->addWidget(sbtnMENA);
    menaRow->addStretch(1);
    form->addRow(QStringLiteral("Mena"), menaRow);

    EditNum1 = new ui::TEditNum(this);
    EditNum1->setObjectName(QStringLiteral("EditNum1"));
    EditNum1->setMaxDecim(0);
    EditNum1->setMaxLen(6);
    form->addRow(QStringLiteral("Zahraničný kurz"), EditNum1);
    EditNum2 = new ui::TEditNum(this);
    EditNum2->setObjectName(QStringLiteral("EditNum2"));
    EditNum2->setMaxDecim(4);
    EditNum2->setMaxLen(11);
    form->addRow(QStringLiteral("Tuzemský kurz"), EditNum2);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Storno"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    form->addRow(buttons);

    connect(Button1, &QPushButton::clicked, this, &TInKurzCForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbtnMENA, &QToolButton::clicked, this, &TInKurzCForm::sbtnMENAClick);
}

QDate TInKurzCForm::datum() const
{
    QString text = MaskEdit1->text().trimmed();
    text.replace(QLatin1Char('/'), QLatin1Char('.'));
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

void TInKurzCForm::setDatum(const QDate& d) { MaskEdit1->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()); }

void TInKurzCForm::Button1Click()
{
    if (rules_.save(datum(), Edit2->text().trimmed().toUpper(), EditNum1->value(), EditNum2->value()))
        accept();
}

void TInKurzCForm::sbtnMENAClick()
{
    if (!sbtnMENA->isEnabled())
        return;
    QVariantMap args{{QStringLiteral("choose"), true}, {QStringLiteral("firstButtonDown"), false}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCMenyForm"), dialogs_, args) != ui::ModalResult::OK)
        return;
    QString code = args.value(QStringLiteral("KOD")).toString();
    if (code.isEmpty() && meny_ && meny_->active() && !meny_->isEmpty())
        code = (*meny_)[QStringLiteral("KOD")].asString().trimmed();
    Edit2->setText(code);
}

bool TInKurzCForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit2 && Edit2->isEnabled()) {
        if (e->type() == QEvent::MouseButtonDblClick ||
            (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4)) {
            sbtnMENAClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace shell
