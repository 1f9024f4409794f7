#pragma once
// Registers the outputs windows the program opens by class name ("TVCiselnikForm" from the
// settings' outputs page) and the views of the outputs windows' small forms.

namespace ui {
class QtFormLauncher;
}

namespace outputs {

void registerOutputsForms(ui::QtFormLauncher& launcher);

}  // namespace outputs
