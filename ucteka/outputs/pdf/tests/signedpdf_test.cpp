#include "pdftestkit.h"

#include "pdf/certificatestore.h"
#include "pdf/pdferror.h"
#include "pdf/pkcs12signer.h"

#include "tests/support/tempfolder.h"
#include "tests/support/testcertificates.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

using namespace pdftest;
using outputs::TfrxPDFExport;

namespace {

QByteArray signedBytes(bool certified)
{
    TfrxPDFExport e;
    e.Services = fixedServices();
    e.Services.signer = [](const QByteArray&, pdf::SignatureHash) { return fakeSigner(); };
    e.Compressed = false;
    e.CertificateHash = QByteArray(20, '\x01');
    e.Certified = certified;
    return exportBytes(e, model({a4({text("A", {10, 10, 100, 20})}), a4({})}));
}

}  // namespace

TEST(SignedPdf, ObjectsOfTheSignatureField)
{
    const QByteArray approval = signedBytes(false);
    const QByteArray certification = signedBytes(true);
    EXPECT_TRUE(approval.startsWith("%PDF-1.5\r\n"));
    EXPECT_TRUE(certification.startsWith("%PDF-1.6\r\n"));
    EXPECT_FALSE(approval.contains("/DocMDP"));
    EXPECT_TRUE(certification.contains("/TransformMethod /DocMDP\r\n/TransformParams <</P 1 /V /1.2 /Type /TransformParams>>"));

    const QByteArray& b = approval;
    EXPECT_TRUE(b.contains("1 0 obj\r\n<<\r\n/Fields [2 0 R]\r\n/SigFlags 3\r\n>>\r\nendobj\r\n"));
    EXPECT_TRUE(b.contains("/FT /Sig\r\n/T (Signature)\r\n/V 3 0 R\r\n/Type /Annot\r\n/Subtype /Widget\r\n/F 132\r\n"));
    // Fonts 8-9 follow the page tree root 7, so the first page is object 10.
    EXPECT_TRUE(b.contains("/P 10        0 R\r\n/Rect [0.0 0.0 0.0 0.0]\r\n"));
    EXPECT_TRUE(b.contains("10 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 7 0 R\r\n/MediaBox [0 0 595.28 841.88 ]\r\n/Annots 4 0 R\r\n"));
    EXPECT_EQ(b.count("/Annots"), 1);
    EXPECT_TRUE(b.contains("4 0 obj\r\n[2 0 R]\r\nendobj\r\n"));
    EXPECT_TRUE(b.contains("5 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 7 0 R\r\n/AcroForm 1 0 R\r\n/PageMode /UseNone\r\n"));
    EXPECT_TRUE(b.contains("/M (D:20240305143000)\r\n/Name ()\r\n"));

    // 40 bytes of signature reserve 80 + 25 digits; the range spans all but them.
    const qsizetype lt = b.indexOf("/Contents <") + 10;
    EXPECT_EQ(b.mid(lt + 1, 80), QByteArray(40, '\x5A').toHex().toUpper());
    EXPECT_EQ(b.mid(lt + 81, 25), QByteArray(25, '0'));
    EXPECT_EQ(b.at(lt + 106), '>');
    const QByteArray range = "/ByteRange [0 " + QByteArray::number(lt) + ' ' + QByteArray::number(lt + 107) + ' '
                             + QByteArray::number(b.size() - lt - 107) + ']';
    EXPECT_TRUE(b.contains(range)) << range.toStdString();
}

TEST(SignedPdf, CheckersAcceptARealSignature)
{
    testsupport::TempFolder tmp;
    QDir(tmp.path()).mkdir("certs");
    const auto cert = testsupport::makeTestCertificate(tmp.file("certs"), "podpis", QStringLiteral("Účtovníčka Eva"));
    pdf::CertificateStore store(tmp.file("certs"));
    for (auto [protect, certified] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        TfrxPDFExport e;
        e.Services = fixedServices();
        e.Services.signer = outputs::PdfServices::signingWith(store).signer;
        e.CertificateHash = cert.thumbprint;
        e.Certified = certified;
        e.UserPassword = protect ? QStringLiteral("abc") : QString();
        e.FileName = tmp.file("podpisany.pdf");
        e.exportModel(model({a4({text(QStringLiteral("Podpísaná faktúra"), {10, 10, 300, 20})})}));
        const QByteArray b = tmp.read("podpisany.pdf");

        const ToolRun check = run("qpdf", {"--password=abc", "--check", e.FileName});
        if (check.missing)
            GTEST_SKIP() << "qpdf is not installed";
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();

        // The contents cut out of the file are the signature of the rest.
        const QRegularExpression r(QStringLiteral("/ByteRange \\[0 (\\d+) (\\d+) (\\d+)\\]"));
        const auto m = r.match(QString::fromLatin1(b));
        ASSERT_TRUE(m.hasMatch());
        const qint64 a = m.captured(1).toLongLong(), s = m.captured(2).toLongLong(), n = m.captured(3).toLongLong();
        EXPECT_EQ(s + n, b.size());
        EXPECT_EQ(b.at(a), '<');
        EXPECT_EQ(b.at(s - 1), '>');
        tmp.write("data.bin", b.left(a) + b.mid(s));
        const QByteArray hex = b.mid(a + 1, s - a - 2);
        tmp.write("sig.der", QByteArray::fromHex(hex.left(hex.size() & ~1)));   // the odd count is spare zeros
        const ToolRun cms = run("openssl", {"cms", "-verify", "-binary", "-inform", "DER", "-in", tmp.file("sig.der"),
                                            "-content", tmp.file("data.bin"), "-CAfile", cert.caPem, "-purpose", "any",
                                            "-out", "/dev/null"});
        EXPECT_EQ(cms.exitCode, 0) << cms.out.toStdString();

        if (!protect) {
            const ToolRun sig = run("pdfsig", {e.FileName});
            ASSERT_FALSE(sig.missing) << "poppler-utils is not installed";
            EXPECT_TRUE(sig.out.contains("Signature Validation: Signature is Valid.")) << sig.out.toStdString();
            EXPECT_TRUE(sig.out.contains("Total document signed")) << sig.out.toStdString();
            EXPECT_TRUE(sig.out.contains("adbe.pkcs7.detached")) << sig.out.toStdString();
            EXPECT_EQ(b.startsWith("%PDF-1.6"), certified);
        } else {
            EXPECT_FALSE(b.contains("(Signature)"));   // the field name is encrypted too
        }
    }
}

TEST(SignedPdf, AFailedSigningLeavesTheEarlierFile)
{
    testsupport::TempFolder tmp;
    tmp.write("faktura.pdf", "earlier");
    TfrxPDFExport e;
    e.Services = fixedServices();
    pdf::CertificateStore store(tmp.file("nie-je"));
    e.Services.signer = [&](const QByteArray& t, pdf::SignatureHash h) { return std::make_unique<pdf::Pkcs12Signer>(store, t, h); };
    e.CertificateHash = QByteArray(20, '\x01');
    e.FileName = tmp.file("faktura.pdf");
    QString message;
    try {
        e.exportModel(model({a4({})}));
    } catch (const pdf::PdfError& error) {
        message = error.message();
    }
    EXPECT_EQ(message, QStringLiteral("Nepodařilo se otevřít osobní úložiště certifikátů."));
    EXPECT_EQ(tmp.read("faktura.pdf"), "earlier");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"faktura.pdf"});
}
