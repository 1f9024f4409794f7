#pragma once
// Date and time helpers shared by the agendas: safe date building, year boundaries, month
// steps that keep the day where the target month has it, date templates such as
// "Zoznam_<yyyymmdd>", "HH:MM" texts of the logbook and the version text of the data.

#include <QDate>
#include <QString>

namespace ui {
class IUserDialogs;
}

namespace core {

// False (date untouched) for year 0 or above 9999, a month outside 1-12 or a day the
// month does not have.
bool TryMakeDate(int year, int month, int day, QDate& date);
int YearOf(const QDate& date);
QDate FirstDayOfYear(const QDate& date);
QDate StartOfYear(const QDate& date);
QDate LastDayOfYear(const QDate& date);
int DayOfYearNumber(const QDate& date);
QDate AddDaysToDate(int days, const QDate& date);
// 31 January + 1 month is the last day of February; a negative count steps back alike.
QDate AddMonths(int count, const QDate& date);
// "d.m.yyyy", "d.m.yy" (years 00-49 are 2000-2049) or "d.m." of the date's current year.
QDate StrToDateDef(const QString& text, const QDate& defaultDate);

// Characters outside <> copied, each <pattern> replaced by the date in that mask. False
// (text holds what was built so far) for an unmatched bracket, an empty pattern or a
// pattern that formats to nothing.
bool ExpandDateTemplate(const QString& dateTemplate, QString& text, const QDate& date);

// True when the text is no HH:MM time; unless silent, says so (dialogs may then not be null).
bool IsBadTimeText(const QString& text, bool silent, ui::IUserDialogs* dialogs);
// "07:59" -> "08:00", "23:59" -> "00:00".
QString NextMinuteText(const QString& time);
// "08:00" -> "07:59", "00:00" -> "".
QString PrevMinuteText(const QString& time);

// "1.44(1150)" or "1.44.1150": the build is returned and the text becomes "1.44".
// A part that is no integer raises EConvertError.
int ParseVersionText(QString& text);

}  // namespace core
