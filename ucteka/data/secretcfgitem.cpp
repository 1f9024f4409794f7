#include "ucteka/data/secretcfgitem.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace data {

namespace {

const QLatin1String kPrefix("~P1~");
constexpr int kNonceSize = 8;

// Key stream: SHA-256 over program key, item key, nonce and block counter.
QByteArray keyStream(const QString& ident, const QByteArray& nonce, int size)
{
    static const QByteArray programKey = QByteArrayLiteral("ucteka-nastav-7f3c91e2a4d85b06");
    const QByteArray id = ident.toLower().toUtf8();
    QByteArray out;
    for (quint32 block = 0; out.size() < size; ++block) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(programKey);
        h.addData(id);
        h.addData(nonce);
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        h.addData(QByteArrayView(counter, 4));
        out += h.result();
    }
    out.truncate(size);
    return out;
}

QByteArray xorWith(QByteArray bytes, const QByteArray& stream)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ stream[i]);
    return bytes;
}

// A check over the plain bytes tells a protected form from a plain text that merely
// starts like one, and a damaged value from a good one.
QByteArray checkOf(const QString& ident, const QByteArray& nonce, const QByteArray& plain)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(ident.toLower().toUtf8());
    h.addData(nonce);
    h.addData(plain);
    return h.result().left(4);
}

}  // namespace

SecretCfgItem::SecretCfgItem(common::TCfgStore& store, const QString& ident, const QString& defaultValue,
                             int maxLength)
    : TCfgItem(store, ident), maxLength_(maxLength)
{
    // An empty default stays empty, so an unset secret is still told apart in the table.
    assignDefault(defaultValue.isEmpty() ? QString() : protect(ident, defaultValue.left(maxLength > 0 ? maxLength : -1)));
    endConstruction();
}

QString SecretCfgItem::Value() const
{
    return unprotect(Ident(), text());
}

void SecretCfgItem::setValue(const QString& v)
{
    const QString plain = maxLength_ > 0 ? v.left(maxLength_) : v;
    if (plain == Value() && isProtected(text()))
        return;   // a fresh nonce would write an unchanged value again
    setText(plain.isEmpty() ? QString() : protect(Ident(), plain));
}

bool SecretCfgItem::CheckValue(QString&)
{
    return true;   // protected forms are longer than the value's limit; the limit is applied in setValue
}

bool SecretCfgItem::isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

QString SecretCfgItem::protect(const QString& ident, const QString& plain)
{
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    for (char& c : nonce)
        c = char(QRandomGenerator::system()->bounded(256));
    const QByteArray bytes = plain.toUtf8();
    const QByteArray body = nonce + checkOf(ident, nonce, bytes) + xorWith(bytes, keyStream(ident, nonce, int(bytes.size())));
    return kPrefix + QString::fromLatin1(body.toBase64());
}

QString SecretCfgItem::unprotect(const QString& ident, const QString& stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray body = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    if (body.size() < kNonceSize + 4)
        return stored;
    const QByteArray nonce = body.left(kNonceSize);
    const QByteArray cipher = body.mid(kNonceSize + 4);
    const QByteArray plain = xorWith(cipher, keyStream(ident, nonce, int(cipher.size())));
    if (checkOf(ident, nonce, plain) != body.mid(kNonceSize, 4))
        return stored;
    return QString::fromUtf8(plain);
}

}  // namespace data
