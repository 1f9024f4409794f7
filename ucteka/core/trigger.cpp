#include "ucteka/core/trigger.h"

namespace core {

TTriggers::TTriggers()
{
    for (TTriggerType t : {TTriggerType::ttBoInsert, TTriggerType::ttBoUpdate, TTriggerType::ttBoDelete,
                           TTriggerType::ttAInsert, TTriggerType::ttAUpdate, TTriggerType::ttADelete})
        lists_[t];
}

void TTriggers::add(TTriggerType type, TTriggerEvent event)
{
    lists_[type].push_back(std::make_unique<TTrigger>(std::move(event)));
}

void TTriggers::fire(TTriggerType type, db::DeltaRecord& delta) const
{
    auto it = lists_.find(type);
    if (it == lists_.end())
        return;
    for (const auto& t : it->second)
        t->Fire(delta);
}

void TTriggers::ClearTriggers()
{
    for (auto& [type, list] : lists_)
        list.clear();
}

}  // namespace core
