#pragma once
// The SQLite virtual-table module over dBase files: rowid is the record number, equality
// and ranges are answered from the in-memory index tags (equality on any other column from
// an index built for it), and INSERT, UPDATE and DELETE go through the same files, record
// locks and transaction as the table cursors.

#include <QString>
#include <sqlite3.h>

namespace db {

class Database;

// The error of the last operation a virtual table refused (record locked, value too long,
// damaged file ...), so that the statement's caller raises the engine's own error.
struct VtabError {
    int code = 0;      // ErrorCode number, 0 when none
    QString message;
    QString file;
};

// Registers the module "dbf" on the connection; its tables are created with
// CREATE VIRTUAL TABLE temp."NAME" USING dbf('<path>'). Refusals are reported to errorSink.
void registerDbfModule(sqlite3* db, Database& database, VtabError* errorSink);

}  // namespace db
