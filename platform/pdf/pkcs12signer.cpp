#include "pkcs12signer.h"

#include "certificateidentity.h"
#include "pdferror.h"

#include <openssl/err.h>
#include <openssl/pkcs7.h>

namespace pdf {

namespace {

// The step's text and, when OpenSSL gave a reason, a line with it.
[[noreturn]] void fail(const char* text)
{
    QString message = QString::fromUtf8(text);
    if (const unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += QLatin1Char('\n') + QString::fromUtf8(reason);
    }
    ERR_clear_error();
    throw PdfError(message);
}

}  // namespace

Pkcs12Signer::Pkcs12Signer(CertificateStore& store, QByteArray thumbprint, SignatureHash hash)
    : store_(store), thumbprint_(std::move(thumbprint)), hash_(hash)
{
}

QByteArray Pkcs12Signer::signDetached(const std::vector<QByteArray>& pieces)
{
    ERR_clear_error();
    const EVP_MD* md = hash_ == SignatureHash::Sha1 ? EVP_sha1() : EVP_sha256();
    if (!md)
        fail(signing::LibraryFailed);
    if (!store_.exists())
        fail(signing::StoreFailed);
    const auto identity = store_.find(thumbprint_);
    if (!identity) {
        QString message = QString::fromUtf8(signing::CertificateNotFound);
        for (const QString& problem : store_.problems())
            message += QLatin1Char('\n') + problem;
        throw PdfError(message);
    }

    const int flags = PKCS7_DETACHED | PKCS7_BINARY | PKCS7_NOATTR | PKCS7_PARTIAL;
    std::unique_ptr<PKCS7, decltype(&PKCS7_free)> p7(PKCS7_sign(nullptr, nullptr, nullptr, nullptr, flags), PKCS7_free);
    if (!p7 || !PKCS7_sign_add_signer(p7.get(), identity->cert, identity->key, md, flags))
        fail(signing::SizeFailed);

    std::unique_ptr<BIO, decltype(&BIO_free)> data(BIO_new(BIO_s_mem()), BIO_free);
    for (const QByteArray& piece : pieces)
        BIO_write(data.get(), piece.constData(), int(piece.size()));
    if (PKCS7_final(p7.get(), data.get(), flags) != 1)
        fail(signing::SignFailed);
    const int size = i2d_PKCS7(p7.get(), nullptr);
    if (size <= 0)
        fail(signing::SizeFailed);
    QByteArray der(size, Qt::Uninitialized);
    unsigned char* out = reinterpret_cast<unsigned char*>(der.data());
    if (i2d_PKCS7(p7.get(), &out) != size)
        fail(signing::SignFailed);
    return der;
}

}  // namespace pdf
