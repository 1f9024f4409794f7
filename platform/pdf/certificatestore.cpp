#include "certificatestore.h"

#include "certificateidentity.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimeZone>

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace pdf {

namespace {

QString nameText(const X509_NAME* name)
{
    const int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (at >= 0) {
        unsigned char* utf8 = nullptr;
        const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at)));
        if (n >= 0) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n).trimmed();
            OPENSSL_free(utf8);
            return text;
        }
    }
    char* line = X509_NAME_oneline(name, nullptr, 0);
    const QString text = QString::fromUtf8(line).trimmed();
    OPENSSL_free(line);
    return text;
}

QDateTime endOfValidity(const X509* cert)
{
    struct tm t = {};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &t) != 1)
        return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     QTimeZone::utc())
        .toLocalTime();
}

}  // namespace

QByteArray thumbprintOf(const X509* cert)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    X509_digest(cert, EVP_sha1(), md, &len);
    return QByteArray(reinterpret_cast<const char*>(md), int(len));
}

CertificateIdentity::~CertificateIdentity()
{
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(chain, X509_free);
}

CertificateStore::CertificateStore(QString folder, PasswordSource passwords)
    : folder_(std::move(folder)), passwords_(std::move(passwords))
{
}

CertificateStore::~CertificateStore() = default;

QString CertificateStore::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Zelk/certifikaty"));
}

bool CertificateStore::exists() const
{
    const QFileInfo info(folder_);
    return info.isDir() && info.isReadable();
}

std::shared_ptr<CertificateStore::Identity> CertificateStore::load(const QString& file)
{
    if (auto it = loaded_.find(file); it != loaded_.end())
        return it->second;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        problems_ << QStringLiteral("Súbor certifikátu \"%1\" sa nepodarilo otvoriť: %2").arg(file, f.errorString());
        return nullptr;
    }
    const QByteArray der = f.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    if (!p12) {
        problems_ << QStringLiteral("Súbor \"%1\" nie je certifikát vo formáte PKCS #12.").arg(file);
        return nullptr;
    }
    auto identity = std::make_shared<Identity>();
    bool opened = PKCS12_parse(p12, "", &identity->key, &identity->cert, &identity->chain) == 1
                  || PKCS12_parse(p12, nullptr, &identity->key, &identity->cert, &identity->chain) == 1;
    if (!opened && passwords_) {
        if (const auto password = passwords_(file))
            opened = PKCS12_parse(p12, password->toUtf8().constData(), &identity->key, &identity->cert,
                                  &identity->chain)
                     == 1;
    }
    PKCS12_free(p12);
    if (!opened || !identity->cert || !identity->key) {
        problems_ << QStringLiteral("Certifikát zo súboru \"%1\" sa nepodarilo načítať: nesprávne heslo alebo poškodený súbor.")
                         .arg(file);
        return nullptr;
    }
    identity->thumbprint = thumbprintOf(identity->cert);
    loaded_[file] = identity;
    return identity;
}

std::vector<CertificateRow> CertificateStore::list()
{
    problems_.clear();
    std::vector<CertificateRow> rows;
    const QDir dir(folder_);
    const QStringList files = dir.entryList({QStringLiteral("*.p12"), QStringLiteral("*.pfx")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        const auto identity = load(dir.filePath(name));
        if (!identity)
            continue;
        rows.push_back({nameText(X509_get_subject_name(identity->cert)), nameText(X509_get_issuer_name(identity->cert)),
                        endOfValidity(identity->cert), identity->thumbprint, dir.filePath(name)});
    }
    return rows;
}

std::shared_ptr<CertificateStore::Identity> CertificateStore::find(const QByteArray& thumbprint)
{
    for (const auto& [file, identity] : loaded_)
        if (identity->thumbprint == thumbprint)
            return identity;
    for (const CertificateRow& row : list())
        if (row.thumbprint == thumbprint)
            return load(row.file);
    return nullptr;
}

}  // namespace pdf
