#include "pdftestkit.h"

#include "pdf/pdferror.h"
#include "pdf/standardsecurity.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace pdftest;
using outputs::TfrxPDFExport;

namespace {

void plain(TfrxPDFExport& e)
{
    e.Services = fixedServices();
    e.Compressed = false;
}

// The text with CR LF line ends and the binary comment in place of "%BINARY".
QByteArray crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n").replace("%BINARY", "%\xE2\xE3\xCF\xD3");
}

QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const pdf::PdfError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// The whole file of a page with two rectangles: object plan, CR LF lines, 20-byte xref
// entries, the identifier from the MD5 of the GUID text, no outline.
TEST(ReportPdf, SmallFileByteForByte)
{
    TfrxPDFExport e;
    plain(e);
    e.Title = QStringLiteral("Zoznam");
    const QByteArray bytes = exportBytes(e, model({a4({rect({10, 20, 40, 30}), rect({10, 60, 40, 30}, QColor(255, 0, 0))})}));
    const QByteArray expected = crlf(R"(%PDF-1.5
%BINARY
1 0 obj
<<
/Type /Catalog
/Pages 3 0 R
/PageMode /UseNone
>>
endobj
2 0 obj
<<
/Title <FEFF005A006F007A006E0061006D>
/CreationDate (D:20240305143000)
>>
endobj
4 0 obj
<<
/Type /Page
/Parent 3 0 R
/MediaBox [0 0 595.28 841.88 ]
/Resources <<
/Font <<
>>
/XObject <<
>>
/ProcSet [/PDF /Text /ImageC ]
>>
/Contents 5 0 R
>>
endobj
5 0 obj
<< /Length 135 >>
stream
[] 0 d
0 0 0 RG
0.75 w
7.50 804.38
30.00 22.50 re
S
[] 0 d
0 0 0 RG
0.75 w
1.00 0.00 0.00 rg
7.50 774.38
30.00 22.50 re
B
endstream
endobj
3 0 obj
<<
/Type /Pages
/Kids [4 0 R ]
/Count 1
>>
endobj
xref
0 6
0000000000 65535 f
0000000017 00000 n
0000000092 00000 n
0000000564 00000 n
0000000190 00000 n
0000000374 00000 n
trailer
<<
/Size 6
/Root 1 0 R
/Info 2 0 R
/ID [<4e979594d27cb1efe13cba70d0d324a4><4e979594d27cb1efe13cba70d0d324a4>]
>>
startxref
629
%%EOF
)");
    EXPECT_EQ(bytes, expected) << bytes.toStdString();
}

TEST(ReportPdf, TextInCentralEuropeanFonts)
{
    TfrxPDFExport e;
    plain(e);
    report::ReportFont times{QStringLiteral("Times New Roman"), 12, true, true};
    report::ReportFont arial10{QStringLiteral("Arial"), 10};
    report::ReportFont arial12{QStringLiteral("Arial"), 12};
    report::Primitive turned = text(QStringLiteral("hore"), {100, 300, 20, 80}, arial10);
    turned.rotation = 90;
    const QByteArray bytes = exportBytes(
        e, model({a4({text(QStringLiteral("čaša"), {10, 10, 200, 20}, arial10), text("B", {10, 40, 200, 20}, times),
                      text("C", {10, 70, 200, 20}, arial12), turned}),
                  a4({text("D", {10, 10, 200, 20}, arial10)})}));
    // Sizes share a font; bold italic is another, with its style in the name.
    EXPECT_EQ(bytes.count("/Type /Font\r\n"), 2);
    EXPECT_TRUE(bytes.contains("/Name /F0\r\n/BaseFont /Arial\r\n/Subtype /TrueType\r\n"));
    EXPECT_TRUE(bytes.contains("/BaseFont /Times#20New#20Roman,BoldItalic\r\n"));
    EXPECT_TRUE(bytes.contains("/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding\r\n/Differences [128 /Euro 140 "
                               "/Sacute /Tcaron /Zcaron /Zacute 156 /sacute"));
    EXPECT_TRUE(bytes.contains(" 254 /tcedilla /dotaccent]>>\r\n"));
    // č is E8 and š 9A in code page 1250.
    EXPECT_TRUE(bytes.contains("<E8619A61> Tj\r\n"));
    EXPECT_TRUE(bytes.contains("/F0 10 Tf\r\n"));
    EXPECT_TRUE(bytes.contains("/F1 12 Tf\r\n"));
    EXPECT_TRUE(bytes.contains("/F0 12 Tf\r\n"));
    // Every page lists every font.
    EXPECT_EQ(bytes.count("/F0 4 0 R\r\n/F1 6 0 R\r\n"), 2);
    const QRegularExpression tm(QStringLiteral("BT\\r\\n0\\.00 1\\.00 -1\\.00 0\\.00 [0-9.]+ [0-9.]+ Tm\\r\\n<686F7265> Tj"));
    EXPECT_TRUE(tm.match(QString::fromLatin1(bytes)).hasMatch());
    EXPECT_TRUE(bytes.contains("/StemV 88\r\n"));   // regular weight 400
    EXPECT_TRUE(bytes.contains("/FirstChar 32\r\n/LastChar 255\r\n/Widths [250 "));
}

TEST(ReportPdf, ReadersCheckStructureAndText)
{
    testsupport::TempFolder tmp;
    TfrxPDFExport e;
    e.Services = fixedServices();
    e.EmbeddedFonts = true;
    e.Title = QStringLiteral("Faktúra č. 5");
    e.FileName = tmp.file("zostava.pdf");
    report::Primitive code = rect({300, 300, 120, 40});
    code.kind = report::PrimitiveKind::Barcode;
    code.data = "123456";
    e.exportModel(model({a4({text(QStringLiteral("Šťastný čaj – ôsmy"), {10, 10, 300, 20}), code}), a4({})}));

    const ToolRun check = run("qpdf", {"--check", e.FileName});
    if (check.missing)
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors")) << check.out.toStdString();
    const ToolRun words = run("pdftotext", {"-f", "1", "-l", "1", e.FileName, "-"});
    ASSERT_FALSE(words.missing) << "poppler-utils is not installed";
    EXPECT_TRUE(QString::fromUtf8(words.out).contains(QStringLiteral("Šťastný čaj – ôsmy"))) << words.out.toStdString();
    // The whole font file is embedded.
    const ToolRun fonts = run("pdffonts", {e.FileName});
    EXPECT_TRUE(QString::fromLatin1(fonts.out).contains(QRegularExpression("\nArial +TrueType +Custom +yes +no")))
        << fonts.out.toStdString();
    const ToolRun info = run("pdfinfo", {e.FileName});
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QStringLiteral("Faktúra č. 5")));
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression("Pages: +2\n"))) << info.out.toStdString();
    EXPECT_FALSE(QDir(tmp.path()).entryList(QDir::Files).contains("zostava.pdf.tmp"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"zostava.pdf"});
}

TEST(ReportPdf, ProtectionWritesTheHandlerAndPermissions)
{
    testsupport::TempFolder tmp;
    // The readers get the password as the file holds it: "čítaj" in code page 1250 bytes, and
    // "Šéf" typed as text, which qpdf turns into PDFDocEncoding (Š is 151 there).
    tmp.write("heslo.txt", "\xE8\xEDtaj");
    struct Case {
        QString user, owner;
        int flags;
        const char* p;
        QStringList password;
    } cases[] = {
        {QStringLiteral("čítaj"), {}, pdf::AllPermissionsButPrintLq, "-4",
         {"--password-mode=bytes", "--password-file=" + tmp.file("heslo.txt")}},
        {{}, QStringLiteral("Šéf"), pdf::ePrintLq | pdf::eAnnotate | pdf::eFillIn | pdf::eExtractAccess, "-3100",
         {QStringLiteral("--password=Šéf")}},
    };
    for (const Case& c : cases) {
        TfrxPDFExport e;
        e.Services = fixedServices();
        e.UserPassword = c.user;
        e.OwnerPassword = c.owner;
        e.ProtectionFlags = c.flags;
        e.Title = QStringLiteral("Tajné");
        e.FileName = tmp.file("chranene.pdf");
        e.exportModel(model({a4({text(QStringLiteral("obsah"), {10, 10, 200, 20})})}));
        const QByteArray bytes = tmp.read("chranene.pdf");
        EXPECT_TRUE(bytes.contains("/Encrypt <<\r\n/Filter /Standard\r\n/V 2\r\n/R 3\r\n/Length 128\r\n/P " + QByteArray(c.p) + "\r\n/O ("));
        EXPECT_FALSE(bytes.contains("<FEFF"));   // information strings are encrypted literals

        const ToolRun show = run("qpdf", c.password + QStringList{"--show-encryption", e.FileName});
        if (show.missing)
            GTEST_SKIP() << "qpdf is not installed";
        EXPECT_EQ(show.exitCode, 0) << show.out.toStdString();
        EXPECT_TRUE(show.out.contains("R = 3")) << show.out.toStdString();
        EXPECT_TRUE(show.out.contains("P = " + QByteArray(c.p))) << show.out.toStdString();
        const ToolRun open = run("qpdf", c.password + QStringList{"--decrypt", e.FileName, tmp.file("otvorene.pdf")});
        EXPECT_EQ(open.exitCode, 0) << open.out.toStdString();
        const ToolRun words = run("pdftotext", {tmp.file("otvorene.pdf"), "-"});
        EXPECT_TRUE(words.out.contains("obsah")) << words.out.toStdString();
        if (!c.user.isEmpty()) {
            EXPECT_NE(run("qpdf", {"--password=zle", "--check", e.FileName}).exitCode, 0);
        }
    }
}

TEST(ReportPdf, BadTargetsAndFontsGiveTheirMessages)
{
    testsupport::TempFolder tmp;
    TfrxPDFExport e;
    plain(e);
    e.FileName = tmp.file("chyba/zostava.pdf");
    EXPECT_TRUE(errorOf([&] { e.exportModel(model({a4({})})); })
                    .startsWith(QStringLiteral("Súbor \"%1\" sa nepodarilo vytvoriť").arg(e.FileName)));

    // A family that cannot be found is written in "Arial"; without that, the font fails.
    std::vector<QString> asked;
    e.FileName = tmp.file("zostava.pdf");
    e.Services.fonts = [&](const QString& family, bool, bool) -> std::optional<pdf::FontFile> {
        asked.push_back(family);
        return std::nullopt;
    };
    EXPECT_EQ(errorOf([&] { e.exportModel(model({a4({text("x", {0, 0, 10, 10}, {QStringLiteral("Bez Písma")})})})); }),
              QStringLiteral("Error on get font info"));
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Bez Písma"), QStringLiteral("Arial")}));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

TEST(ReportPdf, LongReportsKeepPagesInATemporaryFile)
{
    testsupport::TempFolder tmp;
    std::vector<report::LaidOutPage> pages(201, a4({rect({10, 10, 20, 20})}));
    TfrxPDFExport e;
    plain(e);
    e.TempDir = tmp.file("nie-je");   // a cache file cannot be made there
    e.FileName = tmp.file("dlha.pdf");
    EXPECT_TRUE(errorOf([&] { e.exportModel(model(pages)); }).startsWith(QStringLiteral("Dočasný súbor v priečinku")));
    pages.pop_back();
    EXPECT_EQ(errorOf([&] { e.exportModel(model(pages)); }), QString());   // 200 pages stay in memory

    pages.push_back(pages.back());
    e.TempDir = tmp.path();
    e.exportModel(model(pages));
    EXPECT_EQ(QDir(tmp.path()).entryList({"fr*"}, QDir::Files), QStringList());   // the cache file is gone
    const QByteArray b = tmp.read("dlha.pdf");
    EXPECT_TRUE(b.contains("/Count 201\r\n"));
    const ToolRun check = run("qpdf", {"--check", e.FileName});
    if (!check.missing) {
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    }
}

TEST(ReportPdf, PageSelectionAndPictures)
{
    EXPECT_EQ(TfrxPDFExport::pageList(QStringLiteral("1, 3,5-7,9-"), 10), (std::vector<int>{1, 3, 5, 6, 7, 9, 10}));
    report::Primitive picture = rect({10, 10, 0, 30});
    picture.kind = report::PrimitiveKind::Image;
    report::Primitive background = rect({0, 0, 50, 50});
    background.kind = report::PrimitiveKind::Image;
    background.objectName = "_pagebackground";
    report::Primitive shown = rect({20, 20, 40, 30});
    shown.kind = report::PrimitiveKind::Image;
    TfrxPDFExport e;
    plain(e);
    e.PageNumbers = "2-3";
    const QByteArray b = exportBytes(e, model({a4({rect({1, 1, 1, 1})}), a4({picture, background}), a4({shown}), a4({})}));
    EXPECT_TRUE(b.contains("/Count 2\r\n"));
    EXPECT_EQ(b.count("BI\r\n"), 1);   // zero width and the background are left out
    // 40 x 30 pixels at scale 1 make a picture of 41 x 31.
    EXPECT_TRUE(b.contains("q\r\n30.00 0 0 22.50 15.00 804.38 cm\r\nBI\r\n/W 41\r\n/H 31\r\n/CS /RGB\r\n/BPC 8\r\n/I true\r\n/F [/DCT]\r\nID \xFF\xD8")) << b.mid(b.indexOf("BI") - 60, 140).toStdString();
    EXPECT_TRUE(b.contains("\xFF\xD9\r\nEI\r\nQ\r\n"));
}

TEST(ReportPdf, OutlineOfTheWrittenPages)
{
    using outputs::PdfOutlineItem;
    TfrxPDFExport e;
    plain(e);
    e.Outline = true;
    // Without an outline of the report: no outline, and the page tree follows the information.
    QByteArray b = exportBytes(e, model({a4({})}));
    EXPECT_TRUE(b.contains("/Pages 3 0 R\r\n/PageMode /UseNone\r\n>>"));
    EXPECT_FALSE(b.contains("/Outlines"));

    e.PageNumbers = "2-3";
    e.PreviewOutline = {{"Prvá", 0, 10, {{"v prvej", 0, 20, {}}}},
                        {QStringLiteral("Druhá"), 1, 100, {{"na tretej", 2, 40, {}}, {"na piatej", 4, 0, {}}}},
                        {"Štvrtá", 3, 0, {}}};
    b = exportBytes(e, model({a4({}), a4({}), a4({}), a4({}), a4({})}));
    // Catalog 1, information 2, outline root 3, nodes 4 and 5, page tree 6, pages 7 and 9.
    EXPECT_TRUE(b.contains("/Pages 6 0 R\r\n/PageMode /UseOutlines\r\n/Outlines 3 0 R\r\n"));
    EXPECT_TRUE(b.contains("3 0 obj\r\n<<\r\n/Count 1\r\n/First 4 0 R\r\n/Last 4 0 R\r\n>>"));
    EXPECT_TRUE(b.contains("4 0 obj\r\n<<\r\n/Title <FEFF004400720075006800E1>\r\n/Parent 3 0 R\r\n/First 5 0 R\r\n"
                           "/Last 5 0 R\r\n/Count 1\r\n/Dest [7 0 R /XYZ 0 767 0]\r\n>>"));
    EXPECT_TRUE(b.contains("/Parent 4 0 R\r\n/Dest [9 0 R /XYZ 0 812 0]\r\n"));
    EXPECT_TRUE(b.contains("/Kids [7 0 R 9 0 R ]"));
    testsupport::TempFolder tmp;
    tmp.write("obsah.pdf", b);
    const ToolRun ok = run("qpdf", {"--check", tmp.file("obsah.pdf")});
    if (!ok.missing) {
        EXPECT_EQ(ok.exitCode, 0) << ok.out.toStdString();
    }
}
