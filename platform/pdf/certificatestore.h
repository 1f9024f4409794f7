#pragma once
// The user's personal certificates for signing: a folder of PKCS #12 files (".p12", ".pfx"),
// by default "Zelk/certifikaty" in the user's configuration folder. A file whose password is
// not empty is opened with the password the password source gives (asked once per file).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pdf {

struct CertificateRow {
    QString subject;       // the subject's common name (or its whole name when it has none)
    QString issuer;
    QDateTime notAfter;    // end of validity, local time
    QByteArray thumbprint; // SHA-1 of the certificate, 20 bytes
    QString file;
};

class CertificateStore {
public:
    // The password of a file, or nothing when the user declined.
    using PasswordSource = std::function<std::optional<QString>(const QString& file)>;

    explicit CertificateStore(QString folder = defaultFolder(), PasswordSource passwords = {});
    ~CertificateStore();
    static QString defaultFolder();
    const QString& folder() const { return folder_; }

    bool exists() const;
    // Every certificate with a private key, in file-name order. Files that cannot be read
    // (wrong password, damaged) are left out and described in problems().
    std::vector<CertificateRow> list();
    const QStringList& problems() const { return problems_; }

    // The key and certificates of the file that holds the thumbprint; null when none does.
    struct Identity;
    std::shared_ptr<Identity> find(const QByteArray& thumbprint);

private:
    std::shared_ptr<Identity> load(const QString& file);
    QString folder_;
    PasswordSource passwords_;
    QStringList problems_;
    std::map<QString, std::shared_ptr<Identity>> loaded_;
};

enum class SignatureHash { Sha256, Sha1 };

}  // namespace pdf
