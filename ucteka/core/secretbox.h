#pragma once
// Authenticated encryption of a small secret: AES-256-GCM with a random 96-bit nonce and a
// 128-bit tag. The associated data binds a sealed value to its place (a setting's name),
// so it cannot be moved to another one; a wrong key, a wrong place or any changed byte
// makes it unreadable rather than read as something else.

#include <QByteArray>

#include <optional>

namespace core {

class SecretBox {
public:
    static constexpr int NonceSize = 12;
    static constexpr int TagSize = 16;

    // nonce + cipher text + tag. Throws common::ECfgError when the cipher fails.
    static QByteArray seal(const QByteArray& key, const QByteArray& associated, const QByteArray& plain);
    // The plain bytes, or nothing when the value does not authenticate under the key.
    static std::optional<QByteArray> open(const QByteArray& key, const QByteArray& associated, const QByteArray& sealed);
};

}  // namespace core
