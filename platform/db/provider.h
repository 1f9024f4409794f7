#pragma once
// The link between a client dataset and the tables: fills the dataset from a table or a query,
// and applies its change log to one table record by record, inside one database transaction.
//
// Transactions: with none running, the provider starts one, commits it when the apply stands
// and rolls it back when it stops (abort, too many errors), merging the written rows only
// after the commit. A transaction the caller started stays the caller's: the provider neither
// commits nor rolls it back, and merges every row it wrote into it at once, since that is what
// the transaction now holds (a caller that rolls back drops or reloads the change log itself).

#include "deltarecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace db {

class Database;
class Dataset;
class DbError;
class MemDataset;

// Which original values find the record to change or delete.
enum class UpdateMode {
    WhereAll,       // every field: any change by someone else is a conflict
    WhereChanged,   // the key and the fields this update changes
    WhereKeyOnly,   // the key alone: the last writer wins
};

enum class ReconcileAction {
    Skip,      // leave the record in the change log, go on
    Abort,     // stop; an own transaction is rolled back
    Merge,     // write the change once more, found by the key alone (an insert is skipped)
    Correct,   // write once more with the new values the handler corrected
    Cancel,    // drop the record's change from the change log
    Refresh,   // as Cancel; the dataset shows the table's values after its next fill
};

class Provider {
public:
    explicit Provider(Dataset* source = nullptr, const QString& updateTable = {});
    ~Provider();
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    QString name;
    Dataset* source = nullptr;   // a Table or a Query of the database written to
    QString updateTable;         // for joins; else the source table, or the query's single table
    UpdateMode updateMode = UpdateMode::WhereAll;
    QStringList keyFields;       // fields that identify a record, as the dataset names them
    // Refuses a write with TooManyLocks once the transaction holds this many record locks
    // (appended records count); 0 is no limit. Lets the retry in fresh transactions be tried.
    int maxLocksPerTransaction = 0;

    // Per record, around the write. The before hook may change the new values, or write the
    // record itself and set applied. A DbError thrown by either counts as the record's error;
    // after the after hook's, the record is written all the same and leaves the change log.
    std::function<void(DeltaRecord&, UpdateKind, bool& applied)> beforeUpdateRecord;
    std::function<void(const DeltaRecord&, UpdateKind)> afterUpdateRecord;
    // A record that failed; without a handler the record is skipped.
    std::function<ReconcileAction(const DbError&, UpdateKind, DeltaRecord&)> onReconcileError;

    // Replaces the rows of target by those of the source (a query runs anew).
    void fill(MemDataset& target);

    // Writes the change log of from into the update table; returns the number of records that
    // failed. maxErrors -1 applies what it can; otherwise more errors than maxErrors stop the
    // apply (0: the first error). Rows written and kept are merged; the failed ones stay.
    // Without changes nothing is opened and no transaction is started.
    int applyUpdates(MemDataset& from, int maxErrors);

    // Inside a transaction the caller owns, rows written are merged into the change log at
    // once, as the old client datasets did; with deferMerge they stay in the log and are
    // handed over by takeWrittenRows, so the caller merges them only after its commit (a
    // rollback then leaves every change in the log).
    bool deferMerge = false;
    std::vector<qint64> takeWrittenRows() { return std::exchange(deferred_, {}); }

    Database* database() const;           // the source's
    QString updateTableName() const;      // the table written to; empty when none can be told
    // Position of a field in the values of the delta being applied; for the hooks.
    int fieldIndex(const QString& fieldName) const;

private:
    std::vector<qint64> deferred_;
    struct Resolver;
    bool resolve(Resolver& r, MemDataset& from, DeltaRecord& d, int maxErrors, int& errors, std::vector<qint64>& written);
    void writeRecord(Resolver& r, DeltaRecord& d, UpdateKind kind, UpdateMode mode, bool& wrote);
    void checkLockLimit() const;

    const MemDataset* applying_ = nullptr;
};

}  // namespace db
