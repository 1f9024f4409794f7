#include "ucteka/data/secretcfgitem.h"

#include "ucteka/core/installationkey.h"
#include "ucteka/core/secretbox.h"

#include <optional>

namespace data {

namespace {

const QLatin1String kPrefix("~P2~");
// The form of older versions, under a key that every copy of the program shared; it is
// never read, so a secret kept in it must be entered again.
const QLatin1String kOldPrefix("~P1~");

QByteArray associated(const QString& ident)
{
    return ident.toLower().toUtf8();
}

bool keyAvailable()
{
    try {
        core::InstallationKey::current();
        return true;
    } catch (const common::ECfgError&) {
        return false;
    }
}

std::optional<QString> opened(const QString& ident, const QString& stored)
{
    if (!stored.startsWith(kPrefix))
        return std::nullopt;
    QByteArray key;
    try {
        key = core::InstallationKey::current();
    } catch (const common::ECfgError&) {
        return std::nullopt;   // no key, nothing readable; the next write reports it
    }
    const auto plain = core::SecretBox::open(
        key, associated(ident), QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1()));
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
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
    const QString held = text();
    if (!plainAccepted_ && !isProtected(held))
        return {};
    return unprotect(Ident(), held);
}

void SecretCfgItem::setValue(const QString& v)
{
    const QString plain = maxLength_ > 0 ? v.left(maxLength_) : v;
    const QString held = text();
    if (plain.isEmpty() ? held.isEmpty() : readable(Ident(), held) && plain == Value())
        return;   // a fresh nonce would write an unchanged value again
    setText(plain.isEmpty() ? QString() : protect(Ident(), plain));
}

bool SecretCfgItem::unreadable() const
{
    // Without a key nothing reads, yet nothing is known to be lost either.
    const QString held = text();
    const bool protectedForm = isProtected(held) || (!plainAccepted_ && !held.isEmpty());
    return protectedForm && !readable(Ident(), held) && keyAvailable();
}

bool SecretCfgItem::heldPlain() const
{
    const QString held = text();
    return plainAccepted_ && !held.isEmpty() && !isProtected(held);
}

bool SecretCfgItem::CheckValue(QString&)
{
    return true;   // protected forms are longer than the value's limit; the limit is applied in setValue
}

bool SecretCfgItem::isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix) || stored.startsWith(kOldPrefix);
}

bool SecretCfgItem::readable(const QString& ident, const QString& stored)
{
    return opened(ident, stored).has_value();
}

QString SecretCfgItem::protect(const QString& ident, const QString& plain)
{
    const QByteArray sealed = core::SecretBox::seal(core::InstallationKey::current(), associated(ident), plain.toUtf8());
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

QString SecretCfgItem::unprotect(const QString& ident, const QString& stored)
{
    if (!isProtected(stored))
        return stored;
    return opened(ident, stored).value_or(QString());
}

}  // namespace data
