#pragma once
// The key of a password-protected archive: PBKDF2-HMAC-SHA256 of the password over a random
// salt, and AES-256-GCM over chunks of the archive's bytes. A short verifier derived from the
// key tells a wrong password apart from damaged data without revealing the key.

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>

namespace core {

class ArchiveKey {
public:
    static constexpr quint32 kIterations = 600000;
    static constexpr quint32 kMaxIterations = 10000000;   // bounds the time a hostile header costs
    static constexpr int kSaltSize = 16;
    static constexpr int kVerifierSize = 16;
    static constexpr int kNonceSize = 12;
    static constexpr int kTagSize = 16;
    static constexpr int kChunkOverhead = kNonceSize + kTagSize;

    // A key over a fresh random salt.
    static std::optional<ArchiveKey> create(const QByteArray& password);
    static std::optional<ArchiveKey> derive(const QByteArray& password, const QByteArray& salt, quint32 iterations);

    ArchiveKey(const ArchiveKey&) = default;
    ArchiveKey& operator=(const ArchiveKey&) = default;
    ~ArchiveKey();

    const QByteArray& salt() const { return salt_; }
    quint32 iterations() const { return iterations_; }
    const QByteArray& verifier() const { return verifier_; }

    // Nonce, ciphertext and tag of one chunk; empty when the cipher fails.
    QByteArray seal(const QByteArray& aad, const char* plain, int length) const;
    // False when the chunk was changed, cut, moved or sealed under another key.
    bool open(const QByteArray& aad, const char* sealed, int length, QByteArray& plain) const;

    static QByteArray randomBytes(int count);

private:
    ArchiveKey() = default;

    QByteArray salt_;
    QByteArray verifier_;
    quint32 iterations_ = 0;
    std::array<unsigned char, 32> cipherKey_{};
};

}  // namespace core
