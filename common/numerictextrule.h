#pragma once
// The rule a numeric edit applies to every text it is about to show: a plain decimal number
// with at most a given count of decimals and of characters, judged keystroke by keystroke.

#include <QChar>
#include <QStringView>

namespace common {

class NumericTextRule {
public:
    int maxLength = 11;   // total length; the minus sign does not count
    int maxDecim = 2;     // decimals allowed; 0 forbids the separator
    QChar decimalSeparator = u',';

    // Digits allowed before the separator.
    int integerDigitLimit() const { return maxDecim > 0 ? maxLength - maxDecim - 1 : maxLength; }

    // Blanks around the text are ignored; empty and a lone minus pass so that the user can
    // start typing; a plus, an exponent or thousands separators never pass.
    bool accepts(QStringView text) const;
};

}  // namespace common
