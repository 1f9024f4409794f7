#include "numberformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace common {

NumberFormat& NumberFormat::process()
{
    static NumberFormat formats;
    return formats;
}

namespace {

// Decimal digits of |value| rounded half away from zero to `decimals` places, using the
// value's 15 significant digits (so 1.005 gives 1.01 as a bookkeeper expects).
// Returns the integer digits and the fraction digits.
void roundedDigits(double value, int decimals, std::string& intPart, std::string& fracPart)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    std::string mantissa;
    mantissa += buf[0];
    mantissa.append(buf + 2, 14);
    const int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    // Digits as a plain decimal: the point sits after position exp10 + 1 of `mantissa`.
    int pointPos = exp10 + 1;
    std::string digits = mantissa;
    if (pointPos <= 0) {
        digits.insert(0, size_t(-pointPos) + 1, '0');
        pointPos = 1;
    }
    if (int(digits.size()) < pointPos + decimals + 1)
        digits.append(size_t(pointPos + decimals + 1 - int(digits.size())), '0');
    // Keep pointPos + decimals digits, rounding on the next one.
    const int keep = pointPos + decimals;
    const bool up = digits[size_t(keep)] >= '5';
    digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
            } else {
                ++digits[size_t(i)];
                break;
            }
        }
        if (i < 0) {
            digits.insert(0, 1, '1');
            ++pointPos;
        }
    }
    intPart = digits.substr(0, size_t(pointPos));
    fracPart = digits.substr(size_t(pointPos));
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

}  // namespace

QString NumberFormat::format(double value, TFormatChar kind, int decimals) const
{
    if (kind == fchMoney)
        decimals = currencyDecimals;
    decimals = qBound(0, decimals, 18);
    if (!std::isfinite(value))
        return QString::number(value);
    std::string intPart, fracPart;
    roundedDigits(value, decimals, intPart, fracPart);
    const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    QString out;
    if (value < 0 && !zero)
        out += u'-';
    if (kind == fchFixed) {
        out += QString::fromLatin1(intPart.data(), qsizetype(intPart.size()));
    } else {
        const int n = int(intPart.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                out += thousandSeparator;
            out += QChar(intPart[size_t(i)]);
        }
    }
    if (decimals > 0) {
        out += decimalSeparator;
        out += QString::fromLatin1(fracPart.data(), qsizetype(fracPart.size()));
    }
    if (kind == fchMoney)
        out += u' ' + currencyString;
    return out;
}

std::optional<double> NumberFormat::parse(QStringView text) const
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i].unicode() <= 0x20)
        ++i;
    while (end > i && text[end - 1].unicode() <= 0x20)
        --end;
    std::string s;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            s += '-';
        ++i;
    }
    int digits = 0;
    bool sep = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            s += char(c.unicode());
            ++digits;
        } else if (c == decimalSeparator && !sep) {
            s += '.';
            sep = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        s += 'e';
        ++i;
        if (i < end && (text[i] == u'-' || text[i] == u'+'))
            s += char(text[i++].unicode());
        int expDigits = 0;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
            s += char(text[i].unicode());
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

}  // namespace common
