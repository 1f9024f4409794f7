#include "common/currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace common {

namespace {

[[noreturn]] void raiseOverflow() { throw std::overflow_error("Pretečenie celého čísla"); }

// Nearest integer, ties to even, refusing what a 64-bit count cannot hold.
qint64 storeRounded(long double scaled)
{
    if (!std::isfinite(scaled))
        raiseOverflow();
    const long double r = std::nearbyint(scaled);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L)
        raiseOverflow();
    return static_cast<qint64>(r);
}

}  // namespace

Currency Currency::FromInteger(qint64 n)
{
    qint64 r;
    if (__builtin_mul_overflow(n, Scale, &r))
        raiseOverflow();
    return fromRaw(r);
}

Currency Currency::FromDouble(long double x)
{
    return fromRaw(storeRounded(x * Scale));
}

Currency Currency::operator-() const
{
    if (value_ == std::numeric_limits<qint64>::min())
        raiseOverflow();
    return fromRaw(-value_);
}

Currency& Currency::operator+=(Currency o)
{
    qint64 r;
    if (__builtin_add_overflow(value_, o.value_, &r))
        raiseOverflow();  // the target keeps its value
    value_ = r;
    return *this;
}

Currency& Currency::operator-=(Currency o)
{
    qint64 r;
    if (__builtin_sub_overflow(value_, o.value_, &r))
        raiseOverflow();  // the target keeps its value
    value_ = r;
    return *this;
}

Currency operator*(Currency a, Currency b)
{
    return Currency::fromRaw(storeRounded(static_cast<long double>(a.value_) * b.value_ / Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
    if (b.value_ == 0)
        throw std::domain_error("Delenie nulou");
    return Currency::fromRaw(storeRounded(static_cast<long double>(a.value_) / b.value_ * Currency::Scale));
}

QString Currency::toString(QChar decimalSeparator) const
{
    const bool negative = value_ < 0;
    // Through unsigned so the smallest value has a magnitude too.
    const quint64 magnitude = negative ? quint64(0) - quint64(value_) : quint64(value_);
    QString text = QString::number(magnitude / Scale);
    quint64 frac = magnitude % Scale;
    if (frac != 0) {
        QString digits = QString::number(frac).rightJustified(Decimals, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += decimalSeparator + digits;
    }
    return negative ? u'-' + text : text;
}

std::optional<Currency> Currency::fromString(QStringView text, QChar decimalSeparator)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    QString digits;          // significant digits, integer and fraction together
    int exponent = 0;        // value = digits * 10^exponent
    bool anyDigit = false;
    bool seenSeparator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            if (!(digits.isEmpty() && c == u'0'))
                digits += c;
            if (seenSeparator)
                --exponent;
        } else if (c == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            expNegative = t[i++] == u'-';
        const qsizetype start = i;
        int e = 0;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            e = qMin(e * 10 + t[i].digitValue(), 100000);
            ++i;
        }
        if (i == start)
            return std::nullopt;
        exponent += expNegative ? -e : e;
    }
    if (i != t.size())
        return std::nullopt;
    if (digits.isEmpty())
        return fromRaw(0);

    // Scale to ten-thousandths exactly; dropped digits round half to even.
    const int shift = exponent + Decimals;
    QString kept = digits;
    bool roundUp = false;
    if (shift >= 0) {
        if (digits.size() + shift > 19)
            return std::nullopt;
        kept += QString(shift, u'0');
    } else {
        const qsizetype keepLen = digits.size() + shift;
        const QString dropped = keepLen > 0 ? digits.mid(keepLen) : QString(-keepLen, u'0') + digits;
        kept = keepLen > 0 ? digits.left(keepLen) : QString();
        const int first = dropped[0].digitValue();
        bool rest = false;
        for (qsizetype k = 1; k < dropped.size(); ++k)
            rest = rest || dropped[k] != u'0';
        const bool lastOdd = !kept.isEmpty() && (kept.back().digitValue() % 2) == 1;
        roundUp = first > 5 || (first == 5 && (rest || lastOdd));
        if (kept.size() > 19)
            return std::nullopt;
    }
    bool ok = true;
    quint64 magnitude = kept.isEmpty() ? 0 : kept.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (roundUp)
        ++magnitude;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    if (magnitude > limit)
        return std::nullopt;
    return fromRaw(negative ? qint64(quint64(0) - magnitude) : qint64(magnitude));
}

}  // namespace common
