#include "ucteka/core/dateutils.h"

#include "db/displayformat.h"
#include "ucteka/core/econverterror.h"
#include "ui/iuserdialogs.h"

#include <QRegularExpression>

namespace core {

namespace {

int toInt(const QString& part, const QString& whole)
{
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' nie je platná verzia.").arg(whole));
    return v;
}

int digitAt(const QString& text, int i)
{
    return text.at(i).unicode() - u'0';
}

}  // namespace

bool TryMakeDate(int year, int month, int day, QDate& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const QDate d(year, month, 1);
    if (day > d.daysInMonth())
        return false;
    date = QDate(year, month, day);
    return true;
}

int YearOf(const QDate& date) { return date.year(); }
QDate FirstDayOfYear(const QDate& date) { return QDate(date.year(), 1, 1); }
QDate StartOfYear(const QDate& date) { return FirstDayOfYear(date); }
QDate LastDayOfYear(const QDate& date) { return QDate(date.year(), 12, 31); }
int DayOfYearNumber(const QDate& date) { return date.dayOfYear(); }
QDate AddDaysToDate(int days, const QDate& date) { return date.addDays(days); }

QDate AddMonths(int count, const QDate& date)
{
    return date.addMonths(count);   // clamps the day to the target month's length
}

QDate StrToDateDef(const QString& text, const QDate& defaultDate)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{2}|\\d{4})?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return defaultDate;
    int year = QDate::currentDate().year();
    if (m.hasCaptured(3)) {
        year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += year < 50 ? 2000 : 1900;
    }
    QDate date;
    return TryMakeDate(year, m.captured(2).toInt(), m.captured(1).toInt(), date) ? date : defaultDate;
}

bool ExpandDateTemplate(const QString& dateTemplate, QString& text, const QDate& date)
{
    text.clear();
    int open = -1;
    for (int i = 0; i < dateTemplate.size(); ++i) {
        const QChar c = dateTemplate.at(i);
        if (open < 0) {
            if (c == u'<')
                open = i;
            else if (c == u'>')
                return false;
            else
                text += c;
        } else if (c == u'>') {
            const QString pattern = dateTemplate.mid(open + 1, i - open - 1);
            if (pattern.isEmpty())
                return false;
            const QString part = db::formatDateTime(pattern, date);
            if (part.isEmpty())
                return false;
            text += part;
            open = -1;
        }
    }
    return open < 0;
}

bool IsBadTimeText(const QString& text, bool silent, ui::IUserDialogs* dialogs)
{
    bool valid = text.size() >= 5;
    if (valid) {
        const QChar h1 = text.at(0), h2 = text.at(1), m1 = text.at(3), m2 = text.at(4);
        const bool h2Digit = h2.isDigit() && h2.unicode() < 128;
        valid = ((h1 == u'0' || h1 == u'1') && h2Digit) || (h1 == u'2' && h2 >= u'0' && h2 <= u'3');
        valid = valid && m1 >= u'0' && m1 <= u'5' && m2 >= u'0' && m2 <= u'9';
    }
    if (!valid && !silent && dialogs)
        dialogs->MsgInfo(u'\'' + text + QStringLiteral("' ") + QStringLiteral("nie je platný čas"));
    return !valid;
}

QString NextMinuteText(const QString& time)
{
    if (time.size() < 5)
        return {};
    int hours = digitAt(time, 0) * 10 + digitAt(time, 1);
    int minutes = digitAt(time, 3) * 10 + digitAt(time, 4);
    if (minutes < 59) {
        ++minutes;
    } else {
        minutes = 0;
        hours = (hours + 1) % 24;
    }
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 2, 10, QChar(u'0'));
}

QString PrevMinuteText(const QString& time)
{
    if (time.size() < 5)
        return {};
    int hours = digitAt(time, 0) * 10 + digitAt(time, 1);
    int minutes = digitAt(time, 3) * 10 + digitAt(time, 4);
    if (minutes > 0) {
        --minutes;
    } else {
        if (hours == 0)
            return {};
        minutes = 59;
        --hours;
    }
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 2, 10, QChar(u'0'));
}

int ParseVersionText(QString& text)
{
    const QString whole = text;
    const int dot = int(text.indexOf(u'.'));
    if (dot < 0)
        throw EConvertError(QStringLiteral("'%1' nie je platná verzia.").arg(whole));
    const int major = toInt(text.left(dot), whole);
    int minor = 0;
    int build = 0;
    const int paren = int(text.indexOf(u'('));
    if (paren >= 0) {
        const int close = int(text.indexOf(u')', paren));
        minor = toInt(text.mid(dot + 1, paren - dot - 1), whole);
        build = toInt(text.mid(paren + 1, close < 0 ? -1 : close - paren - 1), whole);
    } else {
        minor = toInt(text.mid(dot + 1, 2), whole);
        build = toInt(text.mid(dot + 4), whole);   // a separator follows the minor number
    }
    text = QString::number(major) + u'.' + QString::number(minor).rightJustified(2, u'0');
    return build;
}

}  // namespace core
