#pragma once
// The run's number formats and the number texts built from them: the fixed, grouped and
// money forms the numeric edit shows, and the plain conversion of a typed text to a number.

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace common {

// Display format of a numeric edit, in this order.
enum TFormatChar { fchFixed, fchNumber, fchMoney };

class NumberFormat {
public:
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u' ';
    QString currencyString = QStringLiteral("€");
    int currencyDecimals = 2;

    // The process-wide formats every numeric control and conversion reads. The shell sets
    // the Slovak ones (decimal comma, blank thousands separator) when it starts; exports
    // that need a full stop switch them for their duration.
    static NumberFormat& process();

    // Fixed: "1234,50"; number: "1 234,50"; money: "1 234,50 €" (ignores decimals).
    // Rounded half away from zero on the value's 15 significant digits, as the old
    // formatting routines did; a value that rounds to zero carries no minus sign.
    QString format(double value, TFormatChar kind, int decimals) const;

    // A typed text as a number: optional blanks around, a sign, digits with at most one
    // decimal separator, an optional exponent; no thousands separators. Empty, a lone
    // sign or a lone separator give nothing.
    std::optional<double> parse(QStringView text) const;
};

}  // namespace common
