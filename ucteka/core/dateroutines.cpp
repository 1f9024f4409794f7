#include "ucteka/core/dateroutines.h"

#include "ucteka/core/dateutils.h"
#include "ucteka/core/econverterror.h"

#include <QRegularExpression>

namespace core {

namespace {

const QDate kSerialZero(1899, 12, 30);
constexpr QChar kDateSeparator = u'.';

int toIntOrRaise(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' nie je platné celé číslo").arg(text));
    return n;
}

int windowYear(int year, int window, const QDate& today)
{
    if (year >= 100)
        return year;
    const int pivot = today.year() - window;
    int y = year + (pivot / 100) * 100;
    if (window > 0 && y < pivot)
        y += 100;
    return y;
}

// Reads up to three numbers separated by sep, in the order the pattern letters give
// ("DMY", "YMD" ...); a missing year is this year's, as the old date reader did.
bool scanDate(const QString& text, const QString& order, QChar sep, QDate& out, int window, const QDate& today)
{
    const QStringList parts = text.trimmed().split(sep);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int d = -1, m = -1, y = today.year();
    bool twoDigits = false;
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || p.isEmpty() || p.startsWith(u'+') || p.startsWith(u'-'))
            return false;
        switch (order[i].unicode()) {
        case 'D': d = n; break;
        case 'M': m = n; break;
        default: y = n; twoDigits = p.size() <= 2; break;
        }
    }
    if (d < 0 || m < 0)
        return false;
    if (twoDigits)
        y = windowYear(y, window, today);
    return TryMakeDate(y, m, d, out);
}

// Order of D, M and Y by their first appearance in the pattern.
QString letterOrder(const QString& upper)
{
    QString order;
    for (QChar c : upper)
        if ((c == u'D' || c == u'M' || c == u'Y') && !order.contains(c))
            order += c;
    return order;
}

bool userShortDate(const QString& text, QDate& out, int window, const QDate& today)
{
    return scanDate(text, QStringLiteral("DMY"), kDateSeparator, out, window, today);
}

}  // namespace

int YearOfDate(const QDate& date) { return date.year(); }
int MonthOfDate(const QDate& date) { return date.month(); }
int DayOfDate(const QDate& date) { return date.day(); }
int HourOfTime(const QTime& time) { return time.hour(); }
int MinuteOfTime(const QTime& time) { return time.minute(); }
int SecondOfTime(const QTime& time) { return time.second(); }

QDate DateFromParts(const QString& year, const QString& month, const QString& day, const QDate& def)
{
    int y = toIntOrRaise(year);
    const int m = toIntOrRaise(month);
    const int d = toIntOrRaise(day);
    if (y >= 0 && y < 100)
        y += y <= 30 ? 2000 : 1900;
    QDate date;
    return TryMakeDate(y, m, d, date) ? date : def;
}

QTime TimeFromParts(const QString& hour, const QString& minute, const QString& second, const QTime& def)
{
    const QTime time(toIntOrRaise(hour), toIntOrRaise(minute), toIntOrRaise(second));
    return time.isValid() ? time : def;
}

QDateTime TextToDateTimeDef(const QString& text, const QDateTime& def)
{
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(u' ');
    QDate date;
    if (!userShortDate(space < 0 ? t : t.left(space), date, 50, QDate::currentDate()))
        return def;
    if (space < 0)
        return QDateTime(date, QTime(0, 0));
    const QString timeText = t.mid(space + 1).trimmed();
    for (const char* f : {"H:mm:ss", "H:mm", "H:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(timeText, QString::fromLatin1(f));
        if (time.isValid())
            return QDateTime(date, time);
    }
    return def;
}

bool TryTextToDateFmt(const QString& text, const QString& pattern, QDate& out, int twoDigitYearWindow,
                      const QDate& today)
{
    const QString pat = pattern.trimmed();
    const QString upper = pat.toUpper();
    const int nd = int(upper.count(u'D')), nm = int(upper.count(u'M')), ny = int(upper.count(u'Y'));
    QChar sep;
    for (QChar c : upper)
        if (c != u'D' && c != u'M' && c != u'Y')
            sep = c;
    if (nd == 0 || nm == 0 || ny == 0)
        return userShortDate(text, out, twoDigitYearWindow, today);
    if (!sep.isNull())
        return scanDate(text, letterOrder(upper), sep, out, twoDigitYearWindow, today);

    const auto part = [&](QChar letter, int count) {
        bool ok = false;
        const int n = text.mid(upper.indexOf(letter), count).toInt(&ok);
        return ok ? n : 0;
    };
    const int d = part(u'D', nd), m = part(u'M', nm);
    int y = part(u'Y', ny);
    if (d == 0 || m == 0)
        return userShortDate(text, out, twoDigitYearWindow, today);
    if (y < 100)
        y = windowYear(y, twoDigitYearWindow, today);
    return TryMakeDate(y, m, d, out);
}

QDate TextToDateFmt(const QString& text, const QString& pattern)
{
    QDate date;
    if (!TryTextToDateFmt(text, pattern, date))
        throw EConvertError(QStringLiteral("'%1' nie je platný dátum").arg(text));
    return date;
}

QDate TextToDateFmtDef(const QString& text, const QString& pattern, const QDate& def)
{
    QDate date;
    return TryTextToDateFmt(text, pattern, date) ? date : def;
}

QDate XmlDateToDate(const QString& xmlDateTime)
{
    const qsizetype t = xmlDateTime.indexOf(u'T');
    return TextToDateFmt(t < 0 ? xmlDateTime : xmlDateTime.left(t), QStringLiteral("YYYY-MM-DD"));
}

void PeriodBounds(int month, int quarter, int year, QDate& from, QDate& to, const QDate& workingDate,
                  const QDate& today)
{
    if (year == 0) {
        from = to = workingDate;
    } else if (month >= 1 && month <= 12) {
        from = QDate(year, month, 1);
        to = from.addMonths(1).addDays(-1);
    } else if (quarter >= 1 && quarter <= 4) {
        from = QDate(year, (quarter - 1) * 3 + 1, 1);
        to = from.addMonths(3).addDays(-1);
    } else {
        from = QDate(year, 1, 1);
        to = QDate(year, 12, 31);
    }
    const auto sane = [&](const QDate& d) {
        const qint64 serial = d.isValid() ? kSerialZero.daysTo(d) : 0;
        return serial < 2 || serial > 1000000 ? today : d;
    };
    from = sane(from);
    to = sane(to);
}

bool IsBlankDateText(const QString& text)
{
    for (QChar c : text)
        if (c != u' ' && c != kDateSeparator)
            return false;
    return true;
}

bool IsValidDateText(const QString& text)
{
    const QDateTime dt = TextToDateTimeDef(text, QDateTime());
    if (!dt.isValid())
        return false;
    const qint64 days = kSerialZero.daysTo(dt.date());
    return days >= 0 && days <= 999999;
}

}  // namespace core
