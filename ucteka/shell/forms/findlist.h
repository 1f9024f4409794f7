#pragma once
// The criteria of a search window in display order: a caption and its fields.

#include "findfields.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace shell {

class TFindList {
public:
    // Takes ownership of the fields.
    void add(const QString& caption, TFindFields* fields) { items_.emplace_back(caption, std::unique_ptr<TFindFields>(fields)); }
    void remove(int i) { items_.erase(items_.begin() + i); }
    void clear() { items_.clear(); }
    int count() const { return int(items_.size()); }
    QString caption(int i) const { return items_.at(size_t(i)).first; }
    TFindFields* fields(int i) const { return i >= 0 && i < count() ? items_.at(size_t(i)).second.get() : nullptr; }
    QStringList captions() const
    {
        QStringList list;
        for (const auto& item : items_)
            list << item.first;
        return list;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<TFindFields>>> items_;
};

}  // namespace shell
