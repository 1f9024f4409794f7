#pragma once
// The backup password: asking for a new one, and its stored form in the user setting
// "cfgUsrKodPSW". The stored form is the data module's protected secret form (keyed stream
// cipher with a random nonce, see data::SecretCfgItem) padded with random filler to the
// item's length, so the table never shows the password, nor its length exactly, and the
// same password gives a different text each time.

#include <QChar>
#include <QString>

namespace common {
class TStringCfgItem;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class BackupPasswordCoder {
public:
    // The length of the setting that keeps the backup password.
    static constexpr int StoredLength = 45;
    // What the password dialog lets a user type; a password of it of up to MaxPasswordLength
    // always fits the stored length.
    static constexpr int MaxPasswordLength = 20;
    static const QString& alphabet();

    // The coded text of at most totalLength characters; empty for an empty password and for
    // one whose coded form would not fit (callers keep to the alphabet and 20 characters).
    static QString Zakoduj(const QString& password, int totalLength);
    // The password of a coded text; empty for an empty or damaged text.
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
    static void store(common::TStringCfgItem& item, const QString& password);
    static QString read(const common::TStringCfgItem& item);
};

}  // namespace shell
