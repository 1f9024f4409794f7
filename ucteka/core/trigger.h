#pragma once
// Rules run by the provider around the write of one record of a record class.

#include "db/deltarecord.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace core {

enum class TTriggerType { ttBoInsert, ttBoUpdate, ttBoDelete, ttAInsert, ttAUpdate, ttADelete };

using TTriggerEvent = std::function<void(db::DeltaRecord& delta)>;

class TTrigger {
public:
    explicit TTrigger(TTriggerEvent event) : FEvent(std::move(event)) {}
    void Fire(db::DeltaRecord& ds) const
    {
        if (FEvent)
            FEvent(ds);
    }
    TTriggerEvent FEvent;
};

class TTriggers {
public:
    using List = std::vector<std::unique_ptr<TTrigger>>;
    TTriggers();
    List& operator[](TTriggerType type) { return lists_[type]; }
    void add(TTriggerType type, TTriggerEvent event);
    void fire(TTriggerType type, db::DeltaRecord& delta) const;
    void ClearTriggers();

private:
    std::map<TTriggerType, List> lists_;
};

}  // namespace core
