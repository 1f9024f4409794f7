#pragma once
// The SQL engine of a database: an in-memory SQLite connection whose tables are virtual
// tables over the folder's dBase files, with the program's collation and text functions.

#include "dbfvtab.h"

#include <QString>
#include <QHash>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace db {

class Database;

class SqliteHost {
public:
    explicit SqliteHost(Database& database);
    ~SqliteHost();
    SqliteHost(const SqliteHost&) = delete;
    SqliteHost& operator=(const SqliteHost&) = delete;

    sqlite3* handle() const { return db_; }
    Database& database() const { return database_; }

    // Prepares a statement; a table named in it that SQLite does not know yet is taken as a
    // file of the database folder (a bare name, ".dbf" added) or a double-quoted path
    // relative to it, attached as a virtual table, and the statement prepared again.
    sqlite3_stmt* prepare(const QString& sql);

    // Attaches a table file under the given SQL name (done by prepare when needed).
    void attachTable(const QString& sqlName, const QString& path);
    // The file behind an attached table name, empty when the name is not one of ours.
    QString attachedPath(const QString& sqlName) const { return paths_.value(sqlName); }
    // Drops every attached table (the folder was rebound or the tables were closed).
    void detachAll();

    // Throws DbError with SQLite's message and the statement.
    [[noreturn]] void fail(const QString& what, const QString& sql = {}) const;

private:
    mutable VtabError error_;
    Database& database_;
    sqlite3* db_ = nullptr;
    QStringList attached_;
    QHash<QString, QString> paths_;
};

// Registers the Slovak/Czech collation "SK", Unicode upper() and lower(), a case-sensitive
// like() and year(), month(), day() on a connection.
void registerSqlFunctions(sqlite3* db);

}  // namespace db
