#pragma once
// Rules of the older pack's report functions and of the unit price the stock outputs share:
// "MYFUNC_" functions answered by the program, and the price per base unit of a packaged item.

#include "common/currency6.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace outputs {

// The euro rate (home currency per units) valid at a date, none when there is none.
struct EuroRate {
    double rate = 1;
    double units = 1;
};
using EuroRateAt = std::function<std::optional<EuroRate>(const QDate&)>;

// The answer of a report function the template names "MYFUNC_" + Nazov, given its current
// text Hodnota: the euro rate per unit at the date given ("DajInfoKurzEura"), empty for an
// unknown name ("neznama funkcia" in developer mode). Errors give an empty answer.
QString VypocetMyFunc(const QString& Nazov, const QString& Hodnota, const EuroRateAt& rateAt, bool developerMode);

// A row of the unit-conversion table MJKonver.
struct UnitConversion {
    QString MJ1, JEDNMJ;
    double POCMJ1 = 0, POCJEDNMJ = 0;
};

struct UnitPriceInput {
    QString MJ_Bal, MJ_Jedn;             // packaging unit and base unit
    int Zaokruh = 0;                     // decimals code of the rounding, 0: the stock setting
    int SKDESMIEST = 2;                  // the stock setting of decimals
    common::Currency6 JednPocMJ, CenaMJ, PocBal;
    bool homeIsNewCurrency = false;      // the changeover's new currency is the home one
};

// Sets Jednot_Cena (and Koef_Prevod when a conversion applies); no conversion row gives 0.
void ZistiJednotkovuCenu(const UnitPriceInput& in, const std::vector<UnitConversion>& MJKonver,
                         common::Currency6& Koef_Prevod, double& Jednot_Cena);

}  // namespace outputs
