#pragma once
// The OpenSSL objects of one opened PKCS #12 file (inside the PDF core only).

#include "certificatestore.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace pdf {

struct CertificateStore::Identity {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    QByteArray thumbprint;
    ~Identity();
};
using CertificateIdentity = CertificateStore::Identity;

QByteArray thumbprintOf(const X509* cert);

}  // namespace pdf
