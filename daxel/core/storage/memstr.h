#pragma once
// The items of one document in memory: entries keyed "name.key.part", sorted and compared
// without case. The dBase store writes its rows in this order.

#include <QString>

#include <vector>

namespace daxel {

class TMemStr {
public:
    static QString MakeKey(const QString& name, const QString& key, int part);

    int Count() const { return int(entries_.size()); }
    const QString& GetValue(int index) const { return entries_.at(size_t(index)).value; }
    void SetValue(int index, const QString& text) { entries_.at(size_t(index)).value = text; }
    const QString& KeyAt(int index) const { return entries_.at(size_t(index)).key; }

    // Throws std::invalid_argument for a key already present.
    int Add(const QString& name, const QString& key, const QString& value, int part);
    bool Find(const QString& name, const QString& key, QString& value, int part) const;
    bool FindIndex(const QString& name, const QString& key, int& index, int part) const;
    void GetItem(int index, QString& name, QString& value, int& part, QString& key) const;
    void Delete(int index) { entries_.erase(entries_.begin() + index); }
    void Clear() { entries_.clear(); }
    bool SameAs(const TMemStr& other) const;
    void CopyTo(TMemStr& other) const { other.entries_ = entries_; }

private:
    struct Entry {
        QString key;
        QString value;
    };
    // Position of the key, or of where it would go; `found` tells which.
    size_t lowerBound(const QString& key, bool& found) const;

    std::vector<Entry> entries_;
};

}  // namespace daxel
