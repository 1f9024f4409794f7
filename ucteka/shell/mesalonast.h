#pragma once
// The link to the outside restaurant system: read from the registry key
// "Software\Zelk\Mesalo" at start, shown and changed on the settings page "Export/Import"
// and written back when the settings window closes. One record for the process.

#include <QString>

namespace shell {

class RegistryStore;

class TMesaloNast {
public:
    static constexpr const char* Key = "Software\\Zelk\\Mesalo";

    QString MslPath = QStringLiteral("c:\\");
    bool MslActive = false;
    bool MslAutoExport = false;
    int MslSklad = 1;
    bool MslAutoImport = false;
    QString MslPrefixCR;

    // The process's record.
    static TMesaloNast& process();

    void readFromRegistry(const RegistryStore& store);
    // All six values.
    void writeToRegistry(RegistryStore& store) const;
    // What the registry says now about the link being active.
    static bool activeInRegistry(const RegistryStore& store);
};

}  // namespace shell
