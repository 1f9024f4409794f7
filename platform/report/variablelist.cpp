#include "variablelist.h"

namespace report {

int VariableList::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (entries_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString VariableList::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : entries_[size_t(i)].value;
}

void VariableList::setValue(const QString& name, const QString& value)
{
    const int i = indexOf(name);
    if (i < 0)
        entries_.push_back({name, value});
    else
        entries_[size_t(i)].value = value;
}

void VariableList::deleteCategory(const QString& category)
{
    const int head = indexOf(QLatin1Char(' ') + category);
    if (head < 0)
        return;
    auto first = entries_.begin() + head;
    auto last = first + 1;
    while (last != entries_.end() && !last->isCategory())
        ++last;
    entries_.erase(first, last);
}

void VariableList::add(const QString& category, const QString& name, const QString& value)
{
    int head = indexOf(QLatin1Char(' ') + category);
    if (head < 0) {
        entries_.push_back({QLatin1Char(' ') + category, QString()});
        entries_.push_back({name, value});
        return;
    }
    size_t end = size_t(head) + 1;
    while (end < entries_.size() && !entries_[end].isCategory())
        ++end;
    entries_.insert(entries_.begin() + qsizetype(end), Variable{name, value});
}

QString VariableList::categoryOf(const QString& name) const
{
    const int i = indexOf(name);
    for (int j = i; j >= 0; --j)
        if (entries_[size_t(j)].isCategory())
            return entries_[size_t(j)].name.mid(1);
    return {};
}

}  // namespace report
