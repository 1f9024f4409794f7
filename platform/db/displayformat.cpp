#include "db/displayformat.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace db {

namespace {

constexpr int kPrecision = 15;   // significant digits a double carries reliably

// |value| = 0.d1d2d3... x 10^exponent; digits without trailing zeros, empty for zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
    bool isZero() const { return digits.empty(); }
};

// The value to at most `precision` significant digits and `decimals` decimals, rounded half
// away from zero. The first step to 15 digits turns 2.345 (stored as 2.34499999...) back
// into the decimal the user typed, so that it then rounds to 2.35 as expected.
DecimalDigits toDecimal(double value, int precision, int decimals)
{
    DecimalDigits r;
    r.negative = std::signbit(value) && value != 0.0;
    const double a = std::fabs(value);
    if (a == 0.0)
        return r;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", kPrecision - 1, a);
    std::string ds(1, buf[0]);
    ds.append(buf + 2, kPrecision - 1);
    int exponent = std::atoi(std::strchr(buf, 'e') + 1) + 1;

    const int keep = std::min({precision, kPrecision, exponent + std::min(decimals, 9999)});
    if (keep < 0)
        return r;
    if (keep < int(ds.size())) {
        const bool up = ds[size_t(keep)] >= '5';
        ds.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && ds[size_t(i)] == '9')
                ds[size_t(i--)] = '0';
            if (i < 0) {
                ds.insert(ds.begin(), '1');
                ++exponent;
            } else {
                ++ds[size_t(i)];
            }
        }
    }
    while (!ds.empty() && ds.back() == '0')
        ds.pop_back();
    if (ds.empty())
        return r;
    r.digits = std::move(ds);
    r.exponent = exponent;
    return r;
}

// Index just past a quoted run starting at i (the quote itself); an unclosed quote runs to the end.
qsizetype skipQuoted(QStringView s, qsizetype i)
{
    const QChar q = s[i];
    ++i;
    while (i < s.size() && s[i] != q)
        ++i;
    return i < s.size() ? i + 1 : i;
}

std::vector<QStringView> splitSections(QStringView mask)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < mask.size() && sections.size() < 2) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            i = skipQuoted(mask, i);
        } else if (c == u';') {
            sections.push_back(mask.mid(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    // The third section ends at the next unquoted ';' (a fourth is ignored).
    i = start;
    while (i < mask.size() && mask[i] != u';')
        i = (mask[i] == u'"' || mask[i] == u'\'') ? skipQuoted(mask, i) : i + 1;
    sections.push_back(mask.mid(start, i - start));
    return sections;
}

bool isExponentAt(QStringView s, qsizetype i)
{
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size()
        && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// What a section asks for, counted in digit placeholders.
struct SectionLayout {
    int digitCount = 0;      // '0' and '#' (exponent digits excluded)
    int decimalIndex = -1;   // placeholders before the decimal point
    int requiredInt = 0;     // integer digits always written
    int lastDigit = 0;       // minus the decimals always written
    bool thousands = false;
    bool scientific = false;
};

SectionLayout scanSection(QStringView s)
{
    SectionLayout l;
    int firstZero = -1;
    int lastZero = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            i = skipQuoted(s, i);
            continue;
        }
        if (c == u'#') {
            ++l.digitCount;
        } else if (c == u'0') {
            if (firstZero < 0)
                firstZero = l.digitCount;
            lastZero = ++l.digitCount;
        } else if (c == u'.') {
            if (l.decimalIndex < 0)
                l.decimalIndex = l.digitCount;
        } else if (c == u',') {
            l.thousands = true;
        } else if (!l.scientific && isExponentAt(s, i)) {
            l.scientific = true;
            i += 2;
            while (i < s.size() && s[i] == u'0')
                ++i;
            continue;
        }
        ++i;
    }
    if (l.decimalIndex < 0)
        l.decimalIndex = l.digitCount;
    l.lastDigit = std::min(0, l.decimalIndex - lastZero);
    l.requiredInt = firstZero < 0 ? 0 : std::max(0, l.decimalIndex - firstZero);
    return l;
}

// Lays the digits over the placeholders of one section. digitPlace counts down the
// positions: >0 integer digits still to come, 0 the first decimal, negative further decimals.
class SectionWriter {
public:
    SectionWriter(const SectionLayout& l, const DecimalDigits& d, QChar decimalSep, QChar thousandSep)
        : l_(l), d_(d), decimalSep_(decimalSep), thousandSep_(thousandSep)
    {
        if (l.scientific) {
            digitPlace_ = l.decimalIndex;
        } else {
            digitDelta_ = d.exponent - l.decimalIndex;
            digitPlace_ = digitDelta_ > 0 ? d.exponent : l.decimalIndex;
        }
    }

    void placeholder()
    {
        if (digitDelta_ < 0) {
            // Left of the value's first digit: a zero where the mask requires one.
            ++digitDelta_;
            if (digitPlace_ <= l_.requiredInt)
                write(u'0');
            else
                --digitPlace_;
        } else {
            // More integer digits than placeholders: all the extra ones go at the first.
            for (; digitDelta_ > 0; --digitDelta_)
                next();
            next();
        }
    }

    void exponent(QChar letter, QChar signMode, int minDigits)
    {
        int e = d_.isZero() ? 0 : d_.exponent - l_.decimalIndex;
        out += letter;
        if (e < 0) {
            out += u'-';
            e = -e;
        } else if (signMode == u'+') {
            out += u'+';
        }
        QString digits = QString::number(e);
        if (digits.size() < minDigits)
            out += QString(minDigits - digits.size(), u'0');
        out += digits;
    }

    QString out;

private:
    void next()
    {
        if (used_ < d_.digits.size())
            write(QChar(QLatin1Char(d_.digits[used_++])));
        else if (digitPlace_ <= l_.lastDigit)
            --digitPlace_;   // optional trailing decimal: nothing
        else
            write(u'0');
    }

    void write(QChar digit)
    {
        if (digitPlace_ == 0)
            out += decimalSep_;
        out += digit;
        --digitPlace_;
        if (l_.thousands && !thousandSep_.isNull() && digitPlace_ > 1 && digitPlace_ % 3 == 0)
            out += thousandSep_;
    }

    const SectionLayout& l_;
    const DecimalDigits& d_;
    QChar decimalSep_;
    QChar thousandSep_;
    int digitPlace_ = 0;
    int digitDelta_ = 0;
    size_t used_ = 0;
};

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---- dates ----

// Names as the Slovak Windows locale gives them.
constexpr const char16_t* kShortMonths[12] = {u"jan", u"feb", u"mar", u"apr", u"máj", u"jún",
                                              u"júl", u"aug", u"sep", u"okt", u"nov", u"dec"};
constexpr const char16_t* kLongMonths[12] = {u"január", u"február", u"marec", u"apríl",
                                             u"máj", u"jún", u"júl", u"august",
                                             u"september", u"október", u"november", u"december"};
// Sunday first, as QDate::dayOfWeek() % 7 indexes them.
constexpr const char16_t* kShortDays[7] = {u"ne", u"po", u"ut", u"st", u"št", u"pi", u"so"};
constexpr const char16_t* kLongDays[7] = {u"nedeľa", u"pondelok", u"utorok", u"streda",
                                          u"štvrtok", u"piatok", u"sobota"};

constexpr QStringView kShortDateFormat = u"dd/mm/yyyy";
constexpr QStringView kLongDateFormat = u"d. mmmm yyyy";
constexpr QStringView kShortTimeFormat = u"h:nn";
constexpr QStringView kLongTimeFormat = u"h:nn:ss";

void appendNumber(QString& out, int n, int width)
{
    const QString s = QString::number(n);
    if (s.size() < width)
        out += QString(width - s.size(), u'0');
    out += s;
}

void appendDateTime(QString& out, QStringView mask, const QDate& date, const QTime& time,
                    QChar dateSep, QChar timeSep, int depth)
{
    QChar lastToken;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = skipQuoted(mask, i);
            const qsizetype close = (end > i + 1 && mask[end - 1] == c) ? end - 1 : end;
            out += mask.mid(i + 1, close - i - 1);
            i = end;
            continue;
        }
        QChar token = c.toUpper();
        const bool letter = token >= u'A' && token <= u'Z';
        qsizetype count = 1;
        if (letter) {
            while (i + count < mask.size() && mask[i + count].toUpper() == token)
                ++count;
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        const bool nested = depth < 2;
        switch (token.unicode()) {
        case u'Y':
            if (count <= 2)
                appendNumber(out, date.year() % 100, 2);
            else
                appendNumber(out, date.year(), 4);
            break;
        case u'M':
            if (count == 1)
                appendNumber(out, date.month(), 1);
            else if (count == 2)
                appendNumber(out, date.month(), 2);
            else
                out += QStringView(count == 3 ? kShortMonths[date.month() - 1]
                                              : kLongMonths[date.month() - 1]);
            break;
        case u'D':
            if (count <= 2)
                appendNumber(out, date.day(), int(count));
            else if (count == 3)
                out += QStringView(kShortDays[date.dayOfWeek() % 7]);
            else if (count == 4)
                out += QStringView(kLongDays[date.dayOfWeek() % 7]);
            else if (nested)
                appendDateTime(out, count == 5 ? kShortDateFormat : kLongDateFormat, date, time, dateSep,
                               timeSep, depth + 1);
            break;
        case u'H':
            appendNumber(out, time.hour(), count >= 2 ? 2 : 1);
            break;
        case u'N':
            appendNumber(out, time.minute(), count >= 2 ? 2 : 1);
            break;
        case u'S':
            appendNumber(out, time.second(), count >= 2 ? 2 : 1);
            break;
        case u'Z':
            appendNumber(out, time.msec(), count >= 3 ? 3 : 1);
            break;
        case u'T':
            if (nested)
                appendDateTime(out, count == 1 ? kShortTimeFormat : kLongTimeFormat, date, time, dateSep,
                               timeSep, depth + 1);
            break;
        case u'C':
            if (nested) {
                appendDateTime(out, kShortDateFormat, date, time, dateSep, timeSep, depth + 1);
                if (time != QTime(0, 0)) {
                    out += u' ';
                    appendDateTime(out, kLongTimeFormat, date, time, dateSep, timeSep, depth + 1);
                }
            }
            break;
        case u'/':
            if (!dateSep.isNull())
                out += dateSep;
            break;
        case u':':
            if (!timeSep.isNull())
                out += timeSep;
            break;
        default:
            out += mask.mid(i, count);
            break;
        }
        i += count;
    }
}

}  // namespace

QString floatToStr(double value, QChar decimalSep)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const DecimalDigits d = toDecimal(value, kPrecision, 9999);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += u'-';
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    if (d.exponent > kPrecision || d.exponent < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSep;
            out += QStringView(digits).mid(1);
        }
        out += u'E';
        out += QString::number(d.exponent - 1);
    } else if (d.exponent <= 0) {
        out += u'0';
        out += decimalSep;
        out += QString(-d.exponent, u'0');
        out += digits;
    } else if (digits.size() <= d.exponent) {
        out += digits;
        out += QString(d.exponent - digits.size(), u'0');
    } else {
        out += QStringView(digits).left(d.exponent);
        out += decimalSep;
        out += QStringView(digits).mid(d.exponent);
    }
    return out;
}

QString formatFloat(QStringView mask, double value, QChar decimalSep, QChar thousandSep)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const std::vector<QStringView> sections = splitSections(mask);
    if (sections[0].isEmpty())
        return floatToStr(value, decimalSep);

    const DecimalDigits probe = toDecimal(value, kPrecision, 9999);
    size_t section = probe.isZero() ? 2 : probe.negative ? 1 : 0;
    if (section >= sections.size() || sections[section].isEmpty())
        section = 0;
    const QStringView fmt = sections[section];
    const SectionLayout layout = scanSection(fmt);

    const DecimalDigits d = layout.scientific
        ? toDecimal(value, std::max(1, layout.digitCount), 9999)
        : toDecimal(value, kPrecision, layout.digitCount - layout.decimalIndex);
    if (!layout.scientific && d.exponent > 18)
        return floatToStr(value, decimalSep);

    SectionWriter w(layout, d, decimalSep, thousandSep);
    // Only the first section gets a sign of its own; a value that rounds to zero shows none.
    if (section == 0 && d.negative && !d.isZero())
        w.out += u'-';
    bool exponentDone = false;
    qsizetype i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = skipQuoted(fmt, i);
            const qsizetype close = (end > i + 1 && fmt[end - 1] == c) ? end - 1 : end;
            w.out += fmt.mid(i + 1, close - i - 1);
            i = end;
        } else if (c == u'0' || c == u'#') {
            w.placeholder();
            ++i;
        } else if (c == u'.' || c == u',') {
            ++i;   // the decimal point and grouping come from the layout
        } else if (!exponentDone && layout.scientific && isExponentAt(fmt, i)) {
            const QChar sign = fmt[i + 1];
            i += 2;
            int zeros = 0;
            while (i < fmt.size() && fmt[i] == u'0')
                ++zeros, ++i;
            w.exponent(c, sign, std::min(zeros, 4));
            exponentDone = true;
        } else {
            w.out += c;
            ++i;
        }
    }
    return w.out;
}

QString formatDateTime(QStringView mask, const QDateTime& value, QChar dateSep, QChar timeSep)
{
    if (!value.date().isValid())
        return {};
    QString out;
    appendDateTime(out, mask.isEmpty() ? QStringView(u"c") : mask, value.date(), value.time(),
                   dateSep, timeSep, 0);
    return out;
}

QString formatDateTime(QStringView mask, const QDate& value, QChar dateSep)
{
    if (!value.isValid())
        return {};
    QString out;
    appendDateTime(out, mask.isEmpty() ? QStringView(u"c") : mask, value, QTime(0, 0), dateSep,
                   u':', 0);
    return out;
}

}  // namespace db
