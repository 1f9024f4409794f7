#include "daxel/core/storage/memstr.h"

#include <algorithm>
#include <stdexcept>

namespace daxel {

namespace {
QString rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}
}  // namespace

QString TMemStr::MakeKey(const QString& name, const QString& key, int part)
{
    return rightTrimmed(name) + u'.' + rightTrimmed(key) + u'.' + QString::number(part);
}

size_t TMemStr::lowerBound(const QString& key, bool& found) const
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const QString& k) {
        return QString::compare(e.key, k, Qt::CaseInsensitive) < 0;
    });
    found = it != entries_.end() && QString::compare(it->key, key, Qt::CaseInsensitive) == 0;
    return size_t(it - entries_.begin());
}

int TMemStr::Add(const QString& name, const QString& key, const QString& value, int part)
{
    const QString k = MakeKey(name, key, part);
    bool found = false;
    const size_t pos = lowerBound(k, found);
    if (found)
        throw std::invalid_argument("duplicate item " + k.toStdString());
    entries_.insert(entries_.begin() + qsizetype(pos), Entry{k, value});
    return int(pos);
}

bool TMemStr::FindIndex(const QString& name, const QString& key, int& index, int part) const
{
    bool found = false;
    index = int(lowerBound(MakeKey(name, key, part), found));
    return found;
}

bool TMemStr::Find(const QString& name, const QString& key, QString& value, int part) const
{
    int index = 0;
    if (!FindIndex(name, key, index, part))
        return false;
    value = entries_[size_t(index)].value;
    return true;
}

void TMemStr::GetItem(int index, QString& name, QString& value, int& part, QString& key) const
{
    const Entry& e = entries_.at(size_t(index));
    const qsizetype first = e.key.indexOf(u'.');
    const qsizetype second = e.key.indexOf(u'.', first + 1);
    name = e.key.left(first);
    key = e.key.mid(first + 1, second - first - 1);
    part = e.key.mid(second + 1).toInt();
    value = e.value;
}

bool TMemStr::SameAs(const TMemStr& other) const
{
    if (entries_.size() != other.entries_.size())
        return false;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key != other.entries_[i].key || entries_[i].value != other.entries_[i].value)
            return false;
    return true;
}

}  // namespace daxel
