#pragma once
// A database: one folder of tables, reached directly or through an alias of the session.
// Rebinding it closes every dataset that uses it first.

#include <QList>
#include <QString>
#include <memory>

namespace db {

class Dataset;
class Session;
class SchemaCatalog;
class Transaction;
class SqliteHost;

class Database {
public:
    explicit Database(Session* session = nullptr, const QString& aliasOrFolder = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Session& session() const { return *session_; }
    QString name;                                // component name ("AA")

    void setAliasName(const QString& alias);     // follows the alias's folder
    const QString& aliasName() const { return alias_; }
    void setFolder(const QString& folder);       // a folder given directly
    QString folder() const;                      // with '/' separators and a trailing '/'

    void open();
    void close();                                // closes every dataset first
    bool connected() const { return connected_; }
    void closeDatasets();
    const QList<Dataset*>& datasets() const { return datasets_; }

    // A table name of the program as a path: a bare name lies in the folder (".dbf" added
    // when it has no extension), a relative path is taken from it; case is ignored.
    QString tablePath(const QString& tableName) const;
    const SchemaCatalog* catalog() const;

    // The SQL engine over the folder's tables, made on first use.
    SqliteHost& sql();

    // Transactions: every write of the database's tables between start and commit is undone
    // by rollback; record locks taken meanwhile are held to the end.
    void startTransaction();
    void commit();
    void rollback();
    // Writes the cached updates of several tables in one transaction; on failure nothing is
    // written and every table keeps its pending changes.
    void applyUpdates(std::initializer_list<class Table*> tables);
    bool inTransaction() const { return transaction_ != nullptr; }
    Transaction* transaction() const { return transaction_.get(); }

    // Datasets register while they are open.
    void registerDataset(Dataset* ds);
    void unregisterDataset(Dataset* ds);
    void aliasMoved(const QString& alias);       // called by the session

private:
    Session* session_;
    QString alias_;
    QString folder_;
    bool connected_ = false;
    QList<Dataset*> datasets_;
    std::unique_ptr<Transaction> transaction_;
    std::unique_ptr<SqliteHost> sql_;
};

}  // namespace db
