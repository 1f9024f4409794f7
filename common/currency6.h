#pragma once
// Six-decimal amount for unit prices, quantities and stock values: a signed 64-bit count of
// millionths. Sums, differences and comparisons are exact; everything else is computed in
// 80-bit floating point and comes back through FromDouble, so a chain such as
// price * quantity is rounded to six decimals once, when it is stored.

#include "common/currency.h"

#include <QtGlobal>

namespace common {

// Decimals of the type, used by callers as a rounding argument.
inline constexpr int Currency6Decimals = 6;

class Currency6 {
public:
    static constexpr qint64 Scale = 1000000;

    // A value never assigned reads as zero; the member initialiser does what the old
    // "initialised" marker did.
    constexpr Currency6() = default;

    static constexpr Currency6 fromRaw(qint64 millionths) { Currency6 c; c.FIntValue = millionths; return c; }
    static constexpr Currency6 FromInteger(qint32 n) { return fromRaw(qint64(n) * Scale); }
    static Currency6 FromCurrency(Currency c);   // raises std::overflow_error beyond the range
    // round(x * 1 000 000) by the decimal rounding with its tolerance, so 0.0000005 is one
    // millionth and a decimal a double cannot hold rounds as written.
    static Currency6 FromDouble(double x);

    constexpr qint64 raw() const { return FIntValue; }
    long double ToExtended() const { return static_cast<long double>(FIntValue) / Scale; }
    double ToDouble() const { return double(ToExtended()); }

    Currency6 operator+() const { return *this; }
    Currency6 operator-() const;                 // raises std::overflow_error for the smallest value
    Currency6& operator+=(Currency6 o);          // overflow-checked
    Currency6& operator-=(Currency6 o);          // overflow-checked

    friend Currency6 operator+(Currency6 a, Currency6 b) { a += b; return a; }
    friend Currency6 operator-(Currency6 a, Currency6 b) { a -= b; return a; }

    // Mixed and multiplicative operations give an extended floating value.
    friend long double operator+(Currency6 a, long double x) { return x + a.ToExtended(); }
    friend long double operator+(long double x, Currency6 a) { return x + a.ToExtended(); }
    friend long double operator-(Currency6 a, long double x) { return a.ToExtended() - x; }
    friend long double operator-(long double x, Currency6 a) { return x - a.ToExtended(); }
    friend long double operator*(Currency6 a, Currency6 b) { return a.ToExtended() * b.ToExtended(); }
    friend long double operator*(Currency6 a, long double x) { return x * a.ToExtended(); }
    friend long double operator*(long double x, Currency6 a) { return x * a.ToExtended(); }
    // Quotients raise std::domain_error for a zero divisor, as the FPU's zero-divide did.
    friend long double operator/(Currency6 a, Currency6 b);
    friend long double operator/(Currency6 a, long double x);
    friend long double operator/(long double x, Currency6 a);

    friend constexpr bool operator==(Currency6 a, Currency6 b) { return a.FIntValue == b.FIntValue; }
    friend constexpr auto operator<=>(Currency6 a, Currency6 b) { return a.FIntValue <=> b.FIntValue; }

private:
    qint64 FIntValue = 0;
};

}  // namespace common
