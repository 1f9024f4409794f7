#pragma once
// The arithmetic of the VAT calculator: one line of base, VAT and total from a net or from a
// gross amount at a rate, each value as shown (two decimals) and the third formed from the
// other two as shown, so that the line always adds up. VAT itself follows the country's
// rounding (common::VatFromNet / VatFromGross).

#include "common/currency.h"

#include <QDate>

namespace shell {

class DphCalc {
public:
    struct Line {
        double zaklad = 0;
        double dan = 0;
        double celkom = 0;
    };

    // The four-box layout: Slovak variant from 1 January 2025.
    static bool newerLayout(bool czech, const QDate& workingDate);
    static Line fromNet(common::Currency rate, double amount);
    static Line fromGross(common::Currency rate, double amount);
    // A rate typed as a number (percent) kept as a four-decimal value.
    static common::Currency rateOf(double percent);
};

}  // namespace shell
