#include "eduserform.h"

#include "userpasswords.h"

#include "ucteka/data/dm.h"

#include "ui/dbedit.h"
#include "ui/iuserdialogs.h"
#include "ui/windowhelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kHeslo = QStringLiteral("HESLO");
constexpr const char* kPasswordMask = "**********";

ui::DbEdit* fieldEdit(QWidget* parent, db::DataSource* source, const QString& field)
{
    auto* e = new ui::DbEdit(parent);
    e->setObjectName(field);
    e->setDataSource(source);
    e->setDataField(field);
    return e;
}

void grey(QWidget* w)
{
    w->setEnabled(false);
    w->setStyleSheet(QStringLiteral("background-color: palette(button);"));
}

}  // namespace

TEdUserForm::TEdUserForm(data::TDM& dm, ui::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dm_(dm), dialogs_(dialogs), source_(&dm.NastUziv)
{
    setObjectName(QStringLiteral("EdUserForm"));
    setProperty("helpContext", 249);
    auto* form = new QFormLayout;
    idEdit_ = fieldEdit(this, &source_, QStringLiteral("ID_UZIV"));
    idEdit_->setReadOnly(true);
    grey(idEdit_);
    loginEdit_ = fieldEdit(this, &source_, QStringLiteral("PRIHL_MENO"));
    // Not bound: the row keeps the stored form, which OkBtnClick writes.
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(kHeslo);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    passwordEdit_->setMaxLength(10);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(10);
    nameEdit_ = fieldEdit(this, &source_, QStringLiteral("MENO"));
    surnameEdit_ = fieldEdit(this, &source_, QStringLiteral("PRIEZV"));
    form->addRow(QStringLiteral("ID - identifikačné číslo"), idEdit_);
    form->addRow(QStringLiteral("Užív&ateľ"), loginEdit_);
    form->addRow(QStringLiteral("&Heslo"), passwordEdit_);
    form->addRow(QStringLiteral("Potvrdenie h&esla"), Edit1);
    form->addRow(QStringLiteral("&Meno"), nameEdit_);
    form->addRow(QStringLiteral("P&riezvisko"), surnameEdit_);
    for (int i = 0; i < form->rowCount(); ++i)
        if (auto* label = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget()))
            label->setBuddy(form->itemAt(i, QFormLayout::FieldRole)->widget());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okBtn_ = ui::addNamedButton(buttons, this, "OKBtn", QStringLiteral("&OK"));
    okBtn_->setDefault(true);
    QPushButton* cancel = ui::addNamedButton(buttons, this, "CancelBtn", QStringLiteral("Storno"));
    connect(okBtn_, &QPushButton::clicked, this, &TEdUserForm::OkBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

TEdUserForm::~TEdUserForm() = default;

void TEdUserForm::FormShow()
{
    shown_ = true;
    passwordEdit_->clear();
    Edit1->clear();
    if (!mod_edit) {
        setWindowTitle(QStringLiteral("Pridanie nového užívateľa"));
        return;
    }
    setWindowTitle(QStringLiteral("Oprava údajov užívateľa"));
    // A stored password cannot be shown again; a set one shows as its mask.
    if (UserPasswords::rowHasPassword(dm_.NastUziv[kHeslo].asString())) {
        passwordEdit_->setText(QString::fromLatin1(kPasswordMask));
        Edit1->setText(QString::fromLatin1(kPasswordMask));
    }
    grey(passwordEdit_);
    grey(Edit1);
    if (dm_.NastUziv[QStringLiteral("ID_UZIV")].asInteger() == 1)
        grey(loginEdit_);
}

void TEdUserForm::OkBtnClick()
{
    if (!mod_edit) {
        if (Edit1->text() != passwordEdit_->text()) {
            dialogs_.MsgError(QStringLiteral("Zadané heslo nebolo potvrdené !"));
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        db::Table& users = dm_.NastUziv;
        if (!UserPasswords(dm_, dialogs_, nullptr)
                 .passwordFree(passwordEdit_->text(), int(users[QStringLiteral("ID_UZIV")].asInteger()))) {
            passwordEdit_->setFocus();
            return;
        }
        if (users.state() == db::DsState::Browse)
            users.edit();
        users[kHeslo].setAsString(UserPasswords::storedForm(passwordEdit_->text()));
    }
    accept();
}

bool TEdUserForm::FormCloseQuery(bool ok)
{
    db::Table& users = dm_.NastUziv;
    if (!dm_.UlozZrusZmenyDat(users, ok))
        return false;
    if (ok && (users.state() == db::DsState::Edit || users.state() == db::DsState::Insert))
        users.post();
    dm_.UserVal = false;
    if (users.active() && users.state() == db::DsState::Browse)
        users.refresh();
    return true;
}

void TEdUserForm::done(int result)
{
    if (!FormCloseQuery(result == QDialog::Accepted))
        return;
    QDialog::done(result);
}

}  // namespace shell
