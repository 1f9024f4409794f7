#pragma once
// The sale payment dialog as the EET hand-off uses it: the caller sets the flags and the
// amounts, the user confirms or changes them, OK stores them back into PlatRec.

#include "common/currency.h"

#include "ui/iformlauncher.h"

#include <QString>

namespace data {

class TUhradaSkForm : public ui::FormLogic {
public:
    struct PaymentRecord {
        common::Currency cash;
        common::Currency card;
        common::Currency change;
        common::Currency total;
        common::Currency cheque;
        common::Currency credit;
    };

    TUhradaSkForm() : ui::FormLogic(QStringLiteral("TUhradaSkForm")) {}

    QString Caption;
    bool ZaradenieDoEET = false;      // opened for an EET registration: no euro calculator, card option on
    bool JePlatbaKartouEET = false;   // card payment preset: card option checked, card number hidden
    bool JePriamaPlatbaEET = false;
    bool cardOptionVisible = true;    // the cash book registers cash only
    PaymentRecord PlatRec;
};

}  // namespace data
