#include "common/currency6.h"

#include "common/rounding.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace common {

namespace {

[[noreturn]] void raiseOverflow() { throw std::overflow_error("Pretečenie celého čísla"); }
[[noreturn]] void raiseZeroDivide() { throw std::domain_error("Delenie nulou"); }

}  // namespace

Currency6 Currency6::FromCurrency(Currency c)
{
    qint64 r;
    if (__builtin_mul_overflow(c.raw(), qint64(100), &r))
        raiseOverflow();
    return fromRaw(r);
}

Currency6 Currency6::FromDouble(double x)
{
    const double rounded = DecimalRound(x * double(Scale), 0);
    // Beyond 2^63 (or NaN) the count cannot hold the value; refuse rather than wrap.
    if (!(rounded < 9223372036854775808.0 && rounded >= -9223372036854775808.0))
        raiseOverflow();
    return fromRaw(static_cast<qint64>(rounded));
}

Currency6 Currency6::operator-() const
{
    if (FIntValue == std::numeric_limits<qint64>::min())
        raiseOverflow();
    return fromRaw(-FIntValue);
}

Currency6& Currency6::operator+=(Currency6 o)
{
    qint64 r;
    if (__builtin_add_overflow(FIntValue, o.FIntValue, &r))
        raiseOverflow();  // the target keeps its value
    FIntValue = r;
    return *this;
}

Currency6& Currency6::operator-=(Currency6 o)
{
    // Checked as well: a wrapped difference would be a silently wrong amount.
    qint64 r;
    if (__builtin_sub_overflow(FIntValue, o.FIntValue, &r))
        raiseOverflow();  // the target keeps its value
    FIntValue = r;
    return *this;
}

long double operator/(Currency6 a, Currency6 b)
{
    if (b.FIntValue == 0)
        raiseZeroDivide();
    return a.ToExtended() / b.ToExtended();
}

long double operator/(Currency6 a, long double x)
{
    if (x == 0)
        raiseZeroDivide();
    return a.ToExtended() / x;
}

long double operator/(long double x, Currency6 a)
{
    if (a.FIntValue == 0)
        raiseZeroDivide();
    return x / a.ToExtended();
}

}  // namespace common
