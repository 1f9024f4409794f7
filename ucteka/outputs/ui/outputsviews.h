#pragma once
// The views of the outputs windows' small modal forms for the Qt form launcher: the part
// chooser "Výber časti zostavy" and the cost-centre filter.

namespace ui {
class QtFormLauncher;
}

namespace outputs {

void registerOutputsViews(ui::QtFormLauncher& launcher);

}  // namespace outputs
