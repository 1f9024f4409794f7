#include "ucteka/core/clidataset.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/table.h"

#include <QFileInfo>

namespace core {

TCliDataSet::TCliDataSet(TComponentOwner* owner, db::Database* database, const QString& tableName, bool useOrigDS)
    : UseOrigDataSet(useOrigDS), owner_(owner), database_(database), transaction_(database), tableName_(tableName)
{
    if (!owner_) {
        hiddenOwner_ = std::make_unique<TComponentOwner>();
        owner_ = hiddenOwner_.get();
    }
    provider_ = std::make_unique<db::Provider>();
    provider_->name = UniqueComponentName(owner_, QStringLiteral("provider"));
    owner_->addComponent(provider_->name);
    provider_->onReconcileError = [this](const db::DbError& e, db::UpdateKind kind, db::DeltaRecord& d) {
        db::ReconcileAction action = db::ReconcileAction::Abort;
        if (e.code() != db::ErrorCode::TooManyLocks && reconcileDialog)
            action = reconcileDialog(e, kind, d);
        HandleReconcileError(e, action);
        return action;
    };
}

TCliDataSet::~TCliDataSet()
{
    owner_->removeComponent(provider_->name);
}

QString TCliDataSet::tableName() const
{
    if (QFileInfo(tableName_).suffix().isEmpty())
        return tableName_ + QStringLiteral(".dbf");
    return tableName_;
}

void TCliDataSet::HandleReconcileError(const db::DbError& error, db::ReconcileAction& action)
{
    if (error.code() == db::ErrorCode::TooManyLocks) {
        retryFlag = true;
        action = db::ReconcileAction::Skip;
        return;
    }
    retryFlag = false;
}

void TCliDataSet::refill()
{
    // A query sizes its text fields by the rows it found; edits need the table's widths.
    if (!active() && fieldDefs().isEmpty())
        if (auto* q = dynamic_cast<db::Query*>(provider_->source)) {
            const QString single = db::Query::singleTable(q->sql());
            if (!single.isEmpty()) {
                db::Table t(database_, single);
                t.setReadOnly(true);
                t.open();
                for (int i = 0; i < t.fieldCount(); ++i)
                    fieldDefs().add(t.field(i));
                createDataSet();
            }
        }
    if (provider_->source)
        provider_->fill(*this);
    else if (!active())
        open();
}

void TCliDataSet::OpenTable()
{
    refill();
}

bool TCliDataSet::IsModified() const
{
    return state() == db::DsState::Edit || state() == db::DsState::Insert || (active() && changeCount() > 0);
}

bool TCliDataSet::CDSApplyRejectChanges(bool apply, const TDBDiscardChangesNotify& callBack)
{
    if (!apply && active() && changeCount() > 0 && callBack)
        apply = callBack();
    if (UseOrigDataSet)
        return true;
    return ApplyOrCancelUpdates({this}, apply, transaction_);
}

bool TCliDataSet::ApplyOrCancelUpdates(const std::vector<TCliDataSet*>& datasets, bool apply, TCustomTransaction& transaction)
{
    if (!apply) {
        for (TCliDataSet* ds : datasets)
            if (ds->active()) {
                ds->cancel();
                ds->cancelUpdates();
            }
        return true;
    }
    bool result = false;
    const bool own = UseTransaction && !transaction.InTransaction();
    bool changes = false;
    for (TCliDataSet* ds : datasets) {
        if (!ds->active())
            continue;
        ds->checkBrowseMode();
        if (ds->IsModified()) {
            changes = true;
            if (own)
                transaction.StartTransaction();
            break;
        }
    }
    if (!changes) {
        for (TCliDataSet* ds : datasets)
            if (ds->active())
                ds->cancel();
        return true;
    }
    try {
        bool failed = false;
        for (TCliDataSet* ds : datasets) {
            if (!ds->active())
                continue;
            if (ds->beforeApply)
                ds->beforeApply(*ds);
            int errors = 0;
            if (ds->changeCount() > 0) {
                ds->retryFlag = false;
                int previous = 0;
                int limit = 0;
                for (;;) {
                    errors = ds->provider_->applyUpdates(*ds, limit);
                    if (!ds->retryFlag || errors == 0)
                        break;
                    if (ds->changeCount() == previous)
                        break;
                    previous = limit = ds->changeCount();
                    if (!transaction.InTransaction())
                        break;
                    // The engine's lock limit: keep what this round wrote, go on afresh.
                    transaction.Commit();
                    transaction.StartTransaction();
                }
            }
            if (errors > 0) {
                failed = true;
                break;
            }
            result = true;
            if (ds->afterApply)
                ds->afterApply(*ds);
        }
        if (failed) {
            result = false;
            if (own && transaction.InTransaction())
                transaction.Rollback();
        } else if (own && transaction.InTransaction()) {
            transaction.Commit();
        }
    } catch (...) {
        if (own && transaction.InTransaction())
            transaction.Rollback();
        result = false;
    }
    if (autoRefresh && result)
        for (TCliDataSet* ds : datasets)
            if (ds->active())
                ds->refill();
    return result;
}

void TCliDataSet::setLock(const QString& lockTableName)
{
    if (!lock_)
        lock_ = std::make_unique<db::LockTable>(database_->folder(), lockTableName);
    else {
        lock_->close();
        lock_ = std::make_unique<db::LockTable>(database_->folder(), lockTableName);
    }
}

void TCliDataSet::LockTable(db::LockKind kind)
{
    if (!lock_)
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("nie je zadefinovana lokovacia tabulka"));
    if (!lock_->isOpen())
        lock_->open();
    lock_->lock(kind);
}

void TCliDataSet::UnlockTable(db::LockKind kind)
{
    if (!lock_)
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("nie je zadefinovana lokovacia tabulka"));
    lock_->unlock(kind);
}

bool TCliDataSet::TryLockTable(db::LockKind kind)
{
    try {
        LockTable(kind);
        return true;
    } catch (...) {
        return false;
    }
}

bool TCliDataSet::TryUnlockTable(db::LockKind kind)
{
    try {
        UnlockTable(kind);
        return true;
    } catch (...) {
        return false;
    }
}

void TCliDataSet::setSortIndex(const QString& value)
{
    QStringList fields;
    if (!indexName().isEmpty()) {
        fields = indexFields();
    } else {
        for (const QString& f : indexFieldNames().split(u';', Qt::SkipEmptyParts))
            if (f != sortIndex_)
                fields << f;
    }
    sortIndex_ = value;
    if (!value.isEmpty())
        fields << value;
    setIndexFieldNames(fields.join(u';'));
}

void TCliDataSet::FindOnSort(const db::Value& value)
{
    if (sortIndex_.isEmpty())
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("sort index nie je nastaveny!!!"));
    const QStringList fields = indexFieldNames().split(u';', Qt::SkipEmptyParts);
    std::vector<db::Value> key;
    for (int i = 0; i + 1 < fields.size(); ++i)
        key.push_back(fieldByName(fields[i]).value());
    key.push_back(value);
    findNearest(key);
}

bool TCliDataSet::IsInUse(QString& message)
{
    bool inUse = false;
    QStringList lines{QStringLiteral("Vyskyt v tabulkach: ")};
    for (const TForeignTable& ft : foreignTables) {
        QStringList values;
        try {
            db::Query q(database_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :key").arg(ft.foreignPrimary, ft.table, ft.foreignKey));
            q.setParam(QStringLiteral("key"), fieldByName(ft.primaryKey).value());
            q.open();
            for (q.first(); !q.eof(); q.next())
                values << q.field(0).asString().trimmed();
        } catch (const db::DbError&) {
            continue;   // a table that cannot be read refers to nothing we can show
        }
        if (values.isEmpty())
            continue;
        inUse = true;
        lines[0] += QStringLiteral(" %1 (%2)").arg(ft.niceName).arg(values.size());
        // The label line takes four values, every further line five.
        QString line = ft.niceName + QStringLiteral(": ");
        for (int i = 0; i < values.size(); ++i) {
            if (i >= 4 && i % 5 == 4) {
                lines << line;
                line.clear();
            } else if (i > 0) {
                line += QStringLiteral(", ");
            }
            line += values[i];
        }
        lines << line;
    }
    message.clear();
    for (const QString& l : lines)
        message += l + u'\n';
    return inUse;
}

db::Dataset& TCliDataSet::customTarget()
{
    if (!UseOrigDataSet)
        return *this;
    if (!OrigDataSet)
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("OrigDataSet is not set"));
    return *OrigDataSet;
}

void TCliDataSet::CustomAppend() { customTarget().append(); }
void TCliDataSet::CustomInsert() { customTarget().insert(); }
void TCliDataSet::CustomEdit() { customTarget().edit(); }
void TCliDataSet::CustomPost() { customTarget().post(); }
void TCliDataSet::CustomDelete() { customTarget().remove(); }
void TCliDataSet::CustomNext() { customTarget().next(); }
void TCliDataSet::CustomPrior() { customTarget().prior(); }
bool TCliDataSet::CustomEof() { return customTarget().eof(); }
bool TCliDataSet::CustomBof() { return customTarget().bof(); }

bool TCliDataSet::CustomFind(const std::vector<db::Value>& keyValues)
{
    customTarget();
    return UseOrigDataSet ? OrigDataSet->findKey(keyValues) : findKey(keyValues);
}

void TCliDataSet::CustomSetIndex(const QString& index)
{
    customTarget();
    if (UseOrigDataSet) {
        savedIndex_.hasIndex = !OrigDataSet->indexName().isEmpty();
        savedIndex_.name = savedIndex_.hasIndex ? OrigDataSet->indexName() : OrigDataSet->indexFieldNames();
        OrigDataSet->setIndexName(index);
    } else {
        savedIndex_.hasIndex = !indexName().isEmpty();
        savedIndex_.name = savedIndex_.hasIndex ? indexName() : indexFieldNames();
        setIndexFieldNames(index);
    }
}

void TCliDataSet::CustomResetIndex()
{
    customTarget();
    if (UseOrigDataSet) {
        if (savedIndex_.hasIndex)
            OrigDataSet->setIndexName(savedIndex_.name);
        else
            OrigDataSet->setIndexFieldNames(savedIndex_.name);
    } else {
        if (savedIndex_.hasIndex)
            setIndexName(savedIndex_.name);
        else
            setIndexFieldNames(savedIndex_.name);
    }
}

db::UpdateStatus TCliDataSet::CustomUpdateStatus()
{
    customTarget();
    return UseOrigDataSet ? db::UpdateStatus::Unmodified : updateStatus();
}

bool TCliDataSet::IsUniqRow(const QString& keyFields, const std::vector<db::Value>& keyValues, int options)
{
    db::MemDataset clone;
    clone.cloneCursor(*this, true);
    const bool inserting = state() == db::DsState::Insert;
    const db::Bookmark current = bookmark();
    if (!clone.locate(keyFields, keyValues, options))
        return true;
    if (inserting)
        return false;
    return clone.bookmark() == current;
}

}  // namespace core
