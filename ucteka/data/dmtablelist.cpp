#include "ucteka/data/dmtablelist.h"

#include <algorithm>

namespace data {

TDMTableList& TDMTableList::process()
{
    static TDMTableList list;
    return list;
}

void TDMTableList::AddToList(const QString& tableName, DataModuleRef dm)
{
    if (!ExtractPairByTableName(tableName))
        flist.push_back(std::make_unique<TDMTableItem>(dm, tableName));
}

void TDMTableList::RemoveFromList(const QString& tableName)
{
    const auto it = std::find_if(flist.begin(), flist.end(), [&](const auto& item) {
        return item->TableName.compare(tableName, Qt::CaseInsensitive) == 0;
    });
    if (it != flist.end())
        flist.erase(it);
}

TDMTableItem* TDMTableList::ExtractPairByTableName(const QString& tableName) const
{
    for (const auto& item : flist)
        if (item->TableName.compare(tableName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

DataModuleRef TDMTableList::FindDataModuleByTableName(const QString& tableName)
{
    const TDMTableItem* item = process().ExtractPairByTableName(tableName);
    return item ? item->DM : nullptr;
}

}  // namespace data
