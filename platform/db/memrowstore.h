#pragma once
// The rows of an in-memory dataset, shared by all its cursors (clones): current values, the
// change log (status and values as of the last merge per row) and the sort orders the cursors
// use, kept up to date on every write so that each cursor sees the writes of the others.

#include "deltarecord.h"
#include "fielddefs.h"
#include "memroworder.h"

#include <memory>
#include <vector>

namespace db {

struct MemRow {
    std::vector<Value> values;
    std::vector<Value> original;   // Modified and Deleted rows: the values as of the last merge
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 changeSeq = 0;         // when the row entered the change log
};

class MemRowStore {
public:
    explicit MemRowStore(const FieldDefs& defs);

    const FieldDefs& fieldDefs() const { return defs_; }
    int fieldCount() const { return defs_.count(); }

    // A value converted to the field's type and checked against its size; throws DbError.
    Value coerce(int field, const Value& v) const;
    std::vector<Value> blankRow() const;

    const MemRow* row(qint64 id) const;      // nullptr when the row is gone
    bool isLive(qint64 id) const;            // present and not deleted

    MemRowOrder& natural() { return *orders_.front(); }
    // The order over these parts, built on first use and shared by every cursor.
    MemRowOrder& order(const std::vector<MemRowOrder::Part>& parts);
    // Refuses from now on a post that repeats a key of these parts; throws when rows already do.
    void addUnique(const QString& indexName, const std::vector<MemRowOrder::Part>& parts);

    // Writes; with log the change log records them. Unique keys are checked first.
    qint64 insertRow(std::vector<Value> values, bool log);
    void updateRow(qint64 id, std::vector<Value> values, bool log);
    void deleteRow(qint64 id, bool log);

    // Rows appended without the log and without order upkeep; finishLoad sorts them in and,
    // when they repeat a unique key, takes them out again and throws.
    qint64 loadRow(std::vector<Value> values);
    void finishLoad(qint64 firstLoaded);
    void discardLoad(qint64 firstLoaded);

    // Change log
    UpdateStatus status(qint64 id) const;
    int changeCount() const { return changes_; }
    std::vector<DeltaRecord> delta() const;
    void revertRow(qint64 id);               // back to the values as of the last merge
    void mergeRow(qint64 id);                // accept the row's change
    void cancelUpdates();
    void mergeChangeLog();
    void clear();                            // every row and the log; ids go on growing

private:
    MemRow* rowAt(qint64 id);
    void link(qint64 id, const std::vector<Value>& values);
    void unlink(qint64 id);
    void checkUnique(const std::vector<Value>& values, qint64 except) const;
    void setStatus(MemRow& r, UpdateStatus s);
    void rebuild(MemRowOrder& o);
    void drop(qint64 id);

    FieldDefs defs_;
    std::vector<std::unique_ptr<MemRow>> rows_;   // row id - idBase_ - 1
    qint64 idBase_ = 0;
    std::vector<std::unique_ptr<MemRowOrder>> orders_;   // the natural order first
    struct Unique {
        QString name;
        MemRowOrder* order;
    };
    std::vector<Unique> uniques_;
    quint64 seq_ = 0;
    int changes_ = 0;
};

}  // namespace db
