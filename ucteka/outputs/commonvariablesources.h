#pragma once
// Where the common report variables come from in the running program: the main data module's
// firm and program settings, the user's configuration items, the bank accounts, the euro rate
// and the shared country codebook. The outputs window adds its range and filter controls.

#include "ucteka/outputs/commonvariables.h"

class TDMSpol;
namespace data {
class TDM;
}

namespace outputs {

// The input with everything but `range`; spol may be null (then "Stat" stays empty).
CommonVariablesInput commonVariablesFromTDM(data::TDM& dm, TDMSpol* spol, bool developerMode, bool testMode);

}  // namespace outputs
