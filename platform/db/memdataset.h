#pragma once
// The in-memory client dataset: rows defined by field definitions and held in memory, sort
// orders from index definitions or field lists, keys, ranges and master-detail as a table has
// them, cursors cloned over the same rows, and a change log that a provider applies.

#include "dataset.h"
#include "datasource.h"
#include "deltarecord.h"
#include "fielddefs.h"
#include "indexdefs.h"
#include "masterlink.h"
#include "orderedcursor.h"

#include <functional>
#include <memory>
#include <string>

namespace db {

class MemRowOrder;
class MemRowStore;

class MemDataset : public Dataset {
public:
    MemDataset();
    ~MemDataset() override;

    // Definitions; change them while the dataset is closed.
    FieldDefs& fieldDefs() { return fieldDefs_; }
    const FieldDefs& fieldDefs() const { return fieldDefs_; }
    IndexDefs& indexDefs() { return indexDefs_; }
    const IndexDefs& indexDefs() const { return indexDefs_; }

    void createDataSet();      // new, empty rows from the definitions, then open
    void emptyDataSet();       // every row and the change log gone, for every cursor over them
    // Closes and forgets the index field names, filter, index and field definitions, stored
    // fields and master fields. Does nothing to a dataset without fields, so definitions
    // made before the first create stay.
    void clearFields();
    // A sort order defined while open: added to the definitions and, when unique, enforced.
    void addIndex(const MemIndexDef& def);

    // Order
    void setIndexName(const QString& name);
    const QString& indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields);   // "A;B", ascending, case sensitive
    const QString& indexFieldNames() const { return indexFieldNames_; }
    QStringList indexFields() const;                  // fields of the current order

    // Keys and ranges on the current order. Fewer values than key fields give a partial key.
    bool findKey(const std::vector<Value>& key);
    void findNearest(const std::vector<Value>& key);
    void setRange(const std::vector<Value>& low, const std::vector<Value>& high);
    void cancelRange();
    bool hasRange() const { return pos_.rangeOn(); }

    // Master-detail: the detail shows the range of its current order equal to the master's fields.
    void setMasterSource(DataSource* master, const QString& masterFields);
    DataSource* masterSource() const { return masterLink_.source(); }
    const QString& masterFields() const { return masterLink_.fields(); }

    // Another cursor over the rows of source, which must be open. With reset it has no index,
    // range, filter or master link; else it takes those of source, or with keepSettings keeps
    // its own.
    void cloneCursor(MemDataset& source, bool reset, bool keepSettings = false);

    // Copies every row of source (open, or opened for the copy) in its order, as unchanged rows.
    // A closed dataset without field definitions takes those of source's fields and is created.
    // All or nothing: a value that does not fit leaves the rows as they were.
    void loadFrom(Dataset& source);

    // Change log
    bool logChanges = true;
    int changeCount() const;                          // rows inserted, modified or deleted since the last merge
    UpdateStatus updateStatus() const;                // of the current row
    UpdateStatus rowStatus(qint64 rowId) const;
    void cancelUpdates();                             // undo every change since the last merge
    void revertRecord();                              // undo the changes of the current row
    void revertRow(qint64 rowId);
    void mergeChangeLog();                            // accept every change
    void mergeRow(qint64 rowId);                      // accept one row's change (applied by a provider)
    std::vector<DeltaRecord> delta() const;           // in the order the rows were first changed

protected:
    // Bulk load of unchanged rows, all or nothing: fill gets a blank row and returns false
    // when no row is left; the ids of the rows loaded go to ids when given.
    void loadRows(const std::function<bool(std::vector<Value>& row)>& fill, std::vector<qint64>* ids = nullptr);

    void doOpen() override;
    void doClose() override;
    bool posFirst() override;
    bool posLast() override;
    bool posNext() override;
    bool posPrior() override;
    bool hasCurrent() const override { return curId_ != 0; }
    Value readData(int dataIndex) const override;
    Value readOldData(int dataIndex) const override;
    void writeData(int dataIndex, const Value& v) override;
    void doInitRecord() override;
    void doEdit() override;
    void doPost(bool inserting) override;
    void doCancel(bool inserting) override;
    void doDelete() override;
    Bookmark doBookmark() const override { return Bookmark{curId_ ? curId_ : -1}; }
    bool doGotoBookmark(const Bookmark& b) override;
    bool doBookmarkValid(const Bookmark& b) const override;
    int doRecordCount() override;
    int doRecNo() override;
    bool doSetRecNo(int n) override;
    qint64 savePosition() const override { return curId_; }
    void restorePosition(qint64 pos) override;

private:
    MemRowStore& store() const;
    void ensureOpen() const;
    void selectOrder();
    void changeOrder(const QString& indexName, const QString& fieldNames);
    void setCurrent(qint64 id);
    void setAt(quint32 ordinal);
    bool inRange(qint64 id) const;
    bool masterLinked() const;
    void applyMasterRange();
    void setMasterRange();
    void afterLogChange();
    void settle();

    FieldDefs fieldDefs_;
    IndexDefs indexDefs_;
    std::shared_ptr<MemRowStore> store_;
    QString indexName_;
    QString indexFieldNames_;
    MemRowOrder* order_ = nullptr;       // the natural order when no index is chosen
    qint64 curId_ = 0;
    OrderedCursor<MemRowOrder, qint64> pos_;   // place of curId_ in order_, and the range
    std::vector<Value> buf_;             // the row being edited or inserted
    qint64 editId_ = 0;
    MasterLink masterLink_;
};

}  // namespace db
