#pragma once
// The backup password: asking for a new one, and its stored form in the user setting
// "cfgUsrKodPSW", a secret item (data::SecretCfgItem: encrypted under the installation's
// key). The password is padded before it is encrypted, so the table never shows the
// password nor its length, and the same password gives a different text each time.

#include <QChar>
#include <QString>

namespace data {
class SecretCfgItem;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class BackupPasswordCoder {
public:
    // What the password dialog lets a user type.
    static constexpr int MaxPasswordLength = 20;
    // A coded text of this length holds any password the dialog allows.
    static constexpr int CodedLength = 80;
    static const QString& alphabet();

    // The coded text of totalLength characters (the protected form and random filler); empty
    // for an empty password and when the protected form would not fit (see CodedLength).
    static QString Zakoduj(const QString& password, int totalLength);
    // The password of a coded text; empty for an empty or damaged text and for one coded
    // by another installation.
    static QString Dekoduj(const QString& coded, int totalLength);

    // A plain shift substitution over the alphabet (characters outside it stay as they are);
    // it only hides a text from a casual look and must not hold secrets.
    static QChar Prekoduj_Znak(QChar znak, int posun, bool zakodovat);
    static QString Zakoduj_retazec(const QString& text, int posun, int posun2);
    static QString Dekoduj_retazec(const QString& text, int posun, int posun2);

    // Asks for a new backup password and its confirmation ("Heslo pre zálohovanie"). The
    // password when both entries agree; empty after Storno, an empty entry or a mismatch
    // ("Nesprávne heslo !").
    static QString GetPassword(ui::IUserDialogs& dialogs);

    // The setting's value to and from the plain password.
    static void store(data::SecretCfgItem& item, const QString& password);
    static QString read(const data::SecretCfgItem& item);
};

}  // namespace shell
