#pragma once
// A local SQL statement over the database's tables: SELECT opens as a bidirectional dataset
// with typed fields; other statements run with execSql. Parameters are written ":name" and
// bound by value (dates as dates). CREATE TABLE and ALTER TABLE ... ADD make dBase files.

#include "memdataset.h"

#include <QMap>
#include <map>
#include <sqlite3.h>

namespace db {

class Database;

class Query : public MemDataset {
public:
    explicit Query(Database* database = nullptr, const QString& sql = {});
    ~Query() override;

    void setDatabase(Database* database);
    Database* database() const { return database_; }
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }

    void setParam(const QString& name, const Value& value);   // name without the colon, any case
    Value param(const QString& name) const;
    QStringList paramNames() const;                            // as the statement names them
    void clearParams() { params_.clear(); }

    // Runs a statement that returns no rows; the number of rows it changed. Without an open
    // transaction of the database the statement is all or nothing.
    int execSql();

    // A single-table SELECT whose rows are written back to the table on post and delete.
    bool requestLive = false;

    // The table of a SELECT ... FROM <one table> [WHERE | ORDER BY ...]; empty for joins,
    // grouping, unions and the like.
    static QString singleTable(const QString& sql);

protected:
    void doOpen() override;
    void doPost(bool inserting) override;
    void doDelete() override;

private:
    void bindParams(sqlite3_stmt* st) const;
    void writeBack(bool inserting);

    Database* database_ = nullptr;
    QString sql_;
    QMap<QString, Value> params_;     // upper-case name
    std::vector<qint64> rowIds_;
    std::map<qint64, quint32> recnoOf_;   // live queries: row id -> record number
    QString liveTable_;
    quint32 lastRecno_ = 0;
};

}  // namespace db
