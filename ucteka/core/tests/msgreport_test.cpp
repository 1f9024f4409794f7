#include "ucteka/core/msgreport.h"
#include "ucteka/core/typedefs.h"

#include "tests/support/tempfolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(MsgReport, LinesPrefixesAndStates)
{
    TMsgReport r;
    EXPECT_FALSE(r.IfErrReport(0));
    const int i = r.AddError(QString::fromUtf8("Chýba\r\nsúbor"), "x.xml");
    EXPECT_EQ(r.line(i), QString::fromUtf8("E Chýba súbor [x.xml]"));
    EXPECT_EQ(r.state(i), mrsError);
    r.AddWarning("w");
    r.AddInfo("i", " ");
    EXPECT_EQ(r.line(1), "W w");
    EXPECT_EQ(r.line(2), "  i");
    EXPECT_TRUE(r.IfErrReport(0));
    EXPECT_FALSE(r.IfErrReport(1));
    EXPECT_TRUE(r.IfWarReport(1));
    EXPECT_FALSE(r.IfErrReport(5));
    r.InsertReport(-3, "top", {}, mrsInformation);
    EXPECT_EQ(r.line(0), "  top");

    TMsgReport plain;
    plain.FExtendPrefix = false;
    plain.AddError(QString::fromUtf8("Chýba\r\nsúbor"), "x.xml");
    EXPECT_EQ(plain.line(0), QString::fromUtf8("Chýba súbor [x.xml]"));
}

TEST(MsgReport, TrimTextKeepsTheCollector)
{
    TMsgReport r;
    r.FExtendPrefix = false;
    EXPECT_FALSE(r.IsReport());
    r.AddInfo("");
    r.AddInfo("a");
    r.AddInfo("");
    EXPECT_TRUE(r.IsReport());
    EXPECT_EQ(r.TrimText(), "a\r\n");
    EXPECT_EQ(r.count(), 3);
    r.TrimReport();
    EXPECT_EQ(r.count(), 1);
}

TEST(TypeHelpers, VersionsFieldsAndHex)
{
    EXPECT_EQ(ParseVersion("2.0..7"), (TVersionNumbers{2, 0, 0, 7}));
    EXPECT_EQ(ParseVersion("3"), (TVersionNumbers{3, 0, 0, 0}));
    EXPECT_EQ(ParseVersion("1.2.3.4.5"), (TVersionNumbers{1, 2, 3, 4}));

    const QString text = "a:\"b:c\":d";
    EXPECT_EQ(ExtractField(text, ":", 2, false, "\""), "b:c");
    EXPECT_EQ(ExtractField(text, ":", 2, true, "\""), "\"b:c\"");
    EXPECT_EQ(ExtractField(text, ":", 3, false, "\""), "d");
    EXPECT_EQ(ExtractField(text, ":", 4, false, "\""), "");
    EXPECT_EQ(CountFields(text, ":", "\""), 3);
    EXPECT_EQ(CountFields("", ":", "\""), 0);

    EXPECT_TRUE(HexToAnsi("4A4").isEmpty());
    EXPECT_TRUE(HexToAnsi("4G").isEmpty());
    EXPECT_EQ(HexToAnsi("4a4B"), QByteArray("\x4A\x4B"));
    EXPECT_EQ(AnsiToHex(ToAnsi(QString::fromUtf8("č"))), "E8");   // Windows-1250
    EXPECT_EQ(FromAnsi(QByteArray("\xE8")), QString::fromUtf8("č"));

    EXPECT_EQ(MaxNines(0), 9);
    EXPECT_EQ(MaxNines(3), 999);
    EXPECT_EQ(MaxNines(12), 2147483647);
    EXPECT_EQ(FirstPosOfAny("abcdef", {"ef", "cd", "x"}), 3);
    EXPECT_EQ(FirstPosOfAny("abc", {"x"}), 0);
    EXPECT_EQ(CopyFrom("abcdef", 3), "cdef");
}

TEST(TypeHelpers, UniqueRandomFilePathHasAtLeastSevenDigits)
{
    testsupport::TempFolder dir;
    const QString p = UniqueRandomFilePath(dir.path(), ".XML", 3, "EETRQ");
    const QString name = QFileInfo(p).fileName();
    EXPECT_TRUE(name.startsWith("EETRQ_"));
    EXPECT_TRUE(name.endsWith(".XML"));
    EXPECT_EQ(name.size(), int(QString("EETRQ_").size() + 7 + 4));
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST(TypeHelpers, HtmlToRichTextFormatsRuns)
{
    std::vector<TRichTextRun> runs;
    const QString plain = HtmlToRichText(&runs, "<B>x</b><font color=#FF0000 size=12>y</font><br>z<tab>", true);
    EXPECT_EQ(plain, "xy\rz\t");
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "y");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].color, TRichColor(0xFF0000));
    EXPECT_EQ(runs[1].size, 12);

    std::vector<TRichTextRun> named;
    HtmlToRichText(&named, "<font color=navy size=zz>n</font>", true);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].color, TRichColor(0x000080));
    EXPECT_EQ(named[0].size, 8);
    EXPECT_EQ(HtmlToRichText(nullptr, "<i>a</I><font bogus>b", false), "abogus>b");
    EXPECT_EQ(HtmlColorToColor(""), std::nullopt);
    EXPECT_EQ(HtmlColorToColor("zz"), std::nullopt);
    EXPECT_EQ(HtmlColorToColor("ff"), TRichColor(0x0000FF));
}

TEST(TypeHelpers, StoredSecretRoundTripsAndRejectsTampering)
{
    EXPECT_EQ(EncodeStoredSecret(""), "");
    const QString secret = QString::fromUtf8("Heslo č.1 ľšť");
    const QString stored = EncodeStoredSecret(secret);
    EXPECT_TRUE(stored.startsWith("01"));
    EXPECT_FALSE(stored.contains(AnsiToHex(ToAnsi("Heslo"))));
    EXPECT_EQ(DecodeStoredSecret(stored), secret);
    QString tampered = stored;
    tampered[4] = tampered[4] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(DecodeStoredSecret(tampered), "");
    EXPECT_EQ(DecodeStoredSecret("02" + stored.mid(2)), "");
    EXPECT_EQ(DecodeStoredSecret("xyz"), "");
}

}  // namespace
