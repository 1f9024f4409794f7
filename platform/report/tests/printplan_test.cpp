// Which pages a print sends and how its copies are made; pages written as JPEG files.

#include "tests/support/guiapplication.h"

#include "tests/support/tempfolder.h"

#include "report/jpegexport.h"
#include "report/printplan.h"
#include "report/reporterror.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

using namespace report;

namespace {

TEST(PrintPlanTest, PageRanges)
{
    struct Case {
        const char* text;
        std::vector<int> pages;   // empty: refused
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"  ", {0, 1, 2, 3, 4}},
        {"2", {1}},
        {"1-3", {0, 1, 2}},
        {" 4 - , 1", {3, 4, 0}},     // open end, then a page again, in the order written
        {"-2", {0, 1}},
        {"3-9", {2, 3, 4}},           // past the end: as far as there are pages
        {"6-8", {}},                  // no such pages
        {"3-1", {}},
        {"0", {}},
        {"1,,2", {}},
        {"a-b", {}},
        {"1-2-3", {}},
    };
    for (const Case& c : cases) {
        QString error;
        const auto pages = parsePageRanges(QString::fromUtf8(c.text), 5, &error);
        if (c.pages.empty()) {
            EXPECT_FALSE(pages) << c.text;
            EXPECT_FALSE(error.isEmpty()) << c.text;
        } else {
            ASSERT_TRUE(pages) << c.text << " " << error.toStdString();
            EXPECT_EQ(*pages, c.pages) << c.text;
        }
    }
}

// Copies by the driver: one collated job of N copies; otherwise N jobs of one copy.
TEST(PrintPlanTest, CopiesAsJobsOrByTheDriver)
{
    PrintOptions o;
    o.copies = 3;
    o.pageRanges = "2-3";
    const std::vector<PrintJob> separate = planPrintJobs(o, 4);
    ASSERT_EQ(separate.size(), 3u);
    for (const PrintJob& j : separate) {
        EXPECT_EQ(j.copyCount, 1);
        EXPECT_EQ(j.pages, std::vector<int>({1, 2}));
    }
    o.driverCopies = true;
    const std::vector<PrintJob> one = planPrintJobs(o, 4);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].copyCount, 3);
    EXPECT_TRUE(one[0].collate);

    o.copies = 0;   // an emptied copies box still prints once
    EXPECT_EQ(planPrintJobs(o, 4).at(0).copyCount, 1);

    o.pageRanges = "9";
    try {
        planPrintJobs(o, 4);
        FAIL() << "a range without pages printed";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Rozsah strán \"9\" nezahŕňa žiadnu stranu zostavy (počet strán: 4).")) << e.text().toStdString();
    }
}

TEST(JpegExportTest, OneFilePerPage)
{
    testsupport::ensureGuiApplication();
    PageModel m;
    for (int i = 0; i < 3; ++i) {
        LaidOutPage p;
        p.size = QSizeF(200, 100);
        Primitive r;
        r.kind = PrimitiveKind::Rect;
        r.rect = QRectF(10, 10, 50, 50);
        r.fillColor = Qt::black;
        p.items.push_back(r);
        m.pages.push_back(p);
    }
    testsupport::TempFolder dir;
    const QStringList all = exportJpeg(m, dir.file("zostava.jpg"), {}, 2.0);
    EXPECT_EQ(all, QStringList({dir.file("zostava_1.jpg"), dir.file("zostava_2.jpg"), dir.file("zostava_3.jpg")}));
    const QImage img(all[1]);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(400, 200));
    EXPECT_LT(QColor(img.pixel(60, 60)).lightness(), 40);    // the filled rectangle, at zoom 2
    EXPECT_GT(QColor(img.pixel(300, 150)).lightness(), 215);
    EXPECT_EQ(QImageReader(all[0]).format(), "jpeg");

    // One page keeps the name as given.
    EXPECT_EQ(exportJpeg(m, dir.file("strana.jpg"), {1}), QStringList({dir.file("strana.jpg")}));

    try {
        exportJpeg(m, dir.file("chyba/nie/je.jpg"), {0});
        FAIL() << "a folder that does not exist was written";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("sa nepodarilo zapísať"))) << e.text().toStdString();
    }
}

}  // namespace
