#pragma once
// The process-wide listener list told around every open of the program's own queries and tables.

#include <QString>
#include <functional>
#include <vector>

namespace core {

using TDBWorkNotify = std::function<void(void* sender, const QString& query, bool handled)>;

class TDBNotifyObserver {
public:
    static TDBNotifyObserver& instance();
    // Returns a handle for RemoveListener.
    int AddListener(TDBWorkNotify listener);
    void RemoveListener(int handle);
    void Notify(void* sender, const QString& sql, bool handled) const;

private:
    std::vector<std::pair<int, TDBWorkNotify>> listeners_;
    int next_ = 1;
};

}  // namespace core
