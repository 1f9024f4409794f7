#pragma once
// The payment summary of one sale, as the payment dialogs hand it to the customer display.

#include "common/currency.h"

#include <QString>

namespace data {

struct TPayRec {
    common::Currency total;       // total of the sale
    common::Currency totalcash;   // total to pay in cash
    common::Currency cash;        // cash received
    common::Currency card;        // paid by card
    common::Currency check;       // paid by cheque
    common::Currency other;       // paid by other means
    common::Currency refund;      // change to return
    common::Currency rounding;
    bool bCard = false;
    bool bCheck = false;
    bool bOther = false;
    bool bCashChange = false;
    bool bRound = false;
    int cardTypeIdr = 0;
    QString cardType;
    QString cardNumber;
    common::Currency lastCheckValue;
};

}  // namespace data
