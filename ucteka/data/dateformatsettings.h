#pragma once
// The run's date formats, chosen once from the locale's short date format when the main
// data module is created: the edit mask of date fields, the short format with full days,
// months and years, and its two-digit-year variant for narrow columns.

#include <QChar>
#include <QString>

namespace data {

struct DateFormatSettings {
    QString DateEditMask;
    QString ShortDateFormat;
    QString TwoDigitYearFormat;

    // previousTwoDigit is kept when the format has no four-letter year.
    static DateFormatSettings fromLocale(const QString& shortDateFormat, QChar dateSeparator,
                                         const QString& previousTwoDigit = {});
};

}  // namespace data
