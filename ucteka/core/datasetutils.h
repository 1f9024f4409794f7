#pragma once
// Helpers over the engine's datasets that codebooks and editors share: finding a record
// through a named index, refusing a duplicate key before it is posted, refusing to delete
// a codebook entry that other tables still use, and the users' full names.

#include "db/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Database;
class Dataset;
class Field;
class MemDataset;
class Table;
}  // namespace db

namespace core {

enum LocateByIndexOption { LocateIgnoreCase = 1, LocatePartial = 2 };

// Goes to the record whose key fields ("A;B" or "A,B") hold the values, through the named
// index; the table keeps its own index afterwards and, without a match, its record.
bool LocateByIndex(db::Table& table, const QString& indexName, const QString& keyFields, int options,
                   const std::vector<db::Value>& values);
bool LocateByIndexCds(db::MemDataset& dataset, const QString& indexName, const QString& keyFields, int options,
                      const std::vector<db::Value>& values);

// True when another record of the table (inserting: any record) holds these key values.
// The table is not moved and keeps its edit buffer.
bool IsKeyDuplicate(db::Table& table, const QString& keyFields, const std::vector<db::Value>& values,
                    int locateOptions = 0);

// One detail table and its key fields, in the order of the master's values.
struct DetailKey {
    QString table;
    QStringList fields;
};
// True when some detail table present in the database's folder holds a row whose key
// fields equal the master values.
bool HasDetailRecords(db::Database& database, const std::vector<db::Value>& masterValues,
                      const std::vector<DetailKey>& details);

bool IsDataSetEmpty(const db::Dataset& dataset);
void ClearBlankField(db::Field& field);

// MENO and PRIEZV of the user (id_uziv) in the users' table, opened when closed; "Správca"
// for user 1 without a name; empty for 0 or an unknown user.
QString UserFullName(db::Dataset& users, int userId);

}  // namespace core
