#include "userpasswords.h"

#include "ucteka/core/lookups.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmopening.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/data/passwordowners.h"

#include "ui/iuserdialogs.h"

namespace shell {

namespace {

const QString kHeslo = QStringLiteral("HESLO");
const QString kHlHeslo = QStringLiteral("HLHESLO");
const QString kIdUziv = QStringLiteral("ID_UZIV");
const QString kMainCaption = QStringLiteral("Hlavné heslo");
const QString kOld = QStringLiteral("Zadajte staré heslo:");
const QString kNew = QStringLiteral("Zadajte nové heslo:");
const QString kConfirm = QStringLiteral("Potvrďte heslo:");

// A firm upgraded from the oldest versions may still keep its main password in the clear.
bool mainPasswordPlain(const db::Table& firNast, const QString& stored)
{
    const db::Field* kh91 = firNast.findField(QStringLiteral("KH91"));
    return kh91 && !kh91->asBoolean() && !data::PasswordCodec::isDigest(stored);
}

}  // namespace

UserPasswords::UserPasswords(data::TDM& dm, ui::IUserDialogs& dialogs, const data::FirmOpening* opening)
    : dm_(dm), dialogs_(dialogs), opening_(opening)
{
}

bool UserPasswords::hasMainPassword() const
{
    const QString stored = dm_.FirNast[kHlHeslo].asString();
    return data::PasswordCodec::hasPassword(stored, mainPasswordPlain(dm_.FirNast, stored));
}

bool UserPasswords::isMainPassword(const QString& typed) const
{
    return data::PasswordCodec::matches(dm_.FirNast[kHlHeslo].asString(), typed);
}

bool UserPasswords::isServiceAccessCode(const QString& typed) const
{
    return opening_ && core::IsServiceAccessCode(typed, opening_->developerMode, opening_->serviceAccessCode);
}

bool UserPasswords::rowHasPassword(const QString& stored)
{
    return data::PasswordCodec::hasPassword(stored);
}

bool UserPasswords::rowPasswordMatches(const QString& stored, const QString& typed)
{
    return data::PasswordCodec::matches(stored, typed);
}

QString UserPasswords::storedForm(const QString& plain)
{
    return data::PasswordCodec::storePassword(plain);
}

bool UserPasswords::ask(const QString& caption, const QString& prompt, int maxLength, QString& typed)
{
    typed.clear();
    if (!dialogs_.inputPassword(caption, prompt, typed, maxLength))
        return false;
    // The prompt takes no more than its length; a longer answer is cut like a typed one.
    if (maxLength > 0)
        typed.truncate(maxLength);
    return true;
}

bool UserPasswords::passwordFree(const QString& password, int userId)
{
    const QString folder = dm_.paths().DataFolderPath(dm_.AktFirma);
    if (!data::PasswordOwners::takenByAnother(folder, dm_.FirNast[kHlHeslo].asString(), userId, password))
        return true;
    dialogs_.MsgError(QString::fromUtf8(data::PasswordOwners::TakenMessage));
    return false;
}

bool UserPasswords::askNewPassword(QString& password, const QString& caption, int userId)
{
    QString confirm;
    if (!ask(caption, kNew, data::PasswordCodec::KeptLength, password))
        return false;
    if (!ask(caption, kConfirm, data::PasswordCodec::KeptLength, confirm))
        return false;
    if (password != confirm) {
        dialogs_.MsgError(QString::fromUtf8(WrongPassword));
        return false;
    }
    return passwordFree(password, userId);
}

bool UserPasswords::changeMainPassword(AdminRowSave mode)
{
    if (hasMainPassword()) {
        QString old;
        if (!ask(kMainCaption, kOld, 12, old))
            return false;
        if (!isMainPassword(old) && !isServiceAccessCode(old)) {
            dialogs_.MsgError(QString::fromUtf8(WrongPassword));
            return false;
        }
    }
    QString password;
    if (!askNewPassword(password, kMainCaption, 1))
        return false;

    db::Table& firNast = dm_.FirNast;
    db::Table& users = dm_.NastUziv;
    if (firNast.state() == db::DsState::Browse)
        firNast.edit();
    firNast[kHlHeslo].setText(password);   // the field stores its own coded form

    const bool onAdmin = !users.isEmpty() && users[kIdUziv].asInteger() == 1;
    const db::Bookmark back = users.bookmark();
    if (!onAdmin && !users.locate(kIdUziv, db::Value(qint64(1)))) {
        // No administrator row: the firm's record still carries the password.
        if (mode == AdminRowSave::PostBoth)
            firNast.post();
        return true;
    }
    if (users.state() == db::DsState::Browse)
        users.edit();
    users[kHeslo].setAsString(storedForm(password));
    if (mode == AdminRowSave::PostBoth) {
        users.post();
        firNast.post();
        users.locate(kIdUziv, db::Value(qint64(dm_.Aktual_Id_Uziv)));
    } else if (!onAdmin) {
        users.post();
        if (users.bookmarkValid(back))
            users.gotoBookmark(back);
    }
    return true;
}

bool UserPasswords::changeUserPassword(int oldMaxLength)
{
    db::Table& users = dm_.NastUziv;
    if (users.isEmpty())
        return false;
    const QString caption = QStringLiteral("Heslo");
    if (rowHasPassword(users[kHeslo].asString())) {
        QString old;
        if (!ask(caption, kOld, oldMaxLength, old))
            return false;
        if (!rowPasswordMatches(users[kHeslo].asString(), old) && !isMainPassword(old)) {
            dialogs_.MsgError(QString::fromUtf8(WrongPassword));
            return false;
        }
    }
    QString password;
    if (!askNewPassword(password, caption, int(users[kIdUziv].asInteger())))
        return false;
    if (users.state() == db::DsState::Browse)
        users.edit();
    users[kHeslo].setAsString(storedForm(password));
    users.post();
    return true;
}

}  // namespace shell
