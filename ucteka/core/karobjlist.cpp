#include "ucteka/core/karobjlist.h"

TKarObjList::TKarObjList() = default;

bool TKarObjList::find(const QString& key, int& index) const
{
    int lo = 0, hi = int(items_.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = QString::compare(items_[size_t(mid)].first, key, Qt::CaseInsensitive);
        if (c == 0) {
            index = mid;
            return true;
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    index = lo;
    return false;
}

bool TKarObjList::ContainsKey(const QString& key, int& index)
{
    if (!FLastFindStr.isEmpty() && key == FLastFindStr && FLastFindIndex >= 0) {
        index = FLastFindIndex;
        return true;
    }
    ++searches_;
    if (!find(key, index))
        return false;
    FLastFindStr = key;
    FLastFindIndex = index;
    return true;
}

PRKarObj TKarObjList::ValueOf(const QString& key)
{
    int i;
    return ContainsKey(key, i) ? items_[size_t(i)].second : nullptr;
}

void TKarObjList::AddOrSet(const QString& key, PRKarObj obj)
{
    int i;
    if (ContainsKey(key, i)) {
        items_[size_t(i)].second = obj;
        return;
    }
    find(key, i);
    items_.insert(items_.begin() + i, {key, obj});
    // Inserting shifts the indexes behind it.
    FLastFindStr.clear();
    FLastFindIndex = -1;
}

bool TKarObjList::MoveNext()
{
    if (FCursor < int(items_.size()) - 1) {
        ++FCursor;
        return true;
    }
    return false;
}

PRKarObj TKarObjList::Current() const
{
    if (FCursor < 0 || FCursor >= int(items_.size()))
        return nullptr;
    return items_[size_t(FCursor)].second;
}

void TKarObjList::Clear()
{
    items_.clear();
    FLastFindStr.clear();
    FLastFindIndex = -1;
    FCursor = -1;
}
