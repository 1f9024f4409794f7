#pragma once
// The system categories of report variables that runs fill: each replaced by an empty one
// before its filler adds its variables, and all of them removed from a template stored in
// developer mode so templates ship without run-time values.

#include "platform/report/variablelist.h"

#include <QString>
#include <QStringList>

namespace outputs {

struct VariableCategory {
    const char* slovak;
    const char* czech;
};

// The thirteen categories, Slovak and Czech names.
const std::vector<VariableCategory>& systemCategories();
// The 23 distinct names in the program's order (the Czech names equal to the Slovak once).
QStringList systemCategoryNames();
// The name a run uses: the Czech one in the Czech variant.
QString localisedCategory(const QString& slovak, bool czech);

// Replaces the category by an empty one; in the Czech variant "sestavy" also drops the
// Slovak "zostavy" left in templates made with the Slovak variant.
void ZrusAVytvorSkupinuPremennych(report::VariableList& variables, const QString& NazovSkupiny, bool czech);
// Deletes every system category with its variables.
void OdstranKategoriePremennych(report::VariableList& variables);

}  // namespace outputs
