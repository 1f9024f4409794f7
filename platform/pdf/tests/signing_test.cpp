#include "pdf/certificatestore.h"
#include "pdf/pdferror.h"
#include "pdf/pkcs12signer.h"
#include "pdf/signaturefield.h"

#include "tests/support/tempfolder.h"
#include "tests/support/testcertificates.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using namespace pdf;

namespace {

class Signing : public ::testing::Test {
protected:
    // Keys take a while to make: one set for the whole suite.
    static void SetUpTestSuite()
    {
        certs = new testsupport::TempFolder;
        plain = testsupport::makeTestCertificate(certs->path(), "jana", QStringLiteral("Jana Nováková"));
        locked = testsupport::makeTestCertificate(certs->path(), "peter", QStringLiteral("Peter Malý"), "tajne");
    }
    static void TearDownTestSuite() { delete certs; }
    void SetUp() override
    {
        QDir(tmp.path()).mkdir("certs");
        store = tmp.file("certs");
        for (const QString& f : {plain.pkcs12, locked.pkcs12})
            QFile::copy(f, QDir(store).filePath(QFileInfo(f).fileName()));
    }
    static inline testsupport::TempFolder* certs = nullptr;
    static inline testsupport::TestCertificate plain, locked;
    testsupport::TempFolder tmp;
    QString store;
};

QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const PdfError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST_F(Signing, StoreListsSubjectIssuerExpiryAndThumbprint)
{
    int asked = 0;
    CertificateStore withPassword(store, [&](const QString& file) -> std::optional<QString> {
        ++asked;
        EXPECT_TRUE(file.endsWith("peter.p12"));
        return QStringLiteral("tajne");
    });
    const auto rows = withPassword.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].subject, QStringLiteral("Jana Nováková"));
    EXPECT_EQ(rows[0].issuer, QStringLiteral("Jana Nováková CA"));
    EXPECT_EQ(rows[0].thumbprint, plain.thumbprint);
    EXPECT_GT(rows[0].notAfter, QDateTime::currentDateTime().addDays(300));
    EXPECT_EQ(rows[1].thumbprint, locked.thumbprint);
    withPassword.list();
    EXPECT_EQ(asked, 1);   // an opened file is not asked for again

    CertificateStore wrong(store, [](const QString&) -> std::optional<QString> { return QStringLiteral("zle"); });
    EXPECT_EQ(wrong.list().size(), 1u);
    ASSERT_EQ(wrong.problems().size(), 1);
    EXPECT_TRUE(wrong.problems()[0].contains(QStringLiteral("nesprávne heslo")));
}

TEST_F(Signing, DetachedSignatureVerifiesWithTheCertificateIncluded)
{
    const QString openssl = QStandardPaths::findExecutable("openssl");
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl is not installed";
    CertificateStore certs(store);
    for (SignatureHash hash : {SignatureHash::Sha256, SignatureHash::Sha1}) {
        Pkcs12Signer signer(certs, plain.thumbprint, hash);
        const QByteArray signature = signer.signDetached({"first piece ", "second piece"});
        tmp.write("sig.der", signature);
        tmp.write("data.bin", "first piece second piece");
        QProcess p;
        p.start(openssl, {"cms", "-verify", "-binary", "-inform", "DER", "-in", tmp.file("sig.der"), "-content",
                          tmp.file("data.bin"), "-CAfile", plain.caPem, "-purpose", "any", "-out", "/dev/null"});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Detached, no signed attributes, the signer's certificate inside.
        p.start(openssl, {"cms", "-cmsout", "-print", "-inform", "DER", "-in", tmp.file("sig.der")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QByteArray dump = p.readAllStandardOutput();
        const QByteArray flat = dump.simplified();
        EXPECT_TRUE(flat.contains("eContent: <ABSENT>"));
        EXPECT_TRUE(flat.contains("signedAttrs: <ABSENT>"));
        EXPECT_TRUE(dump.contains(hash == SignatureHash::Sha256 ? "sha256" : "sha1"));
        EXPECT_TRUE(dump.contains("CN=Jana")) << dump.toStdString();
    }
}

TEST_F(Signing, FailuresNameTheirStep)
{
    CertificateStore missing(tmp.file("none"));
    EXPECT_EQ(errorOf([&] { Pkcs12Signer(missing, plain.thumbprint).signDetached({"x"}); }),
              QStringLiteral("Nepodařilo se otevřít osobní úložiště certifikátů."));
    CertificateStore certs(store);   // no password for the locked file
    EXPECT_TRUE(errorOf([&] { Pkcs12Signer(certs, QByteArray(20, 'x')).signDetached({"x"}); })
                    .startsWith(QStringLiteral("Nebyl nalezen certifikát pro podpis.\nCertifikát zo súboru")));
    tmp.write("certs/zly.p12", "not a certificate");
    CertificateStore damaged(store);
    damaged.list();
    EXPECT_TRUE(damaged.problems().join('\n').contains(QStringLiteral("nie je certifikát vo formáte PKCS #12")));
}

TEST_F(Signing, ByteRangeCoversAllButTheContentsAndTooLongIsRefused)
{
    CertificateStore certs(store);
    Pkcs12Signer signer(certs, plain.thumbprint);
    const int digits = reserveSignatureDigits(signer);
    EXPECT_GT(digits, 25);

    const QByteArray head = "%PDF-1.5\r\n/Contents ";
    const QByteArray tail = "\r\n/ByteRange " + QByteArray(32, ' ') + "\r\n%%EOF\r\n";
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    file.write(head + '<' + QByteArray(digits, '0') + '>' + tail);
    const SignaturePlaceholder at{head.size(), digits, head.size() + digits + 2 + 13};
    finishSignature(file, at, signer);
    const QByteArray bytes = file.data();
    const qint64 second = head.size() + digits + 2;
    const QByteArray range = "[0 " + QByteArray::number(head.size()) + ' ' + QByteArray::number(second) + ' '
                             + QByteArray::number(bytes.size() - second) + ']';
    EXPECT_EQ(bytes.mid(at.byteRangeOffset, range.size()), range);
    EXPECT_EQ(bytes.at(head.size()), '<');
    EXPECT_EQ(bytes.at(second - 1), '>');
    EXPECT_FALSE(bytes.mid(head.size() + 1, 10).startsWith("0000000000"));

    QBuffer small;
    small.open(QIODevice::ReadWrite);
    small.write(head + "<0000>" + tail);
    EXPECT_EQ(errorOf([&] { finishSignature(small, {head.size(), 4, head.size() + 6 + 13}, signer); }),
              QStringLiteral("Byla překročena očekávaná velikost pole podpisu (%1).").arg(digits - 25));
}
