#include "db/displayformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace db;

namespace {

struct FloatCase {
    const char* mask;
    double value;
    const char* expected;   // thousand separator written as a plain blank
};

}  // namespace

TEST(FormatFloat, MasksOfTheForms)
{
    const FloatCase cases[] = {
        // Money: zero shows as a blank, negatives take the first section with a minus sign.
        {"###,##0.00;; ", 1234.5, "1 234,50"},
        {"###,##0.00;; ", -1234.5, "-1 234,50"},
        {"###,##0.00;; ", 0.0, " "},
        {"###,##0.00;; ", 1234567.891, "1 234 567,89"},
        {"###,##0.00;; ", 999999.995, "1 000 000,00"},
        {"###,##0.00;; ", 0.5, "0,50"},
        {"#,##0.00;; ", 12.0, "12,00"},
        {"#,##0.000;; ", 1234567.8915, "1 234 567,892"},
        {"#,##0.000;; ", -0.0005, "-0,001"},
        // A value that rounds to zero keeps the number section but loses its sign.
        {"###,##0.00;; ", 0.004, "0,00"},
        {"###,##0.00;; ", -0.004, "0,00"},
        // Half away from zero, on the decimal the value was typed as.
        {"0.00", 2.345, "2,35"},
        {"0.00", -2.345, "-2,35"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 0.125, "0,13"},
        {"0.0", 0.15, "0,2"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0.00", 0.0, "0,00"},
        {"0.00", -0.5, "-0,50"},
        // Optional decimals.
        {"###,##0.00####;; ", 25.1, "25,10"},
        {"###,##0.00####;; ", 25.123, "25,123"},
        {"###,##0.00####;; ", 25.1234567, "25,123457"},
        {"#,##0.000###;; ", 1.0, "1,000"},
        {"#,##0.000000", 1234.1234567, "1 234,123457"},
        {"0.##", 1.0, "1"},
        {"#.##", 0.5, ",5"},
        {"#.##", 0.0, ""},
        {"0.0000", 0.001, "0,0010"},
        // '%' is a plain character: the value is not scaled.
        {"0.0%;; ", 12.34, "12,3%"},
        {"0.0%;; ", 0.0, " "},
        {"0 %;; ", 20.0, "20 %"},
        {"0.00%;; ", 0.125, "0,13%"},
        // Without '.', ',' only switches grouping on.
        {"0,##;; ", 1234.5, "1 235"},
        {"#,##0", -999.5, "-1 000"},
        {"#,##0", 1234567.0, "1 234 567"},
        {"000,000", 5.0, "000 005"},
        // Zero and negative sections of their own.
        {"0;;0", 0.0, "0"},
        {"0.00;;0.00", 0.0, "0,00"},
        {"0.00;(0.00);'nula'", -5.0, "(5,00)"},
        {"0.00;(0.00);'nula'", 0.0, "nula"},
        {"0.00;(0.00);'nula'", 5.0, "5,00"},
        {"0.00;;", -5.0, "-5,00"},
        // Literals, quoted or not, stay where they stand; a quoted ';' does not split.
        {"\"Kč\" #,##0.00", 5.0, "Kč 5,00"},
        {"#,##0.00 'Sk;EUR'", 5.0, "5,00 Sk;EUR"},
        {"00-00", 5.0, "00-05"},
        {"00-00", 123456.0, "1234-56"},
        // Scientific.
        {"0.00E+00", 12345.0, "1,23E+04"},
        {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00E+00", 0.0, "0,00E+00"},
        {"0.0E+0", -1500.0, "-1,5E+3"},
        {"0.###e-0", 1500.0, "1,5e3"},
        {"0.###e-0", 0.0015, "1,5e-3"},
        // Beyond 18 integer digits and empty first sections: the general format.
        {"#,##0.00", 1e20, "1E20"},
        {";;", 2.5, "2,5"},
    };
    for (const FloatCase& k : cases) {
        const QString got = formatFloat(QString::fromUtf8(k.mask), k.value, u',', u' ');
        EXPECT_EQ(got, QString::fromUtf8(k.expected)) << k.mask << " / " << k.value;
    }
}

TEST(FormatFloat, SeparatorsAndSpecialValues)
{
    EXPECT_EQ(formatFloat(u"#,##0.00", 1234.5), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(formatFloat(u"#,##0.00", 1234.5, u'.', u','), QStringLiteral("1,234.50"));
    EXPECT_EQ(formatFloat(u"#,##0.00", 1234.5, u',', QChar()), QStringLiteral("1234,50"));
    EXPECT_EQ(formatFloat(u"0.00", std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(formatFloat(u"0.00", -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    EXPECT_EQ(formatFloat(u"0.00;(0.00)", -0.0), QStringLiteral("0,00"));
}

TEST(FormatFloat, EmptyMaskIsTheShortestText)
{
    const FloatCase cases[] = {
        {"", 1234.5, "1234,5"},
        {"", -2.0, "-2"},
        {"", 0.0, "0"},
        {"", 0.1, "0,1"},
        {"", 1.0 / 3.0, "0,333333333333333"},
        {"", 0.0001, "0,0001"},
        {"", 0.00001, "1E-5"},
        {"", 1.5e-7, "1,5E-7"},
        {"", 123456789012345.0, "123456789012345"},
        {"", 1e15, "1E15"},
        {"", 1e20, "1E20"},
        {"", 0.1 + 0.2, "0,3"},
    };
    for (const FloatCase& k : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(k.mask), k.value), QString::fromUtf8(k.expected))
            << k.value;
    EXPECT_EQ(floatToStr(2.5, u'.'), QStringLiteral("2.5"));
}

TEST(FormatDateTime, DateMasks)
{
    const QDate tue(2024, 3, 5);
    struct Case { const char* mask; const char* expected; };
    const Case cases[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"d.m.yy", "5.3.24"},
        {"dd/mm/yyyy", "05.03.2024"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"yyyymmdd", "20240305"},
        {"ddmmyy", "050324"},
        {"ddd dddd", "ut utorok"},
        {"mmm mmmm", "mar marec"},
        {"ddddd", "05.03.2024"},
        {"dddddd", "5. marec 2024"},
        {"", "05.03.2024"},
        {"'dňa' d. \"mm\" mm", "dňa 5. mm 03"},
        {"dd.mm.rrrr", "05.03.rrrr"},   // not a mask letter: copied
        {"hh:mm", "00:00"},             // mm after h is minutes
    };
    for (const Case& k : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(k.mask), tue), QString::fromUtf8(k.expected))
            << k.mask;
    EXPECT_EQ(formatDateTime(u"dd/mm/yyyy", tue, u'-'), QStringLiteral("05-03-2024"));
    EXPECT_EQ(formatDateTime(u"dd.mm.yyyy", QDate()), QString());
    EXPECT_EQ(formatDateTime(u"mmmm dddd", QDate(2023, 12, 31)), QStringLiteral("december nedeľa"));
}

TEST(FormatDateTime, TimeParts)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(13, 7, 9, 45));
    EXPECT_EQ(formatDateTime(u"hh:mm", t), QStringLiteral("13:07"));
    EXPECT_EQ(formatDateTime(u"h:n:s.zzz", t), QStringLiteral("13:7:9.045"));
    EXPECT_EQ(formatDateTime(u"c", t), QStringLiteral("05.03.2024 13:07:09"));
    EXPECT_EQ(formatDateTime(u"dd.mm.yyyy hh:nn", t), QStringLiteral("05.03.2024 13:07"));
}
