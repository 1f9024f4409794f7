#pragma once
// The transaction of a record class: the database's one transaction, by another name.

namespace db {
class Database;
}

namespace core {

class TCustomTransaction {
public:
    explicit TCustomTransaction(db::Database* database) : database_(database) {}
    db::Database* database() const { return database_; }
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

private:
    db::Database* database_;
};

// Starts a transaction when none is running.
void StartTransactionIfNone(TCustomTransaction& transaction);
// Commits when commit is true, else rolls back.
void EndTransaction(TCustomTransaction& transaction, bool commit);

}  // namespace core
