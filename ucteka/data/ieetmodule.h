#pragma once
// What the main data module asks of the EET module (its data module and the process-wide
// EET object). Where no EET module is present the main data module holds none and the
// EET hand-off registers nothing.

#include "ucteka/data/customeet.h"

#include <QString>

namespace data {

// The user's current EET profile.
struct EetProfile {
    qint64 IDR = 0;           // above 0 when a profile is chosen
    QString ZARIZENI;         // cash register id
    bool NEPEETKAR = false;   // do not register sales paid wholly by card
};

enum class EetCheckMode { eetchWarningRepeat };

class IEetModule {
public:
    virtual ~IEetModule() = default;

    // The EET object, created on first use.
    virtual TCustomEET& EET() = 0;
    virtual EetProfile currentProfile() const = 0;
    // Runs the EET journal check in that mode.
    virtual void EET_Log_Check(EetCheckMode mode) = 0;
    // Drops the pending row of the in-memory EET definition table (at closing a firm's tables).
    virtual void dropPendingDefinition() = 0;
    // Opens the EET profile of that code in the profile editor.
    virtual void OpenKOD(const QString& kod) = 0;
};

}  // namespace data
