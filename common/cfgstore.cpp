#include "common/cfgstore.h"

#include "common/cfgitem.h"
#include "common/currencycfgitem.h"
#include "common/stringcfgitem.h"

#include <algorithm>

namespace common {

namespace {
bool itemLess(const TCfgItem* a, const QString& ident)
{
    return CfgIdentLess()(a->Ident(), ident);
}
}  // namespace

TCfgStore::~TCfgStore()
{
    for (TCfgItem* i : items_)
        delete i;
}

void TCfgStore::RegisterCfgItem(TCfgItem* item)
{
    auto it = std::lower_bound(items_.begin(), items_.end(), item->Ident(), itemLess);
    if (it != items_.end() && !CfgIdentLess()(item->Ident(), (*it)->Ident()))
        throw ECfgError(QStringLiteral("Zoznam nepovoľuje duplicitné položky (%1)").arg(item->Ident()));
    items_.insert(it, item);
}

void TCfgStore::Clear()
{
    std::vector<TCfgItem*> old;
    old.swap(items_);
    for (TCfgItem* i : old)
        delete i;
}

TCfgItem* TCfgStore::find(const QString& ident) const
{
    auto it = std::lower_bound(items_.begin(), items_.end(), ident, itemLess);
    if (it != items_.end() && !CfgIdentLess()(ident, (*it)->Ident()))
        return *it;
    return nullptr;
}

TCfgItem* TCfgStore::findExact(const QString& name) const
{
    for (TCfgItem* i : items_)
        if (i->Ident() == name)
            return i;
    return nullptr;
}

TCurrencyCfgItem* TCfgStore::FieldByName(const QString& name) const
{
    TCfgItem* i = findExact(name);
    if (!i)
        return nullptr;
    if (auto* c = dynamic_cast<TCurrencyCfgItem*>(i))
        return c;
    throw ECfgError(QStringLiteral("TCfgStore.FieldByName:Field is not TCurrencyCfgItem"));
}

TStringCfgItem* TCfgStore::FieldByNameStr(const QString& name) const
{
    TCfgItem* i = findExact(name);
    if (!i)
        return nullptr;
    if (auto* s = dynamic_cast<TStringCfgItem*>(i))
        return s;
    throw ECfgError(QStringLiteral("TCfgStore.FieldByName:Field is not TStringCfgCfgItem"));
}

void TCfgStore::accLogPut(const QString& ident, const QString& text)
{
    log_[ident] = {ident, text};
}

std::vector<std::pair<QString, QString>> TCfgStore::accLog() const
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [k, v] : log_)
        out.push_back(v);
    return out;
}

void TCfgStore::AccLog_Replay()
{
    // Replaying logs again in clmAll; work on a copy.
    const auto entries = accLog();
    for (const auto& [ident, text] : entries)
        if (TCfgItem* i = find(ident))
            i->setText(text);
}

void TCfgStore::loadItemText(TCfgItem& item, const QString& text)
{
    item.loadStoredText(text);
    item.NotStoreInDB = false;
}

}  // namespace common
