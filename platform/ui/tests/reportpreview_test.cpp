// The report preview over a run's page stream, and printing of the pages to PDF-file printers.

#include "testapplication.h"

#include "tests/support/tempfolder.h"

#include "db/memdataset.h"
#include "report/fr3reader.h"
#include "report/functionregistry.h"
#include "report/layoutengine.h"
#include "report/pagestream.h"
#include "report/zurreader.h"
#include "ui/reportpreview.h"
#include "ui/reportprinter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

using namespace ui;

namespace {

const char* const kList = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="1" ReportOptions.Name="Zoznam" ReportOptions.LastChange="">
<Page PaperSize="9" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
<PageHeader Height="24"><Memo Left="0" Top="0" Width="300" Height="20" Font.Style="bold">Zoznam dokladov</Memo></PageHeader>
<MasterData Dataset="Doklady" Height="18">
  <Memo Left="0" Top="0" Width="80" Height="18">[Doklady."CISLO"]</Memo>
  <Memo Left="80" Top="0" Width="400" Height="18">[Doklady."NAZOV"]</Memo>
</MasterData>
<PageFooter Height="20"><Memo Left="0" Top="0" Width="718" Height="18" HAlign="Center">Strana [Page#]</Memo></PageFooter>
</Page></TfrxReport>
)";

class ReportPreviewTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    void makeRows(int count)
    {
        rows.fieldDefs().add("CISLO", db::FieldType::Integer, 10);
        rows.fieldDefs().add("NAZOV", db::FieldType::String, 60);
        rows.createDataSet();
        for (int i = 0; i < count; ++i)
            rows.appendRecord({i + 1, QStringLiteral("Odberateľ č. %1").arg(i + 1)});
        rows.first();
    }

    // Lays the list out over the rows on the stream's worker thread.
    void start(const QByteArray& xml = kList)
    {
        report_ = report::Fr3Reader::read(xml, "dm01_101.fr3");
        engine = std::make_unique<report::LayoutEngine>(report_, &functions);
        engine->setDataset("Doklady", &rows);
        stream.startLayout(engine.get());
    }

    void finish()
    {
        stream.waitForFinished();
        QCoreApplication::processEvents();   // the queued page signals
    }

    report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    db::MemDataset rows;
    report::Report report_;
    std::unique_ptr<report::LayoutEngine> engine;
    report::PageStream stream;   // destroyed first: it stops the layout before its data go
};

// 20,000 rows: the first page is on screen long before the layout is through.
TEST_F(ReportPreviewTest, FirstPageShowsWhileTheRestIsLaidOut)
{
    makeRows(20000);
    ReportPreview preview(&stream);
    preview.show();
    QSignalSpy shown(&preview, &ReportPreview::firstPageShown);
    QElapsedTimer t;
    t.start();
    start();
    ASSERT_TRUE(shown.wait(5000));
    const qint64 ms = t.elapsed();
    std::printf("first preview page after %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 300);
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_FALSE(stream.isFinished());
    EXPECT_TRUE(preview.findChild<QLabel*>("lblStrana")->text().endsWith(QStringLiteral("…")));

    finish();
    EXPECT_GT(stream.pageCount(), 300);
    EXPECT_EQ(preview.findChild<QLabel*>("lblStrana")->text(), QStringLiteral("Strana 1 z %1").arg(stream.pageCount()));
}

TEST_F(ReportPreviewTest, KeysPageThroughAndEscapeClosesTheWindow)
{
    makeRows(200);
    start();
    finish();
    const int last = stream.pageCount() - 1;
    ASSERT_GE(last, 3);
    ReportPreview preview(&stream);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    struct Step {
        Qt::Key key;
        int page;
    };
    for (const Step s : {Step{Qt::Key_PageDown, 1}, Step{Qt::Key_PageDown, 2}, Step{Qt::Key_End, last},
                         Step{Qt::Key_PageDown, last}, Step{Qt::Key_PageUp, last - 1}, Step{Qt::Key_Home, 0},
                         Step{Qt::Key_PageUp, 0}}) {
        QTest::keyClick(&preview, s.key);
        EXPECT_EQ(preview.currentPage(), s.page) << s.key;
    }
    // In the zoom box the arrows choose the zoom and the page keys still page.
    auto* zoom = preview.findChild<QComboBox*>("cbZoom");
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(preview.zoomMode(), ReportPreview::ZoomMode::WholePage);
    QTest::keyClick(zoom, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.zoomMode(), ReportPreview::ZoomMode::WholePage);

    QTest::keyClick(zoom, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());

    // Shown modally, the preview returns to its caller when Esc closes it.
    bool escClosed = false;
    QTimer::singleShot(0, &preview, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        QTest::keyClick(&preview, Qt::Key_Escape);
        escClosed = !preview.isVisible();
        preview.close();   // ends the loop also when Esc failed, so the test fails instead of hanging
    });
    preview.execModal();
    EXPECT_TRUE(escClosed);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(ReportPreviewTest, ZoomFitsThePageOrItsWidthOrShowsItAt96Dpi)
{
    makeRows(10);
    start();
    finish();
    ReportPreview preview(&stream);
    preview.resize(700, 600);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const QSize room = preview.findChild<QScrollArea*>("scrollStrana")->viewport()->size();
    const QSizeF paper = stream.page(0).size;   // A4 at 96 dpi

    preview.setZoomMode(ReportPreview::ZoomMode::Actual);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    preview.setZoomMode(ReportPreview::ZoomMode::WholePage);
    EXPECT_LE(paper.height() * preview.zoom(), room.height());
    EXPECT_GT(paper.height() * preview.zoom(), room.height() - 30);
    preview.setZoomMode(ReportPreview::ZoomMode::PageWidth);
    EXPECT_LE(paper.width() * preview.zoom(), room.width());
    EXPECT_GT(paper.width() * preview.zoom(), room.width() - 60);
    EXPECT_EQ(preview.findChild<QComboBox*>("cbZoom")->currentText(), QStringLiteral("Šírka strany"));
}

TEST_F(ReportPreviewTest, ClosingStopsTheLayoutAndAFailedLayoutSaysWhy)
{
    makeRows(20000);
    {
        ReportPreview preview(&stream);
        preview.show();
        QSignalSpy shown(&preview, &ReportPreview::firstPageShown);
        start();
        ASSERT_TRUE(shown.wait(5000));
        preview.close();
        finish();
    }
    EXPECT_LT(stream.pageCount(), 300);   // stopped early; a whole run has about 380 pages

    QByteArray broken(kList);
    broken.replace("Doklady.\"NAZOV\"", "Doklady.\"NEZNAME\"");
    ReportPreview preview(&stream);
    QSignalSpy failed(&stream, &report::PageStream::failed);
    start(broken);
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("dm01_101.fr3"))) << failed.at(0).at(0).toString().toStdString();
    EXPECT_EQ(preview.findChild<QLabel*>("lblStrana")->text(), stream.errorText());
}

// Printing: each job goes to a PDF file of its own; the test reads the files back.
class ReportPrinterTest : public ReportPreviewTest {
protected:
    ReportPrinter printer()
    {
        return ReportPrinter(
            [this](const QString& name, int job) {
                auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
                p->setOutputFormat(QPrinter::PdfFormat);
                p->setOutputFileName(dir.file(QStringLiteral("job%1.pdf").arg(job)));
                names << name;
                printers.push_back(p);
                return p;
            },
            [] { return QStringList({QStringLiteral("Kancelária"), QStringLiteral("Sklad")}); });
    }

    static QString tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    int pdfPages(const QString& file) const
    {
        const QString info = tool("pdfinfo", {file});
        const int at = info.indexOf(QStringLiteral("Pages:"));
        return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
    }

    testsupport::TempFolder dir;
    QStringList names;
    std::vector<std::shared_ptr<QPrinter>> printers;
};

TEST_F(ReportPrinterTest, CopiesRangesAndTheRememberedPrinter)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    makeRows(200);
    start();
    finish();
    const report::PageModel model = stream.model();
    ASSERT_GE(model.pageCount(), 4);

    report::PrintOptions o;
    o.printerName = QStringLiteral("Sklad");
    o.copies = 3;
    o.pageRanges = QStringLiteral("2-3");
    EXPECT_EQ(printer().print(model, o), QString());
    ASSERT_EQ(printers.size(), 3u);   // one job per copy
    EXPECT_EQ(names, QStringList({"Sklad", "Sklad", "Sklad"}));
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(printers[size_t(j)]->copyCount(), 1);
        EXPECT_EQ(pdfPages(dir.file(QStringLiteral("job%1.pdf").arg(j))), 2) << j;
    }
    // The pages are the report's second and third, painted at the printer's resolution.
    const QString text = tool("pdftotext", {"-layout", dir.file("job0.pdf"), "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Odberateľ č. "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strana 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strana 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Strana 1\n")));
    const QString size = tool("pdfinfo", {dir.file("job0.pdf")});
    EXPECT_TRUE(size.contains(QStringLiteral("(A4)"))) << size.toStdString();

    // The driver makes the copies: one collated job with all pages.
    printers.clear();
    names.clear();
    QFile::remove(dir.file("job0.pdf"));
    o.driverCopies = true;
    o.pageRanges.clear();
    EXPECT_EQ(printer().print(model, o), QString());
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0]->copyCount(), 3);
    EXPECT_TRUE(printers[0]->collateCopies());
    EXPECT_EQ(pdfPages(dir.file("job0.pdf")), model.pageCount());
}

TEST_F(ReportPrinterTest, AGonePrinterOrBadRangePrintsNothing)
{
    makeRows(20);
    start();
    finish();
    report::PrintOptions o;
    o.printerName = QStringLiteral("Stará HP");
    EXPECT_EQ(printer().print(stream.model(), o),
              QStringLiteral("Tlačiareň \"Stará HP\" už v systéme nie je. Vyberte inú tlačiareň v nastavení tlačiarne."));
    o.printerName.clear();   // the default printer
    o.pageRanges = QStringLiteral("5-");
    EXPECT_EQ(printer().print(stream.model(), o), QStringLiteral("Rozsah strán \"5-\" nezahŕňa žiadnu stranu zostavy (počet strán: 1)."));
    EXPECT_TRUE(printers.empty());
}

// A landscape page goes out on landscape paper of its own size, the text where the model puts it.
TEST_F(ReportPrinterTest, PaperFollowsEachPage)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    report::PageModel m;
    for (const QSizeF size : {QSizeF(1122.5, 793.7), QSizeF(793.7, 1122.5)}) {   // A4 landscape, then portrait
        report::LaidOutPage page;
        page.size = size;
        report::Primitive text;
        text.objectName = QStringLiteral("Memo1");
        text.rect = QRectF(900, 700, 200, 20);
        text.lines.push_back({QPointF(900, 715), QStringLiteral("Vpravo dole")});
        page.items.push_back(text);
        m.pages.push_back(page);
    }
    EXPECT_EQ(printer().print(m, {}), QString());
    const QString info = tool("pdfinfo", {"-f", "1", "-l", "2", dir.file("job0.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +84[12](\\.\\d+)? x 595(\\.\\d+)? pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))) << info.toStdString();
    // 900 px from the left is 675 pt: on the landscape page the text is there, on the portrait
    // page (595 pt wide) it falls off the paper.
    const QString first = tool("pdftotext", {"-f", "1", "-l", "1", "-x", "660", "-y", "520", "-W", "180", "-H", "40",
                                             dir.file("job0.pdf"), "-"});
    EXPECT_TRUE(first.contains(QStringLiteral("Vpravo dole"))) << first.toStdString();
    EXPECT_FALSE(tool("pdftotext", {"-f", "2", "-l", "2", dir.file("job0.pdf"), "-"}).contains(QStringLiteral("Vpravo")));
}

}  // namespace
