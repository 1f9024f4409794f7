#pragma once
// The dataset contract every table, query and in-memory dataset follows: a cursor over
// ordered records with browse/edit/insert states, events, filters, calculated and lookup
// fields, locate and lookup, bookmarks and notifications to bound controls.

#include "field.h"
#include "filterexpression.h"
#include "value.h"

#include <functional>
#include <memory>
#include <vector>

namespace db {

class DataSource;

enum class DsState { Inactive, Browse, Edit, Insert, SetKey, CalcFields, Filter };

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

enum class ErrorAction { Fail, Abort, Retry };

struct Bookmark {
    qint64 id = -1;
    bool isValid() const { return id >= 0; }
    bool operator==(const Bookmark&) const = default;
};

class Dataset;
using DatasetEvent = std::function<void(Dataset&)>;

struct DatasetEvents {
    DatasetEvent beforeOpen, afterOpen, beforeClose, afterClose;
    DatasetEvent beforeInsert, afterInsert, beforeEdit, afterEdit;
    DatasetEvent beforePost, afterPost, beforeCancel, afterCancel;
    DatasetEvent beforeDelete, afterDelete, beforeScroll, afterScroll;
    DatasetEvent beforeRefresh, afterRefresh;
    DatasetEvent onNewRecord, onCalcFields;
    std::function<void(Dataset&, bool& accept)> onFilterRecord;
    std::function<ErrorAction(Dataset&, const class DbError&)> onPostError, onEditError, onDeleteError;
};

class Dataset {
public:
    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    QString name;            // component name, for messages and look-ups by name

    // Life cycle
    void open();
    void close();
    bool active() const { return state_ != DsState::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    DsState state() const { return state_; }

    // Navigation
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;

    // Editing
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();           // Delete of the old API
    void checkBrowseMode();  // posts a pending edit or insert
    void refresh();
    bool modified() const { return modified_; }
    bool appending() const { return appending_; }  // the insert under way is an append
    virtual bool canModify() const { return true; }   // false for read-only tables
    void appendRecord(const std::vector<Value>& values);  // append, set values in field order, post

    // Fields
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) const { return *fields_.at(size_t(i)); }
    Field& fieldByName(const QString& name) const;  // throws DbError FieldNotFound
    Field* findField(const QString& name) const;
    Field& operator[](const QString& name) const { return fieldByName(name); }
    // Adds a calculated or lookup field; call before open.
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0, int decimals = 0);
    Field& addLookupField(const QString& name, FieldType type, const LookupDef& def, int size = 0);

    // Searching
    bool locate(const QString& keyFields, const std::vector<Value>& values, int options = 0);
    bool locate(const QString& keyField, const Value& value, int options = 0) { return locate(keyField, std::vector<Value>{value}, options); }
    // Finds a record without moving the cursor; the result fields ("A;B") come back as one value
    // each (a single field gives one value). Empty when no record matches.
    std::vector<Value> lookupValues(const QString& keyFields, const std::vector<Value>& values, const QString& resultFields);
    Value lookup(const QString& keyFields, const std::vector<Value>& values, const QString& resultField);

    // Bookmarks
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& b);
    bool bookmarkValid(const Bookmark& b) const;

    // Filters: the text filter and onFilterRecord apply while filtered() is on.
    void setFilter(const QString& text);
    QString filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    void setFilterOptions(int options);  // FilterCaseInsensitive, FilterNoPartialCompare
    int filterOptions() const { return filterOptions_; }

    // Bound controls
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // Counting and positions
    int recordCount();        // records visible under range and filter
    int recNo();              // 1-based position in the current order, 0 when none
    void setRecNo(int n);

    DatasetEvents events;

    // Called by bound controls and the data-aware layer.
    void attachDataSource(DataSource* s);
    void detachDataSource(DataSource* s);
    void notifyFieldChanged(Field& f);

    // Field storage, used by Field.
    Value fieldValue(const Field& f) const;
    void setFieldValue(Field& f, const Value& v);
    Value fieldOldValue(const Field& f) const;
    QByteArray fieldBytes(const Field& f) const;

protected:
    // What a concrete dataset supplies. Positions move over the ordered records of the
    // current index and range; the base class applies the filter.
    virtual void doOpen() = 0;
    virtual void doClose() = 0;
    virtual bool posFirst() = 0;
    virtual bool posLast() = 0;
    virtual bool posNext() = 0;
    virtual bool posPrior() = 0;
    virtual bool hasCurrent() const = 0;
    virtual Value readData(int dataIndex) const = 0;           // current record, or the edit buffer while editing
    virtual Value readOldData(int dataIndex) const = 0;        // the record as stored
    virtual QByteArray readBytes(int dataIndex) const { return readData(dataIndex).toBytes(); }  // stored bytes, no code page
    virtual void writeData(int dataIndex, const Value& v) = 0; // into the edit buffer
    virtual void doInitRecord() = 0;                           // blank edit buffer for insert/append
    virtual void doEdit() = 0;                                 // lock and copy the current record
    virtual void doPost(bool inserting) = 0;                   // write; the cursor stays on the record
    virtual void doCancel(bool inserting) = 0;
    virtual void doDelete() = 0;                               // then the cursor is on the following record if any
    virtual void doRefresh() {}
    virtual Bookmark doBookmark() const = 0;
    virtual bool doGotoBookmark(const Bookmark& b) = 0;
    virtual bool doBookmarkValid(const Bookmark& b) const = 0;
    virtual int doRecordCount() = 0;                           // without the filter
    virtual int doRecNo() = 0;                                 // without the filter
    virtual bool doSetRecNo(int n) = 0;
    // Positions that need no walk can be saved and restored cheaply.
    virtual qint64 savePosition() const = 0;
    virtual void restorePosition(qint64 pos) = 0;

    // For subclasses: declare the stored fields at open; calculated fields were added before.
    void addDataField(const QString& name, FieldType type, int size, int decimals);
    void clearDataFields();
    void clearAllFields();     // stored, calculated and lookup fields; only while closed
    void dataChanged();        // the records changed under the cursor (range, index, refresh)
    void scrolled();           // the cursor moved without the base class knowing
    void setState(DsState s);
    bool acceptRecord();       // filter test of the current record
    void resetCalc() { calcValid_ = false; }
    void setEofBof(bool eof, bool bof) { eof_ = eof; bof_ = bof; }
    // After a nearest-key seek: `placed` when the cursor stands on the first key at or after
    // the one sought, false when that key lies past the end. Ends on an accepted record.
    void settleAfterSeek(bool placed);
    bool seekAccepted(bool forward);   // from the current position, moves to the first accepted record
    // first/last and next/prior: one scroll in either direction.
    void moveToEnd(bool toFirst);
    void step(bool forward);
    void notifyDataSetChanged();
    void notifyScrolled();
    void notifyState();
    // For the destructors of concrete datasets: closes without the close events, whose
    // handlers may capture a derived part or an owner that is already gone.
    void closeDestroying() noexcept;

private:
    void ensureBrowse();
    void computeCalcFields() const;
    void startInsert(bool append);
    bool matchValues(const std::vector<Field*>& fields, const std::vector<Value>& values, int options) const;
    std::vector<Field*> fieldList(const QString& names) const;
    void handleError(const std::function<ErrorAction(Dataset&, const DbError&)>& handler,
                     const std::function<void()>& action);

    std::vector<std::unique_ptr<Field>> fields_;
    int dataFieldCount_ = 0;
    int calcFieldCount_ = 0;
    mutable std::vector<Value> calcValues_;
    mutable bool calcValid_ = false;
    mutable bool inCalc_ = false;
    DsState state_ = DsState::Inactive;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool appending_ = false;
    QString filterText_;
    bool filtered_ = false;
    int filterOptions_ = 0;
    FilterExpression filterExpr_;
    bool filterParsed_ = false;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    bool destroying_ = false;
    std::vector<DataSource*> sources_;
};

}  // namespace db
