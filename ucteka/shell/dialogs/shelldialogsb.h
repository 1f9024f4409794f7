#pragma once
// Registers the shell's small modal windows that other areas open by class name.

namespace shell {

void registerShellDialogsB();

}  // namespace shell
