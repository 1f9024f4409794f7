#pragma once
// Date parts, dates from typed parts and patterns, and period bounds. The user's short date
// format is day.month.year with "." as the separator.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace core {

int YearOfDate(const QDate& date);
int MonthOfDate(const QDate& date);
int DayOfDate(const QDate& date);
int HourOfTime(const QTime& time);
int MinuteOfTime(const QTime& time);
int SecondOfTime(const QTime& time);

// A year below 100 counts as 20xx up to 30 and 19xx above. Texts that are no numbers raise
// EConvertError; parts that make no valid date give the default.
QDate DateFromParts(const QString& year, const QString& month, const QString& day, const QDate& def);
QTime TimeFromParts(const QString& hour, const QString& minute, const QString& second, const QTime& def);

QDateTime TextToDateTimeDef(const QString& text, const QDateTime& def);

// Pattern of D, M and Y letters with an optional separator ("DD.MM.YYYY", "YYYYMMDD");
// without those letters the user's short date format. twoDigitYearWindow is the system's
// window (0 = none).
bool TryTextToDateFmt(const QString& text, const QString& pattern, QDate& out, int twoDigitYearWindow = 50,
                      const QDate& today = QDate::currentDate());
QDate TextToDateFmt(const QString& text, const QString& pattern);       // EConvertError when none
QDate TextToDateFmtDef(const QString& text, const QString& pattern, const QDate& def);
QDate XmlDateToDate(const QString& xmlDateTime);

// Month 1-12 wins over quarter 1-4, which wins over the whole year; year 0 gives the
// working date twice. Bounds outside the calendar become today.
void PeriodBounds(int month, int quarter, int year, QDate& from, QDate& to, const QDate& workingDate,
                  const QDate& today = QDate::currentDate());

bool IsBlankDateText(const QString& text);
bool IsValidDateText(const QString& text);

}  // namespace core
