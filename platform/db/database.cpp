#include "database.h"

#include "dataset.h"
#include "dberror.h"
#include "pathresolver.h"
#include "session.h"
#include "sqlitehost.h"
#include "table.h"
#include "transaction.h"

#include <QFileInfo>

namespace db {

Database::Database(Session* session, const QString& aliasOrFolder)
    : session_(session ? session : &Session::defaultSession())
{
    session_->registerDatabase(this);
    if (!aliasOrFolder.isEmpty()) {
        if (session_->isAlias(aliasOrFolder))
            alias_ = aliasOrFolder;
        else
            folder_ = PathResolver::normalizeFolder(aliasOrFolder);
    }
}

Database::~Database()
{
    if (transaction_)
        transaction_->rollback();
    close();
    sql_.reset();
    session_->unregisterDatabase(this);
}

void Database::setAliasName(const QString& alias)
{
    closeDatasets();
    alias_ = alias;
    folder_.clear();
}

void Database::setFolder(const QString& folder)
{
    closeDatasets();
    alias_.clear();
    folder_ = PathResolver::normalizeFolder(folder);
}

QString Database::folder() const
{
    if (!alias_.isEmpty())
        return session_->aliasPath(alias_);
    return folder_;
}

void Database::open()
{
    const QString f = folder();
    if (f.isEmpty() || !QFileInfo(f).isDir())
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Adresár databázy neexistuje."), f.isEmpty() ? alias_ : f);
    // A process that ended inside a transaction left its journal: restore before anyone reads.
    Transaction::recover(f);
    connected_ = true;
}

void Database::startTransaction()
{
    if (transaction_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Transakcia už prebieha."), folder());
    transaction_ = std::make_unique<Transaction>(folder());
}

void Database::applyUpdates(std::initializer_list<Table*> tables)
{
    for (Table* t : tables)
        t->checkBrowseMode();
    const bool own = !transaction_;
    if (own)
        startTransaction();
    try {
        for (Table* t : tables)
            if (t->updatesPending())
                t->writeCachedUpdates();
    } catch (...) {
        if (own)
            rollback();
        for (Table* t : tables)
            t->forgetAppliedPosition();
        throw;
    }
    if (own)
        commit();
    for (Table* t : tables)
        t->commitUpdates();
}

void Database::commit()
{
    if (!transaction_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Neprebieha žiadna transakcia."), folder());
    // Taken out first: a failing commit must not leave a half-ended transaction behind.
    std::unique_ptr<Transaction> t = std::move(transaction_);
    t->commit();
}

void Database::rollback()
{
    if (!transaction_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Neprebieha žiadna transakcia."), folder());
    std::unique_ptr<Transaction> t = std::move(transaction_);
    t->rollback();
    // Cursors re-read what the rollback restored.
    for (Dataset* ds : datasets_)
        if (ds->active() && ds->state() == DsState::Browse)
            ds->refresh();
}

void Database::close()
{
    if (transaction_)
        rollback();
    closeDatasets();
    connected_ = false;
}

SqliteHost& Database::sql()
{
    if (!sql_)
        sql_ = std::make_unique<SqliteHost>(*this);
    return *sql_;
}

void Database::closeDatasets()
{
    // SQL tables follow the folder too.
    if (sql_)
        sql_->detachAll();
    // Closing unregisters, so walk a copy.
    const QList<Dataset*> copy = datasets_;
    for (Dataset* ds : copy)
        ds->close();
}

QString Database::tablePath(const QString& tableName) const
{
    return PathResolver::resolveTable(folder(), tableName);
}

const SchemaCatalog* Database::catalog() const { return session_->catalog(); }

void Database::registerDataset(Dataset* ds)
{
    if (!datasets_.contains(ds))
        datasets_.append(ds);
}

void Database::unregisterDataset(Dataset* ds) { datasets_.removeAll(ds); }

void Database::aliasMoved(const QString& alias)
{
    if (alias_.compare(alias, Qt::CaseInsensitive) == 0)
        closeDatasets();
}

}  // namespace db
