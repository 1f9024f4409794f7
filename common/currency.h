#pragma once
// Four-decimal money: a signed 64-bit count of ten-thousandths. Sums and comparisons are
// exact; products and quotients go through 80-bit floating point and are stored back by
// rounding to the nearest ten-thousandth with ties to even, as the FPU store did.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace common {

class Currency {
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths) { Currency c; c.value_ = tenThousandths; return c; }
    static Currency FromInteger(qint64 n);       // overflow-checked
    // Nearest ten-thousandth of x, ties to even; NaN, infinity or a value beyond the
    // range raises std::overflow_error rather than storing garbage.
    static Currency FromDouble(long double x);

    constexpr qint64 raw() const { return value_; }
    double ToDouble() const { return double(ToExtended()); }
    long double ToExtended() const { return static_cast<long double>(value_) / Scale; }
    bool isZero() const { return value_ == 0; }

    // Text with up to four decimals, trailing zeros dropped ("12,5", "-3", "0,0001").
    QString toString(QChar decimalSeparator = u',') const;
    // A plain number text: blanks around, a sign, digits with at most one decimal
    // separator, an optional exponent. Nothing when the text is no number or out of range.
    static std::optional<Currency> fromString(QStringView text, QChar decimalSeparator = u',');

    Currency operator+() const { return *this; }
    Currency operator-() const;                  // overflow-checked
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);

    friend Currency operator+(Currency a, Currency b) { a += b; return a; }
    friend Currency operator-(Currency a, Currency b) { a -= b; return a; }
    friend Currency operator*(Currency a, Currency b);      // rounded to four decimals
    friend Currency operator/(Currency a, Currency b);      // rounded; zero divisor raises std::domain_error

    friend long double operator+(Currency a, long double x) { return a.ToExtended() + x; }
    friend long double operator+(long double x, Currency a) { return x + a.ToExtended(); }
    friend long double operator-(Currency a, long double x) { return a.ToExtended() - x; }
    friend long double operator-(long double x, Currency a) { return x - a.ToExtended(); }
    friend long double operator*(Currency a, long double x) { return a.ToExtended() * x; }
    friend long double operator*(long double x, Currency a) { return x * a.ToExtended(); }
    friend long double operator/(Currency a, long double x) { return a.ToExtended() / x; }
    friend long double operator/(long double x, Currency a) { return x / a.ToExtended(); }

    friend constexpr bool operator==(Currency a, Currency b) { return a.value_ == b.value_; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.value_ <=> b.value_; }

private:
    qint64 value_ = 0;
};

}  // namespace common
