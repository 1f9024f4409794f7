// Template names, listing, titles, copies and the lines the window reads and writes.

#include "ucteka/outputs/linetemplatefile.h"
#include "ucteka/outputs/templatecopy.h"
#include "ucteka/outputs/templatefolder.h"
#include "ucteka/outputs/templatename.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace outputs;
using testsupport::TempFolder;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray fr3(const QByteArray& declaration, const QByteArray& name)
{
    return declaration + "\n<TfrxReport Version=\"1\" ReportOptions.Name=\"" + name
        + "\" ReportOptions.LastChange=\"01.05.2024\">\n<Page/></TfrxReport>\n";
}

}  // namespace

TEST(TemplateName, NamingRuleTable)
{
    struct Case {
        const char* name;
        bool builtIn, noData, fr3Print, linePrint;
        int parts;
    };
    const Case cases[] = {
        {"ad01_101.fr3", true, false, true, true, 1},
        {"ad01_a05.fr3", false, false, true, false, 1},
        {"ad01_311.zur", true, false, true, true, 3},
        {"ad01_1a1.zur", false, false, true, true, 1},
        {"ad01_199.zur", true, true, true, true, 1},
        {"ad012311.zur", true, false, false, false, 3},
        {"ad01-101.fr3", true, false, false, false, 1},
        {"ad01_#01.fr3", false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString n = QString::fromLatin1(c.name);
        EXPECT_EQ(TemplateName::isBuiltIn(n), c.builtIn);
        EXPECT_EQ(TemplateName::isNoData(n), c.noData);
        EXPECT_EQ(TemplateName::validPrintName(n, true), c.fr3Print);
        EXPECT_EQ(TemplateName::validPrintName(n, false), c.linePrint);
        EXPECT_EQ(TemplateName::partCount(n), c.parts);
    }
    EXPECT_EQ(TemplateName::partNames(QStringLiteral("ad01_311.zur")),
              (QStringList{"ad01_311.zur", "ad012311.zur", "ad013311.zur"}));
    EXPECT_EQ(TemplateName::partNames(QStringLiteral("ad01_111.zur")), QStringList{"ad01_111.zur"});
    EXPECT_TRUE(TemplateName::IsTemplateExt(QStringLiteral("  .fr3 ")));
    EXPECT_TRUE(TemplateName::IsTemplateExt(QStringLiteral(".ZUR")));
    EXPECT_FALSE(TemplateName::IsTemplateExt(QStringLiteral(".ptv")));
    EXPECT_EQ(TemplateName::outputNumber(0), QStringLiteral("01"));
}

TEST(TemplateCopy, DesignerCopiesTakeTheFirstFreeLetterAndNumber)
{
    TempFolder t;
    t.write("ad01_101.fr3", fr3("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>", "Zoznam"));
    // A shipped source starts at A01.
    EXPECT_EQ(TemplateCopier::fr3CopyName(t.path(), "ad01_101.fr3"), QStringLiteral("AD01_A01.fr3"));
    // A user's A05 gives A06 when free.
    t.write("AD01_A05.fr3", "x");
    EXPECT_EQ(TemplateCopier::fr3CopyName(t.path(), "ad01_a05.fr3"), QStringLiteral("AD01_A06.fr3"));
    // A99 goes on with the next letter from 01.
    t.write("ad01_a99.fr3", "x");
    EXPECT_EQ(TemplateCopier::fr3CopyName(t.path(), "ad01_a99.fr3"), QStringLiteral("AD01_B01.fr3"));
    // The letter Z exhausted: no copy.
    t.write("ad01_z99.fr3", "x");
    EXPECT_EQ(TemplateCopier::fr3CopyName(t.path(), "ad01_z99.fr3"), std::nullopt);

    const auto copy = TemplateCopier::copy(t.path(), "ad01_101.fr3");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->fileName, QStringLiteral("AD01_A01.fr3"));
    EXPECT_EQ(copy->title, QStringLiteral("A01 Zoznam"));
    EXPECT_EQ(t.read("AD01_A01.fr3"), t.read("ad01_101.fr3"));
}

TEST(TemplateCopy, LineTemplateCopiesEveryPartAndMarksTitles)
{
    TempFolder t;
    t.write("ad01_211.zur", "I,0,\"11 Prva cast\"\nD,1,0,0,0,10,10,Arial CE,9,0,0,0,0,238,\"x\"\n");
    t.write("ad012211.zur", "I,0,\"11 Druha cast\"\n");
    const auto copy = TemplateCopier::copy(t.path(), "ad01_211.zur");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->fileName, QStringLiteral("AD01_2A1.zur"));
    EXPECT_EQ(copy->title, QStringLiteral("A1 Prva cast"));
    EXPECT_TRUE(t.read("AD01_2A1.zur").startsWith("I,0,\"A1 Prva cast\""));
    EXPECT_TRUE(t.read("AD0122A1.zur").startsWith("I,0,\"A1 Druha cast\""));
    // A1 taken by any part count: the next copy is A2.
    EXPECT_EQ(TemplateCopier::lineCopyName(t.path(), "ad01_211.zur"), QStringLiteral("AD01_2A2.zur"));
    // An M of 9 moves on to the next letter.
    EXPECT_EQ(TemplateCopier::lineCopyName(t.path(), "ad01_1a9.zur"), QStringLiteral("AD01_1B1.zur"));
    // The letter Z is never used.
    EXPECT_EQ(TemplateCopier::lineCopyName(t.path(), "ad01_1y9.zur"), std::nullopt);
}

TEST(TemplateCopy, NeverOverwrites)
{
    TempFolder t;
    t.write("src.fr3", "new");
    t.write("DST.fr3", "old");
    EXPECT_FALSE(TemplateCopier::copyFileNoOverwrite(t.file("src.fr3"), t.file("dst.fr3")));
    EXPECT_EQ(t.read("DST.fr3"), "old");
}

TEST(TemplateFolder, TitlesAndListing)
{
    TempFolder t;
    // Without standalone the name's bytes stand as written (single-byte); with it, UTF-8.
    t.write("ad01_101.fr3", fr3("<?xml version=\"1.0\" encoding=\"utf-8\"?>", "Zoznam \x9a"));
    t.write("ad01_102.fr3", fr3("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>", "Prehľad"));
    t.write("ad01_a01.fr3", fr3("<?xml version=\"1.0\" standalone=\"no\"?>", "Broken \xff"));
    t.write("ad01_111.zur", "I,0,\"11 Riadkov\xc3\xa1 \"\"predloha\"\"\"\n");
    t.write("ad01_112.ptv", "I,0,\"Vlastn\xc3\xa1\"\n");
    t.write("ad02_101.fr3", fr3("<?xml version=\"1.0\"?>", "Ine"));
    t.write("vz00_199.ptv", "I,0,\"Prázdna\"\n");

    EXPECT_EQ(TemplateFolder::fr3ReportName(t.file("ad01_101.fr3")), u("Zoznam š"));
    EXPECT_EQ(TemplateFolder::fr3ReportName(t.file("ad01_102.fr3")), u("Prehľad"));
    EXPECT_EQ(TemplateFolder::fr3ReportName(t.file("ad01_a01.fr3")), QString());
    EXPECT_EQ(TemplateFolder::lineTitle(t.file("ad01_111.zur")), u("11 Riadková \"predloha\""));

    const auto rows = TemplateFolder::list(t.path(), QStringLiteral("AD01_*.*"), false);
    QStringList seen;
    for (const TemplateRow& r : rows)
        seen << r.fileName + QLatin1Char('|') + r.title;
    EXPECT_EQ(seen, (QStringList{u("ad01_101.fr3|101 Zoznam š"), u("ad01_102.fr3|102 Prehľad"),
                                 u("ad01_111.zur|11 Riadková \"predloha\""), u("ad01_a01.fr3|ad01_a01.fr3")}));

    // User layouts list ".ptv" and the shipped blank joins a non-empty list only.
    const auto layouts = TemplateFolder::list(t.path(), QStringLiteral("AD01_*.ptv"), true);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0].fileName, QStringLiteral("vz00_199.ptv"));   // "Prázdna" sorts first
    EXPECT_EQ(layouts[1].fileName, QStringLiteral("ad01_112.ptv"));
    EXPECT_TRUE(TemplateFolder::list(t.path(), QStringLiteral("AD05_*.ptv"), true).empty());
}

TEST(LineTemplate, FunctionAndGroupLines)
{
    const QStringList lines{
        "I,0,\"Titul\"",
        "I,4,1,\"Faktury.\"\"MESTO\"\"\"",
        "F,RiadkovNaStranu,1,0,0,0,0,\"40\"",
        "F,Iny,1,0,0,0,0,\"abc\"",
        "D,1,0,0,0,10,10,Arial CE,9,0,0,0,0,238,\",Iny,\"",
    };
    QString line, value;
    EXPECT_TRUE(LineTemplate::NajdiFunkciuVPredlohe(lines, "RiadkovNaStranu", line));
    EXPECT_TRUE(LineTemplate::HodnotaFunkcieVPredlohe(lines, "RiadkovNaStranu", value));
    EXPECT_EQ(value, QStringLiteral("40"));
    // The last line naming the function is an item line, not a function line.
    EXPECT_FALSE(LineTemplate::NajdiFunkciuVPredlohe(lines, "Iny", line));
    EXPECT_FALSE(LineTemplate::HodnotaFunkcieVPredlohe(lines, "Chyba", value));

    QString expr = QStringLiteral("Faktury.\"MESTO\"");
    EXPECT_TRUE(LineTemplate::VratSkupVyraz(lines, 1, expr));
    expr = QStringLiteral("X");
    EXPECT_FALSE(LineTemplate::VratSkupVyraz(lines, 1, expr));
    EXPECT_EQ(expr, QStringLiteral("Faktury.\"MESTO\""));
    EXPECT_FALSE(LineTemplate::VratSkupVyraz(lines, 2, expr));
    EXPECT_EQ(expr, QString());
}

TEST(LineTemplate, MakerLineGoesBelowTheLowestItemAndLeavesAgain)
{
    const QString maker = LineTemplate::makerText(false);
    const QStringList lines{
        "I,0,\"Titul\"",
        "K,1,0,0,20,100,15,Arial CE,8,0,0,0,0,238,\"suma\"",
        "K,1,0,0,-5,100,10,Arial CE,8,0,0,0,0,238,\"x\"",
        "D,1,0,0,300,100,15,Arial CE,8,0,0,0,0,238,\"riadok\"",
    };
    const QStringList with = LineTemplate::VlozZelk(lines, maker, "Inst", false);
    ASSERT_EQ(with.size(), 5);
    EXPECT_EQ(with.last(), QStringLiteral("K,1,0,0,45,700,15,Arial CE,8,0,0,0,0,238,\"Inst, %1\"").arg(maker));
    // Written twice, the line is still there once.
    EXPECT_EQ(LineTemplate::VlozZelk(with, maker, "Inst", false), with);
    EXPECT_EQ(LineTemplate::OdstranZelk(with, maker), lines);

    // A page-footer maker line stays in the "P" band and in the file after the run.
    QStringList footer = lines;
    footer << QStringLiteral("P,1,0,0,0,700,15,Arial CE,8,0,0,0,0,238,\"%1\"").arg(maker);
    const QStringList again = LineTemplate::VlozZelk(footer, maker, QString(), true);
    EXPECT_TRUE(again.last().startsWith(QStringLiteral("P,1,0,0,10,700,15,")));
    EXPECT_TRUE(again.last().contains(QStringLiteral("<p><font size=\"\"-2\"\">")));
    EXPECT_EQ(LineTemplate::OdstranZelk(again, maker).size(), lines.size() + 1);

    // A user layout gets its title line.
    const QStringList layout = LineTemplate::VlozZelk({"D,1,0,0,0,10,10,Arial CE,8,0,0,0,0,238,\"a\""}, maker, {}, false,
                                                      QStringLiteral("Moja"));
    EXPECT_EQ(layout.first(), QStringLiteral("I,0,\"A1 Moja\""));
}
