#pragma once
// Registers the shell's own dialogs that other areas open by class name.

class TDMSpol;

namespace shell {

// "TInCislRadForm" (args: "agenda", "maxWidth", "specifik"; "warehouseVisible" with
// "warehouse", "accountVisible" with "account", "proformaVisible"; results "ZmenaRadu",
// "ZmenaCisla") and "TCKurzCelForm".
void registerShellDialogs();

// "TCMJPrevForm" and "TCTransakForm" (result "KOD" of the chosen kind) over the shared
// codebooks; `spol` must outlive the registrations.
void registerSharedCodebookDialogs(TDMSpol& spol, bool czech);

}  // namespace shell
