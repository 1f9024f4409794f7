#include "ucteka/shell/dialogs/backuppasswordcoder.h"

#include "ucteka/data/secretcfgitem.h"

#include "common/stringcfgitem.h"
#include "ui/iuserdialogs.h"

#include <QRandomGenerator>

namespace shell {

namespace {

// The key of the protected form is bound to the setting's name, as for every secret item.
const QString kIdent = QStringLiteral("cfgUsrKodPSW");
// The protected form's marker is the same for every value; it is left out of the stored
// text to keep within the setting's 45 characters, and the filler follows this separator,
// which the protected form never contains.
const QString kMarker = QStringLiteral("~P1~");
constexpr QChar kSeparator = u'.';
const QLatin1String kFiller("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

}  // namespace

const QString& BackupPasswordCoder::alphabet()
{
    static const QString chars =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-*/<=>_()");
    return chars;
}

QString BackupPasswordCoder::Zakoduj(const QString& password, int totalLength)
{
    if (password.isEmpty())
        return QString();
    const QString protectedForm = data::SecretCfgItem::protect(kIdent, password);
    QString coded = protectedForm.mid(kMarker.size());
    if (coded.size() > totalLength)
        return QString();
    if (coded.size() < totalLength) {
        coded += kSeparator;
        auto* random = QRandomGenerator::system();
        while (coded.size() < totalLength)
            coded += QChar(kFiller.at(random->bounded(int(kFiller.size()))));
    }
    return coded;
}

QString BackupPasswordCoder::Dekoduj(const QString& coded, int totalLength)
{
    const QString body = coded.left(totalLength).section(kSeparator, 0, 0).trimmed();
    if (body.isEmpty())
        return QString();
    const QString stored = kMarker + body;
    const QString plain = data::SecretCfgItem::unprotect(kIdent, stored);
    // A text that does not read back (damaged, or never coded) gives no password rather
    // than a wrong one.
    if (plain == stored)
        return QString();
    return plain;
}

QChar BackupPasswordCoder::Prekoduj_Znak(QChar znak, int posun, bool zakodovat)
{
    const QString& chars = alphabet();
    const int n = int(chars.size());
    const int at = int(chars.indexOf(znak));
    if (at < 0)
        return znak;
    const int shift = ((zakodovat ? posun : -posun) % n + n) % n;
    return chars.at((at + shift) % n);
}

QString BackupPasswordCoder::Zakoduj_retazec(const QString& text, int posun, int posun2)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
        out += Prekoduj_Znak(text.at(i), posun + i * posun2, true);
    return out;
}

QString BackupPasswordCoder::Dekoduj_retazec(const QString& text, int posun, int posun2)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
        out += Prekoduj_Znak(text.at(i), posun + i * posun2, false);
    return out;
}

QString BackupPasswordCoder::GetPassword(ui::IUserDialogs& dialogs)
{
    const QString caption = QStringLiteral("Heslo pre zálohovanie");
    QString first;
    if (!dialogs.inputPassword(caption, QStringLiteral("Zadajte &heslo"), first, MaxPasswordLength) || first.isEmpty())
        return QString();
    QString second;
    if (!dialogs.inputPassword(caption, QStringLiteral("Potvrďte &heslo"), second, MaxPasswordLength)
        || second != first) {
        dialogs.MsgError(QStringLiteral("Nesprávne heslo !"));
        return QString();
    }
    // The password dialog of the backups lets only these characters be typed; a password
    // outside them might not fit the setting and would be lost.
    bool allowed = first.size() <= MaxPasswordLength;
    for (const QChar c : first)
        allowed = allowed && alphabet().contains(c);
    if (!allowed) {
        dialogs.MsgError(QStringLiteral("Heslo môže obsahovať najviac %1 znakov z týchto: 0..9 A..Z a..z +-*/<=>_()")
                             .arg(MaxPasswordLength));
        return QString();
    }
    return first;
}

void BackupPasswordCoder::store(common::TStringCfgItem& item, const QString& password)
{
    item.setValue(Zakoduj(password, StoredLength));
}

QString BackupPasswordCoder::read(const common::TStringCfgItem& item)
{
    return Dekoduj(item.Value(), StoredLength);
}

}  // namespace shell
