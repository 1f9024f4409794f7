#pragma once
// The program's functions that designer templates call from their expressions and scripts,
// registered in the report's function registry under the category "ZELK funkcie".

#include "common/currency6.h"
#include "platform/report/functionregistry.h"

#include <QString>

#include <functional>

namespace outputs {

struct UserFunctionContext {
    std::function<QString()> MenoDbf;      // the run's work table name, in double quotes
    std::function<QString()> dataFolder;   // the open firm's data folder, with its trailing separator
    bool stockModuleOn = false;            // the stock module is switched on in the main window
    bool ALKHLAS = false;                  // the firm makes the spirits report
    // The stock module's price formatting for a rounding type and decimals; without it the
    // price is shown with the plain money mask of the decimals.
    std::function<QString(common::Currency6 cena, int typ, int decimal)> FormatCeny;
};

// Registers the functions in their fixed order; the two stock functions only when the stock
// module is on (and the spirits one only for a firm that makes the spirits report).
void InitFRfunction(report::FunctionRegistry& registry, const UserFunctionContext& context);

}  // namespace outputs
