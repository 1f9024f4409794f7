#pragma once
// Detached PKCS #7 signatures with a certificate of the user's store chosen by its SHA-1
// thumbprint: no signed attributes, the signer's certificate included, no revocation lists.

#include "certificatestore.h"
#include "signer.h"

namespace pdf {

class Pkcs12Signer : public Signer {
public:
    Pkcs12Signer(CertificateStore& store, QByteArray thumbprint, SignatureHash hash = SignatureHash::Sha256);
    QByteArray signDetached(const std::vector<QByteArray>& pieces) override;

private:
    CertificateStore& store_;
    QByteArray thumbprint_;
    SignatureHash hash_;
};

}  // namespace pdf
