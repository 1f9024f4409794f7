#pragma once
// One VAT-rate choice: its order in the list, the rate, the rate type and whether the rate is
// applied to an amount that includes VAT.

#include "common/currency.h"

#include <QString>

namespace data {

struct TOznacDPH {
    int Poradie = 0;
    common::Currency Sadzba;
    QString TypSadzby;
    bool CiastSDPH = false;
    QString text;   // the line shown in the lists
};

}  // namespace data
