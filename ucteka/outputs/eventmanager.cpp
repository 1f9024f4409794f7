#include "eventmanager.h"

#include <algorithm>

namespace outputs {

TEventManagerForm& TEventManagerForm::process()
{
    static TEventManagerForm manager;
    return manager;
}

void TEventManagerForm::SetRootType(const QStringList& outputs)
{
    rootType_ = outputs;
    FEventType.clear();
}

TRegisterEventList& TRegisterEventList::process()
{
    static TRegisterEventList list;
    return list;
}

void TRegisterEventList::Add(const void* control, TEventHook hook)
{
    Remove(control);
    registered_.emplace_back(control, hook);
}

void TRegisterEventList::Remove(const void* control)
{
    std::erase_if(registered_, [control](const auto& r) { return r.first == control; });
}

bool TRegisterEventList::contains(const void* control) const
{
    return std::any_of(registered_.begin(), registered_.end(), [control](const auto& r) { return r.first == control; });
}

void TEventManagerForm::ShowEventHook(TEventHook hook)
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
