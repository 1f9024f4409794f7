#include "common/currency.h"
#include "common/currency6.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using common::Currency;
using common::Currency6;

TEST(Currency6, UnassignedReadsAsZero)
{
    Currency6 c;
    EXPECT_EQ(c, Currency6::FromInteger(0));
    EXPECT_EQ(c.ToDouble(), 0.0);
}

TEST(Currency6, ConversionsInto)
{
    EXPECT_EQ(Currency6::FromInteger(5000).raw(), 5000000000LL);
    EXPECT_EQ(Currency6::FromInteger(-2147483647 - 1).raw(), -2147483648000000LL);
    EXPECT_EQ(Currency6::FromCurrency(Currency::fromRaw(12345)).raw(), 1234500);

    struct Case { double in; qint64 out; };
    const Case cases[] = {
        {0.0000005, 1}, {-0.0000005, -1},          // halves away from zero
        {0.0000015, 2}, {0.0000025, 3},            // inexact doubles still round as written
        {-0.0000025, -3}, {0.0000004, 0},
        {1.234567, 1234567}, {123456.7891235, 123456789124},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency6::FromDouble(c.in).raw(), c.out) << c.in;
}

TEST(Currency6, ExactSumsAndComparisons)
{
    const Currency6 a = Currency6::FromDouble(0.1);
    const Currency6 b = Currency6::FromDouble(0.2);
    EXPECT_EQ(a + b, Currency6::FromDouble(0.3));
    EXPECT_EQ((a + b).raw(), 300000);
    EXPECT_EQ((b - a).raw(), 100000);
    EXPECT_EQ((-a).raw(), -100000);
    EXPECT_LT(a, b);
    EXPECT_GE(b, a);
    EXPECT_NE(a, b);
}

TEST(Currency6, MixedOperationsAreFloatingAndRoundOnStore)
{
    const Currency6 price = Currency6::FromDouble(1.333333);
    long double sum = price + 0.0000004;
    EXPECT_EQ(sum, 0.0000004 + price);
    EXPECT_EQ(Currency6::FromDouble(double(sum)), price);
    EXPECT_EQ(Currency6::FromDouble(double(price + 0.0000006)).raw(), 1333334);

    const Currency6 qty = Currency6::FromInteger(3);
    EXPECT_EQ(Currency6::FromDouble(double(price * qty)).raw(), 3999999);
    EXPECT_EQ(price * 3.0L, 3.0L * price);
    EXPECT_DOUBLE_EQ(double(qty / Currency6::FromInteger(2)), 1.5);
    EXPECT_DOUBLE_EQ(double(qty - 1.0L), 2.0);
    EXPECT_DOUBLE_EQ(double(1.0L - qty), -2.0);
    EXPECT_DOUBLE_EQ(double(6.0L / qty), 2.0);
}

TEST(Currency6, OverflowAndZeroDivideRaiseAndLeaveTargetUntouched)
{
    const Currency6 max = Currency6::fromRaw(std::numeric_limits<qint64>::max());
    const Currency6 min = Currency6::fromRaw(std::numeric_limits<qint64>::min());
    Currency6 target = Currency6::FromInteger(7);
    EXPECT_THROW(target = max + Currency6::fromRaw(1), std::overflow_error);
    EXPECT_EQ(target, Currency6::FromInteger(7));
    EXPECT_THROW(target += max, std::overflow_error);
    EXPECT_EQ(target, Currency6::FromInteger(7));
    EXPECT_THROW(-min, std::overflow_error);
    EXPECT_THROW(min - Currency6::fromRaw(1), std::overflow_error);
    EXPECT_THROW(Currency6::FromCurrency(Currency::fromRaw(std::numeric_limits<qint64>::max() / 10)),
                 std::overflow_error);
    EXPECT_THROW(Currency6::FromDouble(1e20), std::overflow_error);
    EXPECT_THROW((void)(target / Currency6()), std::domain_error);
    EXPECT_THROW((void)(target / 0.0L), std::domain_error);
}
