#include "ucteka/data/passwordcodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <stdexcept>

namespace data {

namespace {

constexpr int SaltBytes = 4;
constexpr int DigestBytes = 10;   // 1 + base64(4 + 10 bytes) = 20 characters
constexpr int TestIterations = 1;

std::atomic<bool> testCost{false};

// Markers of the digest form by [test cost][laid over an older digest][ten characters]. The
// scrambled form starts with a key character of code 1 to 30 and the older digest with
// '#' or '%', so none of them can be taken for another.
constexpr char16_t Markers[2][2][2] = {{{u'$', u'&'}, {u'<', u'>'}}, {{u'^', u'|'}, {u'[', u']'}}};

struct DigestForm {
    bool valid = false;
    bool test = false;
    bool layered = false;
    bool tenLong = false;
    QByteArray salt;
    QByteArray digest;
};

DigestForm parse(const QString& stored)
{
    DigestForm f;
    if (stored.size() != 2 * PasswordCodec::KeptLength)
        return f;
    for (int t = 0; t < 2 && !f.valid; ++t)
        for (int l = 0; l < 2 && !f.valid; ++l)
            for (int ten = 0; ten < 2 && !f.valid; ++ten)
                if (stored[0] == QChar(Markers[t][l][ten])) {
                    f = {true, t == 1, l == 1, ten == 1, {}, {}};
                }
    if (!f.valid)
        return f;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors
                                                                                        | QByteArray::OmitTrailingEquals);
    if (!decoded || decoded.decoded.size() != SaltBytes + DigestBytes)
        return DigestForm{};
    f.salt = decoded.decoded.left(SaltBytes);
    f.digest = decoded.decoded.mid(SaltBytes);
    return f;
}

QString format(bool layered, bool tenLong, const QByteArray& salt, const QByteArray& digest)
{
    const bool test = testCost.load();
    return QString(QChar(Markers[test][layered][tenLong]))
           + QString::fromLatin1((salt + digest).toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QByteArray pbkdf2(const QByteArray& secret, const QByteArray& salt, int iterations)
{
    QByteArray out(DigestBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

QByteArray randomSalt()
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1)
        throw std::runtime_error("no random source");
    return salt;
}

// The older salted digest: a 3-byte salt and 11 bytes of SHA-256 iterated 20,000 times.
constexpr QChar OldShortMarker = u'#';
constexpr QChar OldTenMarker = u'%';
constexpr int OldSaltBytes = 3;
constexpr int OldDigestBytes = 11;
constexpr int OldRounds = 20000;

bool isOldDigest(const QString& stored)
{
    return stored.size() == 2 * PasswordCodec::KeptLength && (stored[0] == OldShortMarker || stored[0] == OldTenMarker);
}

QByteArray oldDigest(const QByteArray& plain, const QByteArray& oldSalt)
{
    QByteArray state = oldSalt + plain;
    for (int i = 0; i < OldRounds; ++i)
        state = QCryptographicHash::hash(oldSalt + state, QCryptographicHash::Sha256);
    return state.left(OldDigestBytes);
}

QString kept(const QString& plain) { return plain.left(PasswordCodec::KeptLength); }

}  // namespace

void PasswordCodec::setTestCost(bool on)
{
    testCost = on;
}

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

QString PasswordCodec::storePassword(const QString& plain)
{
    const QString value = kept(plain).trimmed();
    if (value.isEmpty())
        return {};
    const QByteArray salt = randomSalt();
    const int rounds = testCost ? TestIterations : Iterations;
    return format(false, value.size() == KeptLength, salt, pbkdf2(value.toUtf8(), salt, rounds));
}

bool PasswordCodec::isDigest(const QString& stored)
{
    return parse(stored).valid;
}

bool PasswordCodec::hasPassword(const QString& stored, bool plainText)
{
    if (isDigest(stored) || isOldDigest(stored))
        return true;
    return !(plainText ? stored.trimmed() : DeKodHeslo(stored)).isEmpty();
}

bool PasswordCodec::matches(const QString& stored, const QString& typed)
{
    const DigestForm f = parse(stored);
    if (!f.valid || (f.test && !testCost))
        return false;
    // Typed text that could not have been stored is no match.
    if (typed.isEmpty() || typed.size() > KeptLength)
        return false;
    QByteArray secret = typed.toUtf8();
    if (f.layered)
        secret = oldDigest(secret, f.salt.left(OldSaltBytes));
    const QByteArray computed = pbkdf2(secret, f.salt, f.test ? TestIterations : Iterations);
    return CRYPTO_memcmp(computed.constData(), f.digest.constData(), size_t(DigestBytes)) == 0;
}

bool PasswordCodec::matchesMainPassword(const QString& stored, const QString& typed)
{
    return matches(stored, typed) || matchesByTenRule(stored, typed);
}

bool PasswordCodec::matchesByTenRule(const QString& stored, const QString& typed)
{
    return typed.size() > KeptLength && parse(stored).tenLong && matches(stored, typed.left(KeptLength));
}

QString PasswordCodec::upgraded(const QString& stored, bool plainText)
{
    if (stored.isEmpty() || isDigest(stored))
        return stored;
    if (isOldDigest(stored)) {
        // The older digest takes the place of the password; its salt becomes the first
        // three bytes of the new one.
        const QByteArray old = QByteArray::fromBase64(stored.mid(1).toLatin1());
        const QByteArray salt = old.left(OldSaltBytes) + randomSalt().left(SaltBytes - OldSaltBytes);
        const int rounds = testCost ? TestIterations : Iterations;
        return format(true, stored[0] == OldTenMarker, salt, pbkdf2(old.mid(OldSaltBytes, OldDigestBytes), salt, rounds));
    }
    return storePassword(plainText ? stored.trimmed() : DeKodHeslo(stored));
}

}  // namespace data
