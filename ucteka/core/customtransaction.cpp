#include "ucteka/core/customtransaction.h"

#include "db/database.h"

namespace core {

void TCustomTransaction::StartTransaction() { database_->startTransaction(); }
void TCustomTransaction::Commit() { database_->commit(); }
void TCustomTransaction::Rollback() { database_->rollback(); }
bool TCustomTransaction::InTransaction() const { return database_->inTransaction(); }

void StartTransactionIfNone(TCustomTransaction& transaction)
{
    if (!transaction.InTransaction())
        transaction.StartTransaction();
}

void EndTransaction(TCustomTransaction& transaction, bool commit)
{
    if (commit)
        transaction.Commit();
    else
        transaction.Rollback();
}

}  // namespace core
