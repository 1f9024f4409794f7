#pragma once
// Registers the outputs windows the program opens by class name ("TVCiselnikForm" from the
// settings' outputs page).

namespace outputs {

void registerOutputsForms();

}  // namespace outputs
