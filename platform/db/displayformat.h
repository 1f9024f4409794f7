#pragma once
// Display and edit formats of fields, in the mask language the forms and reports were
// written in: number masks such as "###,##0.00;; " and date masks such as "dd.mm.yyyy".

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace db {

// Number mask: up to three sections "positive;negative;zero". An empty negative or zero
// section uses the first with a minus sign where needed; a non-empty negative section is
// written without one. In a section: '0' digit, '#' optional digit, the first '.' the
// decimal point, any ',' turns on thousand grouping, "E+" "E-" "e+" "e-" with zeros an
// exponent, '...' or "..." literal text, anything else (also '%') copied as it stands.
// Rounding is half away from zero at the shown decimals, on the value's 15 significant
// digits. An empty mask (or empty first section) gives floatToStr.
QString formatFloat(QStringView mask, double value, QChar decimalSep = u',',
                    QChar thousandSep = QChar(0x00A0));

// The shortest text of up to 15 significant digits: "1234,5", "0,001", "1E20", "1,5E-7".
QString floatToStr(double value, QChar decimalSep = u',');

// Date mask: d dd (day), ddd dddd (Slovak day names), ddddd (dd.mm.yyyy), dddddd (long
// date), m mm (month; minutes right after h), mmm mmmm (Slovak month names), yy yyyy,
// h hh n nn s ss z zzz (time), c (date, and the time when not midnight), '/' the date
// separator, ':' the time separator, '...' or "..." literal; other characters copied.
// An invalid date gives an empty text; an empty mask means "c".
QString formatDateTime(QStringView mask, const QDateTime& value, QChar dateSep = u'.',
                       QChar timeSep = u':');
QString formatDateTime(QStringView mask, const QDate& value, QChar dateSep = u'.');

}  // namespace db
