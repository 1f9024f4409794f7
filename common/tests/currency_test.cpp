#include "common/currency.h"

#include <gtest/gtest.h>

#include <stdexcept>

using common::Currency;

TEST(Currency, FromDoubleRoundsToNearestTenThousandthTiesToEven)
{
    EXPECT_EQ(Currency::FromDouble(1.2345).raw(), 12345);
    EXPECT_EQ(Currency::FromDouble(4.3500000000000005).raw(), 43500);
    EXPECT_EQ(Currency::FromDouble(0.00005L).raw(), 0);   // tie goes to even
    EXPECT_EQ(Currency::FromDouble(0.00015L).raw(), 2);
    EXPECT_EQ(Currency::FromDouble(-1.23456).raw(), -12346);
    EXPECT_THROW(Currency::FromDouble(1e16), std::overflow_error);
}

TEST(Currency, ArithmeticExactAndRounded)
{
    const Currency a = Currency::fromRaw(15000);   // 1.5
    const Currency b = Currency::fromRaw(3);       // 0.0003
    EXPECT_EQ((a + b).raw(), 15003);
    EXPECT_EQ((a * b).raw(), 4);                   // 0.00045 -> 0.0004 (even)
    EXPECT_EQ((a / Currency::FromInteger(4)).raw(), 3750);
    EXPECT_THROW(a / Currency(), std::domain_error);
    EXPECT_THROW(Currency::fromRaw(std::numeric_limits<qint64>::max()) + b, std::overflow_error);
}

TEST(Currency, TextBothWays)
{
    EXPECT_EQ(Currency::fromRaw(125000).toString(), QStringLiteral("12,5"));
    EXPECT_EQ(Currency::fromRaw(-30000).toString(), QStringLiteral("-3"));
    EXPECT_EQ(Currency::fromRaw(1).toString(u'.'), QStringLiteral("0.0001"));

    struct Case { const char* text; qint64 raw; };
    const Case good[] = {{"12,5", 125000}, {" -0,00005 ", 0}, {"0,00015", 2}, {"+1e2", 1000000},
                         {"1,5E-4", 2}, {",5", 5000}, {"922337203685477,5807", std::numeric_limits<qint64>::max()}};
    for (const Case& c : good) {
        const auto v = Currency::fromString(QString::fromUtf8(c.text));
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    for (const char* bad : {"", "-", "1.000,5", "1,2,3", "12a", "e5", "922337203685477,5808", "1e30"})
        EXPECT_FALSE(Currency::fromString(QString::fromUtf8(bad))) << bad;
}
