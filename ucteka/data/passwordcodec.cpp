#include "ucteka/data/passwordcodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace data {

namespace {

// Markers of the digest form. The scrambled form starts with a key character of code 1 to
// 30, so neither marker can be taken for it; the second marks a ten-character password.
constexpr QChar ShortMarker = u'#';
constexpr QChar TenMarker = u'%';
constexpr int SaltBytes = 3;
constexpr int DigestBytes = 11;   // 1 + base64(3 + 11 bytes) = 20 characters
constexpr int Rounds = 20000;

QString kept(const QString& plain) { return plain.left(PasswordCodec::KeptLength); }

}  // namespace

QString PasswordCodec::KodHeslo(const QString& Heslo)
{
    const QString value = kept(Heslo).leftJustified(KeptLength, u' ');
    QString out(2 * KeptLength, QChar());
    auto* rng = QRandomGenerator::system();
    for (int i = 0; i < KeptLength; ++i) {
        const char16_t key = char16_t(1 + rng->bounded(30));
        out[i] = QChar(key);
        out[KeptLength + i] = QChar(char16_t(value[i].unicode() - key));
    }
    return out;
}

QString PasswordCodec::DeKodHeslo(const QString& Heslo)
{
    if (Heslo.isEmpty())
        return {};
    // The table drops trailing spaces; they were part of the scrambled text.
    const QString s = Heslo.leftJustified(2 * KeptLength, u' ');
    QString out(KeptLength, QChar());
    for (int i = 0; i < KeptLength; ++i)
        out[i] = QChar(char16_t(s[KeptLength + i].unicode() + s[i].unicode()));
    return out.trimmed();
}

QString PasswordCodec::digest(const QString& plain, const QByteArray& salt, bool tenLong)
{
    QByteArray state = salt + plain.toUtf8();
    for (int i = 0; i < Rounds; ++i)
        state = QCryptographicHash::hash(salt + state, QCryptographicHash::Sha256);
    const QByteArray packed = salt + state.left(DigestBytes);
    return QString(tenLong ? TenMarker : ShortMarker)
        + QString::fromLatin1(packed.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QString PasswordCodec::storePassword(const QString& plain)
{
    const QString value = kept(plain).trimmed();
    if (value.isEmpty())
        return {};
    QByteArray salt(SaltBytes, '\0');
    for (auto& b : salt)
        b = char(QRandomGenerator::system()->bounded(256));
    return digest(value, salt, value.size() == KeptLength);
}

bool PasswordCodec::isDigest(const QString& stored)
{
    return stored.size() == 2 * KeptLength && (stored[0] == ShortMarker || stored[0] == TenMarker);
}

bool PasswordCodec::hasPassword(const QString& stored, bool plainText)
{
    if (isDigest(stored))
        return true;
    return !(plainText ? stored.trimmed() : DeKodHeslo(stored)).isEmpty();
}

bool PasswordCodec::matches(const QString& stored, const QString& typed, bool plainText)
{
    if (isDigest(stored)) {
        // Typed text that could not have been stored is no match.
        if (typed.isEmpty() || typed.size() > KeptLength)
            return false;
        const QByteArray salt = QByteArray::fromBase64(stored.mid(1).toLatin1()).left(SaltBytes);
        return digest(typed, salt, stored[0] == TenMarker) == stored;
    }
    const QString plain = plainText ? stored.trimmed() : DeKodHeslo(stored);
    return !plain.isEmpty() && plain == typed;
}

bool PasswordCodec::matchesMainPassword(const QString& stored, const QString& typed, bool plainText)
{
    if (matches(stored, typed, plainText))
        return true;
    if (typed.size() <= KeptLength)
        return false;
    if (isDigest(stored))
        return stored[0] == TenMarker && matches(stored, typed.left(KeptLength), plainText);
    const QString plain = plainText ? stored.trimmed() : DeKodHeslo(stored);
    return plain.size() == KeptLength && typed.left(KeptLength) == plain;
}

}  // namespace data
