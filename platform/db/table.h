#pragma once
// A cursor over one dBase table: physical or index order, key search, ranges, master-detail,
// record locks taken by edit. Several cursors over one file share its indexes and locks.

#include "dataset.h"
#include "datasource.h"
#include "lockfile.h"
#include "masterlink.h"
#include "orderedcursor.h"
#include "tabledef.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>

namespace db {

class Database;
class DbfFile;
class MemIndex;

class Table : public Dataset {
public:
    explicit Table(Database* database = nullptr, const QString& tableName = {});
    ~Table() override;

    void setDatabase(Database* database);
    Database* database() const { return database_; }
    void setTableName(const QString& name);   // "FakVy", "FakVy.DBF", "..\\mast.vzt": resolved without regard to case
    const QString& tableName() const { return tableName_; }
    QString filePath() const;                 // resolved path of the open table
    void setExclusive(bool on);
    bool exclusive() const { return exclusive_; }
    void setReadOnly(bool on);
    bool readOnly() const { return readOnly_; }
    bool canModify() const override;
    void setDefaultCodePage(CodePage cp) { defaultCodePage_ = cp; }  // for files without a language driver

    // Order
    void setIndexName(const QString& tag);
    const QString& indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields);   // "A;B": an order on plain fields
    const QString& indexFieldNames() const { return indexFieldNames_; }
    QStringList indexNames() const;
    const IndexDef* indexDef(const QString& tag) const;
    QStringList indexFields() const;          // fields of the current order's key
    // A tag added for this run (the old engine's AddIndex); kept by the file for every cursor.
    void addIndex(const QString& tag, const QString& expression, bool unique = false, bool descending = false);

    // Keys and ranges on the current order. Fewer values than key parts give a partial key.
    bool findKey(const std::vector<Value>& key);
    void findNearest(const std::vector<Value>& key);
    void setRange(const std::vector<Value>& low, const std::vector<Value>& high);
    void cancelRange();
    bool hasRange() const { return pos_.rangeOn(); }

    // Master-detail: the detail shows the range of its current order equal to the master's fields.
    void setMasterSource(DataSource* master, const QString& masterFields);
    DataSource* masterSource() const { return masterLink_.source(); }
    const QString& masterFields() const { return masterLink_.fields(); }

    // Cached updates: posts and deletes stay with this cursor (which shows them in its order,
    // range and filter) until applyUpdates writes them in one transaction, or cancelUpdates
    // drops them. Other cursors and processes see nothing before.
    void setCachedUpdates(bool on);
    bool cachedUpdates() const { return cached_; }
    bool updatesPending() const;
    void applyUpdates();           // in the database's transaction, or one of its own
    void commitUpdates();          // forget what was applied
    void cancelUpdates();
    void revertRecord();           // drops the pending change of the current record
    // Writes the pending changes within the running transaction (Database::applyUpdates).
    void writeCachedUpdates();
    void forgetAppliedPosition() { pendingCurrent_ = 0; }

    // Positions and counts in the file itself.
    quint32 physicalRecNo() const { return curRec_; }
    int physicalRecordCount();
    void flush();                             // forces the table's files to disk
    DbfFile* file() const { return file_.get(); }

    // Record locks held by this cursor (taken by edit, released by post and cancel).
    bool isRecordLocked(quint32 recno) const;
    // Table read/write locks of the process on this file: counted, a write over the
    // process's own read is allowed when no other process reads, releasing it downgrades.
    bool lockTable(LockKind kind);
    void unlockTable(LockKind kind);

protected:
    void doOpen() override;
    void doClose() override;
    bool posFirst() override;
    bool posLast() override;
    bool posNext() override;
    bool posPrior() override;
    bool hasCurrent() const override { return curRec_ != 0; }
    Value readData(int dataIndex) const override;
    Value readOldData(int dataIndex) const override;
    QByteArray readBytes(int dataIndex) const override;
    void writeData(int dataIndex, const Value& v) override;
    void doInitRecord() override;
    void doEdit() override;
    void doPost(bool inserting) override;
    void doCancel(bool inserting) override;
    void doDelete() override;
    void doRefresh() override;
    Bookmark doBookmark() const override { return Bookmark{qint64(curRec_)}; }
    bool doGotoBookmark(const Bookmark& b) override;
    bool doBookmarkValid(const Bookmark& b) const override;
    int doRecordCount() override;
    int doRecNo() override;
    bool doSetRecNo(int n) override;
    qint64 savePosition() const override { return qint64(curRec_); }
    void restorePosition(qint64 pos) override;

private:
    // Pending changes of cached updates; inserted records get numbers from InsertedBase up.
    static constexpr quint32 InsertedBase = 0x80000000u;
    struct Overlay {
        std::map<quint32, std::string> changed;     // stored record -> new bytes
        std::map<quint32, std::string> inserted;    // InsertedBase + n -> bytes
        std::set<quint32> deleted;
        quint32 nextInserted = InsertedBase;
        bool empty() const { return changed.empty() && inserted.empty() && deleted.empty(); }
    };
    bool viewMode() const { return cached_ && !overlay_.empty(); }
    void buildView() const;
    void invalidateView() { viewValid_ = false; }
    bool viewPosition(quint32& pos) const;
    bool inRangeKey(const std::string& key) const;
    void sync() const;
    MemIndex* order() const;
    void setCurrent(quint32 recno);
    void selectOrder();
    void changeOrder(const QString& tag, const QString& fields);
    void applyMasterRange();
    void setMasterRange();
    void releaseLock();
    quint32 liveRecord(quint32 from, int step) const;
    bool placeLive(quint32 recno);
    bool posEnd(bool first);   // posFirst and posLast
    void lockRecord(quint32 recno);
    class Transaction* transaction() const;
    const char* current() const;

    Database* database_ = nullptr;
    QString tableName_;
    QString path_;
    bool exclusive_ = false;
    bool readOnly_ = false;
    CodePage defaultCodePage_ = CodePage::Cp852;
    std::shared_ptr<DbfFile> file_;
    QString indexName_;
    QString indexFieldNames_;
    mutable MemIndex* index_ = nullptr;
    quint32 curRec_ = 0;
    OrderedCursor<MemIndex, quint32> pos_;    // place of curRec_ in the index order, and the range
    mutable int physCount_ = -1;
    mutable quint64 physCountVersion_ = 0;
    std::string buf_;                         // the record being edited or inserted
    std::vector<std::pair<int, Value>> pendingMemo_;
    quint32 lockedRec_ = 0;
    bool openHeld_ = false;
    MasterLink masterLink_;
    bool cached_ = false;
    quint32 pendingCurrent_ = 0;
    Overlay overlay_;
    mutable std::vector<quint32> view_;
    mutable std::unordered_map<quint32, quint32> viewPos_;
    mutable bool viewValid_ = false;
    mutable quint64 viewFileVersion_ = 0;
    mutable quint64 viewIndexVersion_ = 0;
};

}  // namespace db
