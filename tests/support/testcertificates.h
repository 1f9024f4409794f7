#pragma once
// Certificates made at run time for tests that sign or verify: a small CA and a signing
// certificate issued by it, written as PEM files and as a PKCS #12 file.

#include <QByteArray>
#include <QString>

namespace testsupport {

struct TestCertificate {
    QString caPem;        // the CA's certificate
    QString certPem;      // the signer's certificate
    QString pkcs12;       // the signer's key and certificate (and the CA's)
    QByteArray thumbprint;   // SHA-1 of the signer's certificate
};

// Writes "<stem>-ca.pem", "<stem>.pem" and "<stem>.p12" into folder. The PKCS #12 file is
// protected with password (empty: none); its friendly name is the common name.
TestCertificate makeTestCertificate(const QString& folder, const QString& stem, const QString& commonName,
                                    const QString& password = {});

}  // namespace testsupport
