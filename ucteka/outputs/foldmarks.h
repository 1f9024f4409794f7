#pragma once
// Fold marks on A4 letters: a template that asks for them ("Ciarky" = 1) and holds the three
// line objects LineHornaLava, LineHornaPrava and LineStred gets a script procedure that
// places them at one third (99 mm) and half (148.5 mm) of the sheet, measured from the page's
// margins, and shows them.

#include "platform/report/reportmodel.h"

namespace outputs {

// NastUseCiarky is the user's "Vodiace znaky v predlohách"; czech the Czech variant.
void PridajCiarky(report::Report& report, bool NastUseCiarky, bool czech);

}  // namespace outputs
