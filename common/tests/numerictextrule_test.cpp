#include "common/numberformat.h"
#include "common/numerictextrule.h"

#include <gtest/gtest.h>

using common::NumberFormat;
using common::NumericTextRule;

namespace {

struct RuleCase {
    int maxLength;
    int maxDecim;
    const char* text;
    bool passes;
};

class NumericTextRuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NumericTextRuleCases, JudgesTheText)
{
    const RuleCase c = GetParam();
    NumericTextRule rule;
    rule.maxLength = c.maxLength;
    rule.maxDecim = c.maxDecim;
    EXPECT_EQ(rule.accepts(QString::fromUtf8(c.text)), c.passes) << '"' << c.text << "\" with (" << c.maxLength << ", " << c.maxDecim << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumericTextRuleCases,
    ::testing::Values(
        // Defaults: 8 digits before the separator, 2 after; the minus does not count.
        RuleCase{11, 2, "12345678,99", true}, RuleCase{11, 2, "-12345678,99", true},
        RuleCase{11, 2, "123456789", false}, RuleCase{11, 2, "1,999", false},
        RuleCase{11, 2, "1,2,3", false}, RuleCase{11, 2, ",5", true}, RuleCase{11, 2, "5,", true},
        RuleCase{11, 2, "-", true}, RuleCase{11, 2, "", true}, RuleCase{11, 2, "   ", true},
        RuleCase{11, 2, " 12,5 ", true}, RuleCase{11, 2, "--1", false}, RuleCase{11, 2, "1-", false},
        RuleCase{11, 2, "+1", false}, RuleCase{11, 2, "1E5", false}, RuleCase{11, 2, "1e5", false},
        RuleCase{11, 2, "1.5", false}, RuleCase{11, 2, "1 234", false}, RuleCase{11, 2, "1\u00A0234", false},
        RuleCase{11, 2, "١٢", false},   // digits of another script
        // No decimals: any separator fails, the whole length is digits.
        RuleCase{11, 0, "12345678901", true}, RuleCase{11, 0, "123456789012", false},
        RuleCase{11, 0, "1,", false}, RuleCase{11, 0, ",", false},
        RuleCase{6, 4, "1,2345", true}, RuleCase{6, 4, "12,5", false}, RuleCase{6, 4, "1,23456", false}));

TEST(NumberFormatTest, FormatsFixedGroupedAndMoney)
{
    const NumberFormat f;   // decimal comma, blank thousands separator
    EXPECT_EQ(f.format(1234.5, common::fchFixed, 2), "1234,50");
    EXPECT_EQ(f.format(1234.5, common::fchNumber, 2), "1 234,50");
    EXPECT_EQ(f.format(1234567.891, common::fchNumber, 2), "1 234 567,89");
    EXPECT_EQ(f.format(1234567.891, common::fchFixed, 2), "1234567,89");
    EXPECT_EQ(f.format(-1234567.891, common::fchNumber, 0), "-1 234 568");
    EXPECT_EQ(f.format(123456789, common::fchFixed, 2), "123456789,00");
    EXPECT_EQ(f.format(0, common::fchFixed, 2), "0,00");
    EXPECT_EQ(f.format(1.005, common::fchFixed, 2), "1,01");   // half away from zero on 15 digits
    EXPECT_EQ(f.format(-0.004, common::fchFixed, 2), "0,00");  // no "-0,00"
    EXPECT_EQ(f.format(999.995, common::fchNumber, 2), "1 000,00");
    EXPECT_EQ(f.format(0.000123, common::fchFixed, 4), "0,0001");
    EXPECT_EQ(f.format(1234.5, common::fchMoney, 0), "1 234,50 €");
}

TEST(NumberFormatTest, ParsesTypedTexts)
{
    const NumberFormat f;
    EXPECT_EQ(f.parse(u"1234,5"), 1234.5);
    EXPECT_EQ(f.parse(u",5"), 0.5);
    EXPECT_EQ(f.parse(u"-12,"), -12.0);
    EXPECT_EQ(f.parse(u" 7 "), 7.0);
    EXPECT_EQ(f.parse(u"1E3"), 1000.0);
    for (const char16_t* bad : {u"", u"-", u",", u"1.5", u"1 234", u"1,2,3", u"1E", u"abc"})
        EXPECT_FALSE(f.parse(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

}  // namespace
