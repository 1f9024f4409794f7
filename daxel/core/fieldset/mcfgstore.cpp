#include "daxel/core/fieldset/mcfgstore.h"

#include <stdexcept>

namespace daxel::cfg {

TMCfgStore::~TMCfgStore()
{
    Clear();
}

void TMCfgStore::RegisterCfgItem(TCfgItem& item)
{
    if (!items_.emplace(item.Ident(), &item).second)
        throw std::invalid_argument("duplicate field " + item.Ident().toStdString());
}

void TMCfgStore::Clear()
{
    items_.clear();
    owned_.clear();
}

TCfgItem* TMCfgStore::Find(const QString& ident) const
{
    const auto it = items_.find(ident);
    return it == items_.end() ? nullptr : it->second;
}

}  // namespace daxel::cfg
