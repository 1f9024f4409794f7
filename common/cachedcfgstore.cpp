#include "common/cachedcfgstore.h"

#include "common/cfgitem.h"

namespace common {

void TCachedCfgStore::CfgItemChanged(TCfgItem& item)
{
    if (cacheChanges_)
        cache_[item.Ident()] = {item.Ident(), item.text()};
    else
        SaveItem(item.Ident(), item.text());
}

void TCachedCfgStore::setCacheChanges(bool on)
{
    if (cacheChanges_ && !on)
        SaveCachedChanges();
    cacheChanges_ = on;
}

void TCachedCfgStore::SaveCachedChanges()
{
    while (!cache_.empty()) {
        auto it = cache_.begin();
        SaveItem(it->second.first, it->second.second);
        cache_.erase(it);
    }
}

}  // namespace common
