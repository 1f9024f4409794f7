#pragma once
// The spirits report's rounding of stocks in consumer units to whole units: a fraction is
// rounded up or down by the report type and, for a movement row, by how the fraction
// compares with that of the initial quantity.

#include "common/currency.h"

namespace outputs {

common::Currency Lieh_GetSBL(common::Currency SBL, int TypHlasenia, bool Pohyb, common::Currency PocPocetMJ);

}  // namespace outputs
