#pragma once
// One sum row of a document's VAT breakdown: the totals of one rate type.

#include "common/currency.h"

#include <QString>

namespace data {

struct TRozpisDPH_SUM {
    QString Ozn;                    // marker: "999" and the rate type padded with "0" to 5
    int TypDPH = 0;                 // 999 for a sum
    QString TypSadzby;              // rate-type code
    common::Currency SadzbaDPH;     // rate of the first row of the type
    common::Currency Zaklad;
    common::Currency DPH;
    common::Currency DPH_DOPOC;
    common::Currency DPHODPOCET;
    common::Currency Zakl_zahr;
    common::Currency DPH_zahr;
};

}  // namespace data
