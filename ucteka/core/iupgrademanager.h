#pragma once
// The update client the program hands over to; the upgrade subsystem implements it.

#include <QString>

namespace core {

class IUpgradeManager {
public:
    virtual ~IUpgradeManager() = default;
    virtual void setLanguage(const QString& language) = 0;          // "SK" or "CZ"
    virtual void setProductName(const QString& name) = 0;
    virtual void setVersion(int major, int minor, int release) = 0;
    virtual void setEnabledUpgradeModes(int modes) = 0;
    virtual void StartUpgradeWizard() = 0;
    virtual void StartSilentCheck() = 0;
};

}  // namespace core
