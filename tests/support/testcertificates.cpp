#include "testcertificates.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace testsupport {

namespace {

EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
        throw std::runtime_error("RSA key");
    return key;
}

X509* newCert(EVP_PKEY* key, const QString& cn, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca)
{
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    const QByteArray utf8 = cn.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(utf8.constData()), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    const char* basic = ca ? "critical,CA:TRUE" : "CA:FALSE";
    const char* usage = ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation";
    for (auto [nid, value] : {std::pair{NID_basic_constraints, basic}, std::pair{NID_key_usage, usage}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

void writePem(const QString& path, X509* cert)
{
    BIO* bio = BIO_new_file(QFile::encodeName(path).constData(), "w");
    PEM_write_bio_X509(bio, cert);
    BIO_free(bio);
}

}  // namespace

TestCertificate makeTestCertificate(const QString& folder, const QString& stem, const QString& commonName,
                                    const QString& password)
{
    const QDir dir(folder);
    TestCertificate out{dir.filePath(stem + "-ca.pem"), dir.filePath(stem + ".pem"), dir.filePath(stem + ".p12"), {}};
    EVP_PKEY* caKey = newKey();
    X509* ca = newCert(caKey, commonName + " CA", nullptr, nullptr, 1, true);
    EVP_PKEY* key = newKey();
    X509* cert = newCert(key, commonName, ca, caKey, 2, false);
    writePem(out.caPem, ca);
    writePem(out.certPem, cert);

    STACK_OF(X509)* chain = sk_X509_new_null();
    sk_X509_push(chain, X509_dup(ca));
    const QByteArray pass = password.toUtf8();
    const QByteArray friendly = commonName.toUtf8();
    PKCS12* p12 = PKCS12_create(pass.constData(), friendly.constData(), key, cert, chain, 0, 0, 0, 0, 0);
    BIO* bio = BIO_new_file(QFile::encodeName(out.pkcs12).constData(), "wb");
    i2d_PKCS12_bio(bio, p12);
    BIO_free(bio);

    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    X509_digest(cert, EVP_sha1(), md, &len);
    out.thumbprint = QByteArray(reinterpret_cast<const char*>(md), int(len));

    PKCS12_free(p12);
    sk_X509_pop_free(chain, X509_free);
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    return out;
}

}  // namespace testsupport
