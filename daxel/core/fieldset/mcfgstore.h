#pragma once
// The items of a field set, sorted by name; a second item of one name is refused.

#include "daxel/core/fieldset/cfgitem.h"

#include <QString>

#include <map>
#include <memory>

namespace daxel::cfg {

class TMCfgStore {
public:
    virtual ~TMCfgStore();
    // Called by the item's constructor; the store does not own the item until adopt().
    virtual void RegisterCfgItem(TCfgItem& item);
    virtual void Clear();

    // Takes ownership of an item registered here (the field sets create items with new).
    template <class Item, class... Args>
    Item& Make(Args&&... args)
    {
        auto item = std::make_unique<Item>(*this, std::forward<Args>(args)...);
        Item& ref = *item;
        owned_.push_back(std::move(item));
        return ref;
    }

    TCfgItem* Find(const QString& ident) const;
    // Every item in key order.
    const std::map<QString, TCfgItem*>& items() const { return items_; }

private:
    std::map<QString, TCfgItem*> items_;
    std::vector<std::unique_ptr<TCfgItem>> owned_;
};

}  // namespace daxel::cfg
