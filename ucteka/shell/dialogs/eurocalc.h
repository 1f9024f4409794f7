#pragma once
// The arithmetic of the euro calculator: conversions between the old home currency and the
// euro at a conversion rate (home units per euro), rounded to the cent halves away from
// zero, and what is left to pay or to give back after payments in both currencies.

#include <QDate>

namespace shell {

class EuroCalc {
public:
    struct Rest {
        bool doplatit = true;   // "Doplatiť" (still to pay); otherwise "Vrátiť" (to give back)
        double euro = 0;        // both shown as positive amounts under "Vrátiť"
        double old = 0;
    };

    // Euro for an old-currency amount; 0 for a rate of 0.
    static double VratCiastkuEUR(double amount, double rate);
    // Old currency for a euro amount.
    static double VratCiastkuPov(double amount, double rate);
    static Rest zvysok(double oldAmount, double euroAmount, double paidOld, double paidEuro, double rate);
    // The rate-list button: always in the Czech variant, in the Slovak one before the
    // changeover's conversion date.
    static bool rateListVisible(bool czech, const QDate& date, const QDate& kurzDatOd);
};

}  // namespace shell
