#include "ucteka/core/archivekey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace core {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// HMAC-SHA256 of a label under the master key: separate keys for the cipher and the verifier.
std::array<unsigned char, 32> subKey(const unsigned char* master, const char* label)
{
    std::array<unsigned char, 32> out{};
    unsigned int len = 0;
    HMAC(EVP_sha256(), master, 32, reinterpret_cast<const unsigned char*>(label), std::strlen(label), out.data(), &len);
    return out;
}

}  // namespace

ArchiveKey::~ArchiveKey()
{
    OPENSSL_cleanse(cipherKey_.data(), cipherKey_.size());
}

QByteArray ArchiveKey::randomBytes(int count)
{
    QByteArray b(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), count) != 1)
        return {};
    return b;
}

std::optional<ArchiveKey> ArchiveKey::create(const QByteArray& password)
{
    const QByteArray salt = randomBytes(kSaltSize);
    if (salt.isEmpty())
        return std::nullopt;
    return derive(password, salt, kIterations);
}

std::optional<ArchiveKey> ArchiveKey::derive(const QByteArray& password, const QByteArray& salt, quint32 iterations)
{
    if (salt.size() != kSaltSize || iterations == 0 || iterations > kMaxIterations)
        return std::nullopt;
    unsigned char master[32];
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), int(iterations), EVP_sha256(), sizeof master, master) != 1)
        return std::nullopt;
    ArchiveKey key;
    key.salt_ = salt;
    key.iterations_ = iterations;
    key.cipherKey_ = subKey(master, "archive cipher");
    auto check = subKey(master, "archive password check");
    key.verifier_ = QByteArray(reinterpret_cast<const char*>(check.data()), kVerifierSize);
    OPENSSL_cleanse(master, sizeof master);
    OPENSSL_cleanse(check.data(), check.size());
    return key;
}

QByteArray ArchiveKey::seal(const QByteArray& aad, const char* plain, int length) const
{
    const QByteArray nonce = randomBytes(kNonceSize);
    if (nonce.isEmpty())
        return {};
    QByteArray out(kNonceSize + length + kTagSize, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(o, nonce.constData(), kNonceSize);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fin = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, cipherKey_.data(), o) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()), int(aad.size())) != 1
        || (length > 0 && EVP_EncryptUpdate(ctx.get(), o + kNonceSize, &n, reinterpret_cast<const unsigned char*>(plain), length) != 1)
        || EVP_EncryptFinal_ex(ctx.get(), o + kNonceSize + length, &fin) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, o + kNonceSize + length) != 1)
        return {};
    return out;
}

bool ArchiveKey::open(const QByteArray& aad, const char* sealed, int length, QByteArray& plain) const
{
    if (length < kChunkOverhead)
        return false;
    const int textLength = length - kChunkOverhead;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed);
    plain.resize(textLength);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fin = 0;
    unsigned char tag[kTagSize];
    std::memcpy(tag, in + kNonceSize + textLength, kTagSize);
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, cipherKey_.data(), in) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()), int(aad.size())) == 1
        && (textLength == 0
            || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, in + kNonceSize, textLength) == 1)
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + textLength, &fin) == 1;
    if (!ok) {
        // Nothing of a chunk that failed its check is handed on.
        plain.fill('\0');
        plain.clear();
    }
    return ok;
}

}  // namespace core
