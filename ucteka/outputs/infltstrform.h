#pragma once
// The cost-centre filter dialog the outputs window opens from its "Stredisko" group: the
// chosen cost centres as a comma list, "Všetky" for all and "žiadne" for records without one.

#include "platform/ui/iformlauncher.h"

#include <QString>

namespace outputs {

enum class TFilterTyp { ftStrediskoTyp };

class TInFltStrForm : public ui::FormLogic {
public:
    TInFltStrForm() : FormLogic(QStringLiteral("TInFltStrForm")) {}
    TFilterTyp FilterTyp = TFilterTyp::ftStrediskoTyp;
    QString FilterText;   // in: the current filter; out on OK: the chosen one
};

}  // namespace outputs
