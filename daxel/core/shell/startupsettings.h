#pragma once
// What the command line fixes for the whole run. Built once by the start-up and given,
// read-only, to every part of the editor; tests build it directly.

#include <QString>

namespace daxel {

namespace cfg { class TCfgHandle; }

struct StartupSettings {
    QString HostWindow;           // BKHWND=: the token of the link to the host program
    int BookkeepingKind = 0;      // BKTYPE=: 1 single-entry (S), 2 double-entry (D), 3 T
    int CountryVariant = 0;       // 1 Slovak (COUNTRY=SK), 0 Czech
    bool PwMode = false;          // PW= given: Firebird storage and the other host
    bool NoFirmFolder = false;    // DBDIR= exactly "."
    cfg::TCfgHandle* UserCfgHandle = nullptr;   // set once the settings are connected

    bool slovak() const { return CountryVariant == 1; }
};

}  // namespace daxel
