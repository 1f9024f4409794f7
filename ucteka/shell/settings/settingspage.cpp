#include "settingspage.h"

#include "ui/formsetup.h"

namespace shell {

void SettingsPage::applyRight(int value)
{
    if (value == 2)
        ui::SetControlsEditable(this, false);
}

}  // namespace shell
