#include "ucteka/outputs/cupsrawprintspool.h"
#include "ucteka/outputs/rawtextprinting.h"
#include "ucteka/outputs/tests/fakerawprintspool.h"

#include <gtest/gtest.h>

using namespace outputs;

namespace {

TEST(RawTextPrinting, TranslatesByTheTemplatesCodePage)
{
    const QString text = QString::fromUtf8("čšž Á");
    struct Case { int codePage; QByteArray expected; } cases[] = {
        {0, QByteArray("\xE8\x9A\x9E \xC1")},    // Windows-1250 as exported
        {1, QByteArray("\x9F\xE7\xA7 \xB5")},    // Latin-2 (852)
        {2, QByteArray("\x87\xA8\x91 \x8F")},    // Kamenický (895)
        {3, QByteArray("csz A")},                // plain ASCII
        {7, QByteArray("\xE8\x9A\x9E \xC1")},    // unknown: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(frxDotMatrixExport1Translate(text, c.codePage).toHex(' '), c.expected.toHex(' ')) << c.codePage;

    report::VariableList vars;
    EXPECT_EQ(CodePageOfTemplate(vars), 0);
    vars.add("nastavenia predlohy", "_diakritika", "'3'");
    EXPECT_EQ(CodePageOfTemplate(vars), 3);
    vars.setValue("_diakritika", "'áno'");
    EXPECT_EQ(CodePageOfTemplate(vars), 0);
}

TEST(RawTextPrinting, SendsOneRawJobToThePrinterByName)
{
    FakeRawPrintSpool spool;
    spool.printers << "LX-300";
    QString error;
    ASSERT_TRUE(SendString(spool, "LX-300 on LPT1:", frxDotMatrixExport1Translate(QString::fromUtf8("čšž\r\n"), 3), error));
    ASSERT_EQ(spool.jobs.size(), 1u);
    EXPECT_EQ(spool.jobs[0].printer, "LX-300");
    EXPECT_EQ(spool.jobs[0].documentName, "Print matrix printer");
    EXPECT_EQ(spool.jobs[0].data, QByteArray("csz\r\n"));
    EXPECT_EQ(RawPrinterName("A on B on C"), "A");
    EXPECT_EQ(RawPrinterName("Tlaciaren"), "Tlaciaren");

    // A printer that is gone is said so instead of passing in silence.
    EXPECT_FALSE(SendString(spool, "Stara on LPT2:", "x", error));
    EXPECT_EQ(error, QString::fromUtf8("Tlačiareň \"Stara\" neexistuje alebo nie je dostupná."));
    EXPECT_EQ(spool.jobs.size(), 1u);
}

TEST(RawTextPrinting, CupsRefusesAPrinterThatDoesNotExist)
{
    CupsRawPrintSpool spool;
    QString error;
    EXPECT_FALSE(spool.printRaw("ucteka-test-no-such-printer-7f3e", "Print matrix printer", "x", error));
    EXPECT_TRUE(error.contains("ucteka-test-no-such-printer-7f3e"));
}

}  // namespace
