#pragma once
// A sorted string list that owns the objects attached to its items: keys compare without
// case in the program's collation, a key already present is ignored, and an item's object
// dies with the item (delete, clear, destruction).

#include "db/collation.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace core {

template <class T>
class TStringListObject {
public:
    TStringListObject() = default;
    virtual ~TStringListObject() = default;
    TStringListObject(const TStringListObject&) = delete;
    TStringListObject& operator=(const TStringListObject&) = delete;

    int count() const { return int(items_.size()); }
    const QString& strings(int index) const { return items_.at(size_t(index)).key; }
    T* objects(int index) const { return items_.at(size_t(index)).object.get(); }

    // The index of the key, or -1.
    int indexOf(const QString& key) const
    {
        const auto it = lowerBound(key);
        return it != items_.end() && compare(it->key, key) == 0 ? int(it - items_.begin()) : -1;
    }
    // Adds the key with its object at its sorted place; a duplicate key is ignored (and its
    // object freed). The index of the key either way.
    int addObject(const QString& key, std::unique_ptr<T> object)
    {
        auto it = lowerBound(key);
        if (it != items_.end() && compare(it->key, key) == 0)
            return int(it - items_.begin());
        it = items_.insert(it, Item{key, std::move(object)});
        return int(it - items_.begin());
    }
    void Delete(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }

protected:
    static int compare(const QString& a, const QString& b)
    {
        return db::compareCollated(a.toUpper(), b.toUpper());
    }

private:
    struct Item {
        QString key;
        std::unique_ptr<T> object;
    };
    typename std::vector<Item>::const_iterator lowerBound(const QString& key) const
    {
        return std::lower_bound(items_.begin(), items_.end(), key,
                                [](const Item& item, const QString& k) { return compare(item.key, k) < 0; });
    }
    typename std::vector<Item>::iterator lowerBound(const QString& key)
    {
        return std::lower_bound(items_.begin(), items_.end(), key,
                                [](const Item& item, const QString& k) { return compare(item.key, k) < 0; });
    }

    std::vector<Item> items_;
};

}  // namespace core
