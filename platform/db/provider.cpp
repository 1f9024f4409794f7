#include "provider.h"

#include "database.h"
#include "dberror.h"
#include "dbffile.h"
#include "lockfile.h"
#include "memdataset.h"
#include "query.h"
#include "table.h"
#include "transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace db {

namespace {

QString rtrimmed(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The record still holds the value the client read: text without its padding, numbers to
// the field's decimals (the file keeps no more).
bool sameValue(const Field& f, const Value& want)
{
    if (want.isNull())
        return f.isNull();
    const Value have = f.value();
    switch (f.dataType()) {
    case FieldType::String:
    case FieldType::Memo:
        return rtrimmed(have.toString()) == rtrimmed(want.toString());
    case FieldType::Date:
        return !have.isNull() && have.toDate() == want.toDate();
    case FieldType::Boolean:
        return !have.isNull() && have.toBool() == want.toBool();
    case FieldType::Blob:
        return have.toBytes() == want.toBytes();
    default:
        return !have.isNull() && std::abs(have.toDouble() - want.toDouble()) < 0.5 * std::pow(10.0, -f.decimals());
    }
}

bool comparable(const Field& f)
{
    return f.dataType() != FieldType::Memo && f.dataType() != FieldType::Blob;
}

[[noreturn]] void throwChanged(const Table& t)
{
    throwDbError(ErrorCode::RecordChanged, QStringLiteral("Záznam bol zmenený iným užívateľom."), t.filePath());
}

}  // namespace

// A private cursor on the update table, with the delta's columns mapped to its fields.
struct Provider::Resolver {
    Resolver(Database& db, const QString& tableName, const MemDataset& from, const Provider& p);

    void cancelPending();
    std::vector<int> whereColumns(const DeltaRecord& d, UpdateMode mode) const;
    bool matches(const DeltaRecord& d, const std::vector<int>& cols) const;
    void locate(const DeltaRecord& d, const std::vector<int>& where);
    void lockAndRecheck(const DeltaRecord& d, const std::vector<int>& where);
    void insert(const DeltaRecord& d);
    void modify(const DeltaRecord& d, UpdateMode mode);
    void remove(const DeltaRecord& d, UpdateMode mode);

    Table table;
    std::vector<Field*> target;   // per column of the delta: the table's field, or null
    std::vector<int> keys;        // columns of the key fields
};

Provider::Resolver::Resolver(Database& db, const QString& tableName, const MemDataset& from, const Provider& p)
    : table(&db, tableName)
{
    table.name = p.name;
    table.open();
    const FieldDefs& defs = from.fieldDefs();
    target.resize(size_t(defs.count()), nullptr);
    for (int i = 0; i < defs.count(); ++i) {
        Field* f = table.findField(defs.at(i).name);
        target[size_t(i)] = f && f->kind() == FieldKind::Data ? f : nullptr;
    }
    QStringList names;
    for (const QString& k : p.keyFields) {
        const int i = defs.indexOf(k.trimmed());
        if (i < 0 || !target[size_t(i)])
            throwDbError(ErrorCode::FieldNotFound, QStringLiteral("Kľúčové pole %1 nie je v datasete %2 aj v tabuľke %3.").arg(k, from.name, tableName), table.filePath());
        keys.push_back(i);
        names << target[size_t(i)]->fieldName();
    }
    if (keys.empty() && p.updateMode != UpdateMode::WhereAll)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Poskytovateľ %1 nemá určené kľúčové polia.").arg(p.name), table.filePath());
    // The key's order narrows each search to the records of that key.
    if (!keys.empty())
        table.setIndexFieldNames(names.join(QLatin1Char(';')));
}

void Provider::Resolver::cancelPending()
{
    try {
        table.cancel();
        if (table.hasRange())
            table.cancelRange();
    } catch (const DbError&) {
    }
}

std::vector<int> Provider::Resolver::whereColumns(const DeltaRecord& d, UpdateMode mode) const
{
    std::vector<int> cols = keys;
    auto add = [&](int i) {
        if (std::find(cols.begin(), cols.end(), i) == cols.end())
            cols.push_back(i);
    };
    for (int i = 0; i < int(target.size()); ++i) {
        const Field* f = target[size_t(i)];
        if (!f || !comparable(*f))
            continue;
        if (mode == UpdateMode::WhereAll || (mode == UpdateMode::WhereChanged && d.kind == UpdateKind::Modify && d.changed(i)))
            add(i);
    }
    if (cols.empty())  // nothing would tell one record from another
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam v tabuľke nemožno nájsť: nie sú určené kľúčové polia."), table.filePath());
    return cols;
}

bool Provider::Resolver::matches(const DeltaRecord& d, const std::vector<int>& cols) const
{
    for (int i : cols)
        if (!sameValue(*target[size_t(i)], d.oldValues.at(size_t(i))))
            return false;
    return true;
}

void Provider::Resolver::locate(const DeltaRecord& d, const std::vector<int>& where)
{
    if (!keys.empty()) {
        std::vector<Value> key;
        for (int k : keys)
            key.push_back(d.oldValues.at(size_t(k)));
        table.setRange(key, key);
    }
    Bookmark found;
    for (table.first(); !table.eof(); table.next()) {
        if (matches(d, where)) {
            found = table.bookmark();
            break;
        }
    }
    if (!keys.empty())
        table.cancelRange();
    if (!found.isValid())
        throwChanged(table);
    table.gotoBookmark(found);
}

// Edit locks the record and reads it again: someone may have written it since the search.
// The transaction keeps the lock after the cancel.
void Provider::Resolver::lockAndRecheck(const DeltaRecord& d, const std::vector<int>& where)
{
    table.edit();
    if (!matches(d, where)) {
        table.cancel();
        throwChanged(table);
    }
}

void Provider::Resolver::insert(const DeltaRecord& d)
{
    table.append();
    for (size_t i = 0; i < target.size(); ++i)
        if (target[i] && !d.newValues.at(i).isNull())
            target[i]->setValue(d.newValues[i]);
    table.post();
    // A record the transaction may still take back is nobody else's to edit; it also counts
    // towards the transaction's locks, as it did in the old engine.
    if (Transaction* tx = table.database()->transaction()) {
        DbfFile& file = *table.file();
        const quint32 recno = table.physicalRecNo();
        if (file.locks().tryLockRecord(recno, tx->lockOwner()))
            tx->holdLock(file, recno);
    }
}

void Provider::Resolver::modify(const DeltaRecord& d, UpdateMode mode)
{
    const std::vector<int> where = whereColumns(d, mode);
    locate(d, where);
    std::vector<int> changed;
    for (int i = 0; i < int(target.size()); ++i)
        if (target[size_t(i)] && d.changed(i))
            changed.push_back(i);
    if (changed.empty())
        return;  // only fields the table does not have
    lockAndRecheck(d, where);
    for (int i : changed)
        target[size_t(i)]->setValue(d.newValues.at(size_t(i)));
    table.post();
}

void Provider::Resolver::remove(const DeltaRecord& d, UpdateMode mode)
{
    const std::vector<int> where = whereColumns(d, mode);
    locate(d, where);
    lockAndRecheck(d, where);
    table.cancel();
    table.remove();
}

// ---------------------------------------------------------------- provider

Provider::Provider(Dataset* src, const QString& table) : source(src), updateTable(table) {}

Provider::~Provider() = default;

Database* Provider::database() const
{
    if (auto* t = dynamic_cast<Table*>(source))
        return t->database();
    if (auto* q = dynamic_cast<Query*>(source))
        return q->database();
    return nullptr;
}

QString Provider::updateTableName() const
{
    if (!updateTable.isEmpty())
        return updateTable;
    if (auto* t = dynamic_cast<Table*>(source))
        return t->tableName();
    if (auto* q = dynamic_cast<Query*>(source))
        return Query::singleTable(q->sql());
    return {};
}

int Provider::fieldIndex(const QString& fieldName) const
{
    if (!applying_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Poskytovateľ %1 práve nezapisuje zmeny.").arg(name));
    const int i = applying_->fieldDefs().indexOf(fieldName);
    if (i < 0)
        throwDbError(ErrorCode::FieldNotFound, QStringLiteral("Pole %1 nie je v datasete %2.").arg(fieldName, applying_->name));
    return i;
}

void Provider::fill(MemDataset& target)
{
    if (!source)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Poskytovateľ %1 nemá zdrojový dataset.").arg(name));
    if (auto* q = dynamic_cast<Query*>(source); q && q->active())
        q->close();  // so that it runs anew
    if (target.active())
        target.emptyDataSet();
    target.loadFrom(*source);
}

void Provider::checkLockLimit() const
{
    if (maxLocksPerTransaction <= 0)
        return;
    const Transaction* tx = database()->transaction();
    if (tx && tx->lockCount() >= maxLocksPerTransaction)
        throwDbError(ErrorCode::TooManyLocks, QStringLiteral("Transakcia drží priveľa zámkov záznamov."));
}

void Provider::writeRecord(Resolver& r, DeltaRecord& d, UpdateKind kind, UpdateMode mode, bool& wrote)
{
    bool applied = false;
    if (beforeUpdateRecord)
        beforeUpdateRecord(d, kind, applied);
    if (!applied) {
        checkLockLimit();
        switch (kind) {
        case UpdateKind::Insert: r.insert(d); break;
        case UpdateKind::Modify: r.modify(d, mode); break;
        case UpdateKind::Delete: r.remove(d, mode); break;
        }
    }
    wrote = true;
    if (afterUpdateRecord)
        afterUpdateRecord(d, kind);
}

// One record with its reconcile; false stops the apply.
bool Provider::resolve(Resolver& r, MemDataset& from, DeltaRecord& d, int maxErrors, int& errors, std::vector<qint64>& written)
{
    const UpdateKind kind = d.kind;
    UpdateMode mode = updateMode;
    for (bool retried = false;; retried = true) {
        bool wrote = false;
        try {
            writeRecord(r, d, kind, mode, wrote);
            written.push_back(d.rowId);
            return true;
        } catch (const DbError& e) {
            r.cancelPending();
            // Failed in the after hook: the table has the record, so the log must not keep it.
            if (wrote)
                written.push_back(d.rowId);
            const ReconcileAction action = onReconcileError ? onReconcileError(e, kind, d) : ReconcileAction::Skip;
            // One more try, never a second: a handler that keeps asking would loop.
            if (!wrote && !retried) {
                if (action == ReconcileAction::Correct)
                    continue;
                if (action == ReconcileAction::Merge && kind != UpdateKind::Insert && !r.keys.empty()) {
                    mode = UpdateMode::WhereKeyOnly;
                    continue;
                }
            }
            ++errors;
            if (!wrote && (action == ReconcileAction::Cancel || action == ReconcileAction::Refresh))
                from.revertRow(d.rowId);
            if (action == ReconcileAction::Abort)
                return false;
            return maxErrors < 0 || errors <= maxErrors;
        }
    }
}

int Provider::applyUpdates(MemDataset& from, int maxErrors)
{
    if (!from.active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: dataset nie je otvorený, zmeny nemožno zapísať.").arg(from.name));
    from.checkBrowseMode();
    std::vector<DeltaRecord> delta = from.delta();
    if (delta.empty())
        return 0;
    Database* db = database();
    if (!db)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Poskytovateľ %1 nemá zdrojový dataset s databázou.").arg(name));
    const QString tableName = updateTableName();
    if (tableName.isEmpty())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Poskytovateľ %1 nevie, do ktorej tabuľky zapísať zmeny.").arg(name));

    Resolver r(*db, tableName, from, *this);
    struct Applying {
        const MemDataset*& slot;
        ~Applying() { slot = nullptr; }
    } applying{applying_};
    applying_ = &from;

    const bool own = !db->inTransaction();
    if (own)
        db->startTransaction();
    std::vector<qint64> written;
    auto merge = [&] {
        if (!own && deferMerge) {
            deferred_.insert(deferred_.end(), written.begin(), written.end());
            return;
        }
        for (qint64 id : written)
            from.mergeRow(id);
    };
    int errors = 0;
    bool stopped = false;
    try {
        for (DeltaRecord& d : delta) {
            if (!resolve(r, from, d, maxErrors, errors, written)) {
                stopped = true;
                break;
            }
        }
    } catch (...) {
        r.cancelPending();
        if (!own)
            merge();
        else if (db->inTransaction())
            db->rollback();
        throw;
    }
    r.table.close();
    if (own) {
        if (stopped) {
            db->rollback();
            return errors;
        }
        db->commit();
    }
    merge();
    return errors;
}

}  // namespace db
