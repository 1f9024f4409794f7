#include "ucteka/core/codepages.h"
#include "ucteka/core/econverterror.h"
#include "ucteka/core/numbertext.h"
#include "ucteka/core/textutils.h"

#include "common/numberformat.h"
#include "db/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace core;

namespace {

QByteArray cp1250(const QString& s) { return db::Codec::get(db::CodePage::Cp1250).encode(s); }

TEST(TextUtils, PaddingMarksTextsThatDoNotFit)
{
    EXPECT_EQ(PadLeftTo("123456", 4, u'0'), "*456");
    EXPECT_EQ(PadLeftTo("12", 4, u'0'), "0012");
    EXPECT_EQ(PadRightTo("123456", 4, u' '), "123*");
    EXPECT_EQ(PadRightTo("12", 4, u'.'), "12..");
    EXPECT_EQ(FitLeftAligned("ABCDEFGHIJKL", 10), "ABCDEFGHIJ");
    EXPECT_EQ(FitRightAligned("AB", 4), "  AB");
    EXPECT_EQ(PadLeftZeros("123456", 4), "123456");   // never cut
    EXPECT_EQ(PadText("7", "ab", -1, 4), "abab7");    // the fill is added whole
    EXPECT_EQ(PadText("7", "", 1, 4), "7");           // an empty fill must not loop
}

TEST(TextUtils, PickingDigitsAndNames)
{
    EXPECT_EQ(StripLeadingZeros("  000120 "), "120");
    EXPECT_EQ(StripLeadingZeros("000"), "");
    EXPECT_EQ(StripTrailingDigits("FV2024"), "FV");
    EXPECT_EQ(StripTrailingDigits("2024"), "2");
    EXPECT_EQ(LeadingDigits("12 34AB5"), "12 34");
    EXPECT_EQ(ExtractDigits(" a1b2c3d4 ", 3), "123");
    EXPECT_EQ(KeepNumberChars(" 1 234,5-x."), "1234,5-.");
    EXPECT_EQ(SafeFileName(" a/b\\c:d*e?f\"g<h>i|j "), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(ReplaceAt("ABCDEF", 2, 3, "x"), "AxEF");
    EXPECT_EQ(ReplaceAllNoCase("aXbxc", "x", "-"), "a-b-c");
    EXPECT_TRUE(IsDigitsOfLength("", 5, true));
    EXPECT_TRUE(IsDigitsOfLength("12345", 5, false));
    EXPECT_FALSE(IsDigitsOfLength("1234", 5, false));
    EXPECT_TRUE(IsDigitsOfLength("1234567", 0, false));
    EXPECT_FALSE(IsDigitsOfLength("12a", 0, false));
}

TEST(TextUtils, CommaLists)
{
    EXPECT_EQ(NormalizeCommaList(" a , b "), ",a,b,");
    EXPECT_EQ(NormalizeCommaList(""), "");
    EXPECT_EQ(NormalizeCommaList("   "), ",");
    EXPECT_EQ(NormalizeCommaList("\"x,y\",z"), ",x,y,z,");   // a quoted item keeps its comma
    EXPECT_EQ(NormalizeCommaListUpper("sk,cz"), ",SK,CZ,");
    EXPECT_FALSE(NotInFilterList("anything", AllItemsCommaEntry()));
    EXPECT_FALSE(NotInFilterList("x", ""));
    EXPECT_FALSE(NotInFilterList(" sk ", ",SK,CZ,"));
    EXPECT_TRUE(NotInFilterList("S", ",SK,CZ,"));
    EXPECT_EQ(QuotedCommaList("ALL"), "ALL");
    EXPECT_EQ(QuotedCommaList("A1, B'2"), "'A1','B''2'");
}

TEST(NumberText, TextToCurrencyReadsEitherDecimalMark)
{
    auto& fmt = common::NumberFormat::process();
    const QChar saved = fmt.decimalSeparator;
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        fmt.decimalSeparator = sep;
        EXPECT_EQ(TextToCurrency("1 234.50 Kč"), common::Currency::fromRaw(12345000));
        EXPECT_EQ(TextToCurrency("-7,25"), common::Currency::fromRaw(-72500));
    }
    fmt.decimalSeparator = saved;
    EXPECT_THROW(TextToCurrency("100 EUR"), EConvertError);   // the E stays and spoils the number
    EXPECT_EQ(TextToCurrencyOrZero("100 EUR"), common::Currency());
    EXPECT_EQ(TextToCurrencyOrZero(""), common::Currency());
    EXPECT_EQ(NumberTextWithComma("1.5x2"), "1,5,2");
}

TEST(NumberText, NumberInWords)
{
    const std::pair<qint32, const char*> cases[] = {
        {0, ""},
        {2, "dve"},
        {12, "dvanásť"},
        {22, "dvadsaťdve"},
        {100, "jednosto"},
        {102, "jednostodve"},
        {345, "tristoštyridsaťpäť"},
        {1999, "jedentisícdeväťstodeväťdesiatdeväť"},
        {2500, "dvetisícpäťsto"},
        {21000, "dvadsaťjedentisíc"},
        {22000, "dvadsaťdvatisíc"},
        {35000, "tridsaťpäťtisíc"},
        {115000, "jednostopätnásťtisíc"},
        {1000000, "jedenmilión"},
        {2000000, "dvamilióny"},
        {7000001, "sedemmiliónovjedna"},
        {2000000000, "dvemiliardy"},
        {-5, "- päť"},
        {-150000, "- jednostopäťdesiattisíc"},
    };
    for (const auto& [n, words] : cases)
        EXPECT_EQ(NumberInWords(n), QString::fromUtf8(words)) << n;
    EXPECT_FALSE(NumberInWords(std::numeric_limits<qint32>::min()).isEmpty());   // no overflow
}

TEST(NumberText, TrailingCountersAndSeries)
{
    EXPECT_EQ(IncrementTrailingNumber("ABC001", 10), "ABC002");
    EXPECT_EQ(IncrementTrailingNumber("ABC9", 10), "ABC10");
    EXPECT_EQ(IncrementTrailingNumber("ABC009", 10), "ABC010");
    EXPECT_EQ(IncrementTrailingNumber("ABC", 10), "ABC1");
    EXPECT_EQ(IncrementTrailingNumber("ABC9", 4), "BC10");
    EXPECT_EQ(DecrementTrailingNumber("ABC010", 10), "ABC009");
    EXPECT_EQ(DecrementTrailingNumber("ABC", 10), "ABC0");
    EXPECT_EQ(SeriesUpperBound("FV001", 8), "FV99999A");
    EXPECT_EQ(Ean13CheckDigit("400638133393"), "4006381333931");
    EXPECT_THROW(Ean13CheckDigit("40063813339x"), EConvertError);
    EXPECT_EQ(MakeEan13("12345", "858"), Ean13CheckDigit("858000012345"));
}

TEST(NumberText, SplittingCodesAndPrefixes)
{
    QString code, rest;
    SplitLeadingCode("  851 01 Bratislava", 5, code, rest);
    EXPECT_EQ(code, "85101");
    EXPECT_EQ(rest, "Bratislava");
    SplitLeadingCode("8510 Bratislava", 5, code, rest);
    EXPECT_EQ(code, "");
    EXPECT_EQ(rest, "8510 Bratislava");
    SplitLeadingCode("851011 Town", 5, code, rest);
    EXPECT_EQ(code, "");
    SplitLeadingCode("Nitra", 5, code, rest);
    EXPECT_EQ(rest, "Nitra");

    QString phone = "02/5555111";
    QString prefix = "keep";
    SplitPhonePrefix(phone, prefix);
    EXPECT_EQ(prefix, "2");
    EXPECT_EQ(phone, "5555111");
    phone = "5555111";
    prefix = "keep";
    SplitPhonePrefix(phone, prefix);
    EXPECT_EQ(prefix, "keep");
    EXPECT_EQ(phone, "5555111");
}

TEST(CodePages, ToDosAndBack)
{
    // ASCII mode: the letters lose their marks, nothing else changes.
    const QByteArray ascii = ConvertToDosCodePage(QStringLiteral("Čučoriedky ŽĽTÉ Ťažký ÔŔ"), 0);
    EXPECT_EQ(ascii, "Cucoriedky ZLTE Tazky OR");
    // Every character is converted, however long the text.
    const QByteArray longText = ConvertToDosCodePage(QString(300, QChar(u'č')), 0);
    EXPECT_EQ(longText, QByteArray(300, 'c'));
    // Latin-2 and Kamenický come back as the same Windows-1250 letters.
    const QString letters = QStringLiteral("áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ§");
    for (int mode : {1, 2})
        EXPECT_EQ(ConvertFromDosCodePage(ConvertToDosCodePage(letters, mode), mode), cp1250(letters)) << mode;
    EXPECT_EQ(ConvertToDosCodePage(QStringLiteral("Č"), 1), QByteArray(1, char(0x80)));
    EXPECT_EQ(ConvertToDosCodePage(QStringLiteral("Č"), 2), QByteArray(1, char(0xAC)));
    // The substitutes for what the partner programs lacked.
    EXPECT_EQ(ConvertToDosCodePage(QStringLiteral("’”–÷"), 2), QByteArray("\xEF\xF1\xF0\xFE"));
    EXPECT_EQ(ConvertToDosCodePage(QByteArray("\x80\x85"), 2), QByteArray("\x80\x85"));
    EXPECT_EQ(ConvertToDosCodePage(QStringLiteral("Č"), -1), cp1250(QStringLiteral("Č")));
    // Box drawing of old reports turns into plain frame characters.
    EXPECT_EQ(ConvertFromDosCodePage(QByteArray("\xDA\xC4\xB3\xB0"), 1), QByteArray("+\x97|\x80"));
}

TEST(CodePages, FdfEscaping)
{
    EXPECT_EQ(FdfEscapeText(QStringLiteral("a(b)\\c")), "a\\(b\\)\\\\c");
    EXPECT_EQ(FdfEscapeText(QStringLiteral("Áč")), "\\301\\226");
    EXPECT_EQ(FdfEscapeText(QStringLiteral("ŠžĽů€")), "\\227\\236\\245\\263\\240");
    EXPECT_EQ(FdfEscapeText(QStringLiteral("Łą")), cp1250(QStringLiteral("Łą")));   // no place in the font
    int escaped = 0, unchanged = 0;
    for (int b = 0x80; b < 256; ++b) {
        const QByteArray out = FdfEscapeText(QByteArray(1, char(b)));
        (out.startsWith('\\') ? escaped : unchanged) += 1;
    }
    EXPECT_EQ(escaped, 74);
    EXPECT_EQ(unchanged, 54);
}

TEST(CodePages, PasswordScrambleRoundTrips)
{
    QByteArray all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    const QByteArray scrambled = ScramblePassword(all);
    EXPECT_EQ(UnscramblePassword(scrambled), all);
    EXPECT_NE(ScramblePassword("heslo123"), QByteArray("heslo123"));
    EXPECT_EQ(ScramblePassword(" \x7F"), QByteArray(" \x7F"));   // outside the printable range
}

TEST(CodePages, CollationKeySortsSlovakLetters)
{
    QStringList words = {"Čaj", "cukor", "Cesnak", "Šalát", "sova", "Ábel", "Adam"};
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return CollationKey(a) < CollationKey(b); });
    EXPECT_EQ(words, QStringList({"Ábel", "Adam", "Cesnak", "cukor", "Čaj", "sova", "Šalát"}));
}

}  // namespace
