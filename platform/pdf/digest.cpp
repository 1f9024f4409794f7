#include "digest.h"

#include <openssl/evp.h>

namespace pdf {

static QByteArray digest(const EVP_MD* md, const QByteArray& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.constData(), size_t(data.size()), out, &len, md, nullptr);
    return QByteArray(reinterpret_cast<const char*>(out), int(len));
}

QByteArray md5(const QByteArray& data) { return digest(EVP_md5(), data); }
QByteArray sha1(const QByteArray& data) { return digest(EVP_sha1(), data); }

}  // namespace pdf
