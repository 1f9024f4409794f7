#pragma once
// The VAT-rate sets the law has had in each country variant, and which one the rate dialog
// offers first: the set matching the firm's present rates, else the one in force on the
// working date.

#include "common/currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace shell {

class NastDphRates {
public:
    struct Row {
        QString caption;      // the radio button's text
        QString period;
        QString shownBasic;   // label texts
        QString shownReduced;
        QDate start;          // first day of the period
        int basic;            // the rates returned, in whole percent
        int reduced;
    };

    static const std::vector<Row>& rows(bool czech);
    // The row (from 0) the dialog checks when it opens.
    static int preselect(bool czech, common::Currency basic, common::Currency reduced, const QDate& workingDate);
    static common::Currency basicOf(bool czech, int row);
    static common::Currency reducedOf(bool czech, int row);
};

}  // namespace shell
