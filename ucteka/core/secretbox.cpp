#include "ucteka/core/secretbox.h"

#include "ucteka/core/installationkey.h"

#include "common/cfgitem.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace core {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

}  // namespace

QByteArray SecretBox::seal(const QByteArray& key, const QByteArray& associated, const QByteArray& plain)
{
    QByteArray out(NonceSize + plain.size() + TagSize, Qt::Uninitialized);
    unsigned char* nonce = bytes(out);
    unsigned char* cipher = nonce + NonceSize;
    int len = 0;
    Ctx ctx(EVP_CIPHER_CTX_new());
    const bool ok = key.size() == InstallationKey::Size && ctx && RAND_bytes(nonce, NonceSize) == 1
                    && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
                    && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), nonce) == 1
                    && EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(associated), int(associated.size())) == 1
                    && EVP_EncryptUpdate(ctx.get(), cipher, &len, bytes(plain), int(plain.size())) == 1
                    && EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, cipher + plain.size()) == 1;
    if (!ok)
        throw common::ECfgError(QStringLiteral("Heslo sa nepodarilo zašifrovať."));
    return out;
}

std::optional<QByteArray> SecretBox::open(const QByteArray& key, const QByteArray& associated, const QByteArray& sealed)
{
    if (key.size() != InstallationKey::Size || sealed.size() < NonceSize + TagSize)
        return std::nullopt;
    const qsizetype size = sealed.size() - NonceSize - TagSize;
    QByteArray plain(size, Qt::Uninitialized);
    QByteArray tag = sealed.right(TagSize);   // the tag call wants a writable buffer
    int len = 0;
    Ctx ctx(EVP_CIPHER_CTX_new());
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
                    && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(sealed)) == 1
                    && EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(associated), int(associated.size())) == 1
                    && EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(sealed) + NonceSize, int(size)) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, bytes(tag)) == 1
                    && EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + len, &len) == 1;
    if (!ok)
        return std::nullopt;
    return plain;
}

}  // namespace core
