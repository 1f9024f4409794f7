#pragma once
// The part chooser of multi-part line templates ("Výber časti zostavy"): a template whose
// sixth character says 2 to 4 parts is printed or previewed one part at a time.

#include "platform/ui/iformlauncher.h"

#include <QString>

namespace outputs {

class TInVybCZoForm : public ui::FormLogic {
public:
    TInVybCZoForm() : FormLogic(QStringLiteral("TInVybCZoForm")) {}

    int partCount = 1;      // parts offered: "&1" ... "&<count>"
    int ItemIndex = 0;      // the chosen part, 0-based

    // A name with fewer than two parts passes unchanged (true). Otherwise the user picks a
    // part, the last one chosen preselected; OK writes its digit ("_" for part 1) into the
    // fifth character and answers true, cancel answers false.
    static bool VyberCast(ui::IFormLauncher& launcher, QString& name);
    // The part chosen last in this program run (0-based).
    static int& lastPart();
};

}  // namespace outputs
