#include "eventmanager.h"

#include <algorithm>

namespace outputs {

TEventManager& TEventManager::process()
{
    static TEventManager manager;
    return manager;
}

void TEventManager::SetRootType(const QStringList& outputs)
{
    rootType_ = outputs;
    FEventType.clear();
}

void TEventManager::registerControl(const void* control, TEventHook hook)
{
    removeControl(control);
    registered_.emplace_back(control, hook);
}

void TEventManager::removeControl(const void* control)
{
    std::erase_if(registered_, [control](const auto& r) { return r.first == control; });
}

bool TEventManager::isRegistered(const void* control) const
{
    return std::any_of(registered_.begin(), registered_.end(), [control](const auto& r) { return r.first == control; });
}

void TEventManager::ShowEventHook(TEventHook hook)
{
    if (showHook)
        showHook(hook);
}

namespace TfrxQRCode {

namespace {
int registrations = 0;
}

void RegisterQrCode()
{
    ++registrations;
}

void UnregisterQrCode()
{
    registrations = std::max(0, registrations - 1);
}

bool isRegistered()
{
    return registrations > 0;
}

}  // namespace TfrxQRCode

}  // namespace outputs
