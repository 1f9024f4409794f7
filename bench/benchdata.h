#pragma once
// The data of one table size: the journal as a .DBF and as a SQLite file database with the
// same rows, the chart of accounts beside them, and what the cases derive from them on
// first use. Everything lives in a folder under /tmp that is removed with the object.

#include "benchrows.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Database;
class DbfFile;
}

namespace bench {

class BenchData {
public:
    explicit BenchData(int rows);
    ~BenchData();
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;

    const int rows;
    std::filesystem::path dir;
    QString dbfPath;
    std::shared_ptr<db::DbfFile> dbf;    // kept open so every cursor shares one file
    sqlite3* sql = nullptr;              // the file database: journal t, chart o
    std::vector<QString> lookupKeys;     // existing CISLOMR values in random order
    std::vector<std::string> lookupKeysUtf8;
    Row probe;                           // the first line of a document in the middle

    db::Database& database();            // the folder, for our SQL statements
    sqlite3* memoryCopy();               // journal and chart in an in-memory database
    const std::vector<std::vector<db::Value>>& appendRows(int count);
    const std::vector<SqlRow>& appendSqlRows(int count);

    // A copy of the journal for the cases of several processes: ours with no tag of this
    // process, SQLite's with the three indexes of kJournalTags. Writes to it by other
    // processes leave the journal of the other cases as it is.
    struct SharedCopy {
        QString dbfPath;
        std::string sqlitePath;
    };
    const SharedCopy& sharedCopy();

private:
    void generate();
    void generateChart();

    std::unique_ptr<db::Database> database_;
    sqlite3* memory_ = nullptr;
    std::vector<std::vector<db::Value>> appendRows_;
    std::vector<SqlRow> appendSqlRows_;
    std::unique_ptr<SharedCopy> shared_;
};

// The data of the size asked for; the data of another size are dropped first, so that at
// most one size takes memory and disk at a time.
BenchData& data(int rows);
void dropData();

}  // namespace bench
