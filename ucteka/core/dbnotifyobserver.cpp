#include "ucteka/core/dbnotifyobserver.h"

namespace core {

TDBNotifyObserver& TDBNotifyObserver::instance()
{
    static TDBNotifyObserver observer;
    return observer;
}

int TDBNotifyObserver::AddListener(TDBWorkNotify listener)
{
    listeners_.emplace_back(next_, std::move(listener));
    return next_++;
}

void TDBNotifyObserver::RemoveListener(int handle)
{
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == handle) {
            listeners_.erase(it);
            return;
        }
}

void TDBNotifyObserver::Notify(void* sender, const QString& sql, bool handled) const
{
    // A listener may unregister itself while told.
    const auto copy = listeners_;
    for (const auto& [h, l] : copy)
        if (l)
            l(sender, sql, handled);
}

}  // namespace core
