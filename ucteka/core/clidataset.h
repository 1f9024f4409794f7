#pragma once
// The skeleton of a record class: an in-memory dataset filled and written back through its
// own provider, with a lock table, the tables that refer to its records, and the apply of
// its change log (with that of related datasets) in one transaction.

#include "db/locktable.h"
#include "db/provider.h"
#include "ucteka/core/componentowner.h"
#include "ucteka/core/customtransaction.h"
#include "ucteka/core/mclientdataset.h"

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
class Table;
}

namespace core {

// A table that may refer to this dataset's records.
struct TForeignTable {
    QString table;
    QString niceName;
    QString foreignKey;
    QString foreignPrimary;
    QString primaryKey;
};

// The index saved by CustomSetIndex: an index name when one was set, else the field names.
struct TIndexRec {
    QString name;
    bool hasIndex = false;
};

using TDBDiscardChangesNotify = std::function<bool()>;

class TCliDataSet : public TMCLientDataSet {
public:
    TCliDataSet(TComponentOwner* owner, db::Database* database, const QString& tableName, bool useOrigDS = false);
    ~TCliDataSet() override;

    QString Caption;
    bool UseOrigDataSet = false;
    db::Table* OrigDataSet = nullptr;
    bool UseTransaction = true;
    bool autoRefresh = true;
    bool retryFlag = false;
    std::vector<TForeignTable> foreignTables;
    // Fired around the apply of this dataset's change log.
    std::function<void(TCliDataSet&)> beforeApply, afterApply;
    // Asked for a record that failed with another error than too many locks; Abort without one.
    std::function<db::ReconcileAction(const db::DbError&, db::UpdateKind, db::DeltaRecord&)> reconcileDialog;

    db::Provider& provider() { return *provider_; }
    TCustomTransaction& Transaction() { return transaction_; }
    db::Database* database() const { return database_; }
    QString tableName() const;                    // ".dbf" added when the name has no extension
    virtual void setTableName(const QString& name) { tableName_ = name; }

    virtual void OpenTable();
    virtual bool IsModified() const;
    virtual bool CDSApplyRejectChanges(bool apply, const TDBDiscardChangesNotify& callBack = {});
    // Applies or cancels the changes of the datasets in one transaction; false on failure
    // (the failed records stay in their change logs).
    bool ApplyOrCancelUpdates(const std::vector<TCliDataSet*>& datasets, bool apply, TCustomTransaction& transaction);

    // Lock table
    void setLock(const QString& lockTableName);
    void LockTable(db::LockKind kind);
    void UnlockTable(db::LockKind kind);
    bool TryLockTable(db::LockKind kind);
    bool TryUnlockTable(db::LockKind kind);

    // Sort field kept last in the order.
    const QString& SortIndex() const { return sortIndex_; }
    void setSortIndex(const QString& value);
    void FindOnSort(const db::Value& value);

    // Direct-table mode: with UseOrigDataSet on these act on OrigDataSet, else on this dataset.
    // Direct mode without an OrigDataSet raises InvalidOperation.
    void CustomAppend();
    void CustomInsert();
    void CustomEdit();
    void CustomPost();
    void CustomDelete();
    void CustomNext();
    void CustomPrior();
    bool CustomEof();
    bool CustomBof();
    bool CustomFind(const std::vector<db::Value>& keyValues);
    // A table takes an index name, this dataset index field names ("A;B").
    void CustomSetIndex(const QString& index);
    void CustomResetIndex();
    // Of the current record. A table's edits go straight to its file, so its records are as
    // stored unless it caches updates, whose pending state the table does not tell.
    db::UpdateStatus CustomUpdateStatus();

    virtual bool IsInUse(QString& message);
    bool IsUniqRow(const QString& keyFields, const std::vector<db::Value>& keyValues, int options = 0);

protected:
    void HandleReconcileError(const db::DbError& error, db::ReconcileAction& action);
    void refill();
    db::Dataset& customTarget();

    std::unique_ptr<db::Provider> provider_;

private:
    TComponentOwner* owner_;
    std::unique_ptr<TComponentOwner> hiddenOwner_;
    db::Database* database_;
    TCustomTransaction transaction_;
    QString tableName_;
    QString sortIndex_;
    TIndexRec savedIndex_;
    std::unique_ptr<db::LockTable> lock_;
};

}  // namespace core
