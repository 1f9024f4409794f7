#include "ucteka/shell/dialogs/backuppasswordcoder.h"

#include "ucteka/data/secretcfgitem.h"

#include "ui/iuserdialogs.h"

#include <QRandomGenerator>

namespace shell {

namespace {

// The key of the protected form is bound to the setting's name, as for every secret item.
const QString kIdent = QStringLiteral("cfgUsrKodPSW");
// The filler follows this separator, which the protected form never contains.
constexpr QChar kSeparator = u'.';
const QLatin1String kFiller("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

// Padded with spaces, which the alphabet lacks, so that the protected form does not tell
// the password's length.
QString padded(const QString& password)
{
    return password.leftJustified(BackupPasswordCoder::MaxPasswordLength, u' ');
}

QString unpadded(const QString& text)
{
    QString out = text;
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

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
    QString coded = data::SecretCfgItem::protect(kIdent, padded(password));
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
    const QString stored = coded.left(totalLength).section(kSeparator, 0, 0).trimmed();
    // A text that does not read back (damaged, never coded, or coded by another
    // installation) gives no password rather than a wrong one.
    if (!data::SecretCfgItem::isProtected(stored) || !data::SecretCfgItem::readable(kIdent, stored))
        return QString();
    return unpadded(data::SecretCfgItem::unprotect(kIdent, stored));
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

void BackupPasswordCoder::store(data::SecretCfgItem& item, const QString& password)
{
    item.setValue(password.isEmpty() ? QString() : padded(password));
}

QString BackupPasswordCoder::read(const data::SecretCfgItem& item)
{
    return unpadded(item.Value());
}

}  // namespace shell
