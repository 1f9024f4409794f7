#pragma once
// Which data module owns a table file that it keeps no table component for. Maintenance and
// the firm copy ask it when they sort a firm folder's files among the data modules.

#include <QString>

#include <memory>
#include <vector>

namespace data {

// A data module as the list knows it: the module's own address, never owned or used here.
using DataModuleRef = const void*;

class TDMTableItem {
public:
    TDMTableItem(DataModuleRef dm, const QString& tableName) : DM(dm), TableName(tableName) {}

    DataModuleRef DM;
    QString TableName;
};

class TDMTableList {
public:
    // The process's list; lives for the whole run.
    static TDMTableList& process();

    // Adds the pair unless the table name is listed already (names compare without case).
    void AddToList(const QString& tableName, DataModuleRef dm);
    void RemoveFromList(const QString& tableName);
    // The first item of that name, left in the list; null when none.
    TDMTableItem* ExtractPairByTableName(const QString& tableName) const;
    // The module of the first item of that name in the process's list; null when none.
    static DataModuleRef FindDataModuleByTableName(const QString& tableName);

    int count() const { return int(flist.size()); }

private:
    std::vector<std::unique_ptr<TDMTableItem>> flist;
};

}  // namespace data
