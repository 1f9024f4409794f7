#pragma once
// One dBase IV table file (.DBF, with its .DBT memo file) as a process sees it. Every cursor
// of the process over the same file shares one DbfFile: its descriptor and locks, its
// mapping and its in-memory index tags. Records are read from a shared mapping, written
// with pwrite; another process's writes are noticed through the change stamp in the header.
// When another program shrinks the file under the mapping, every later read throws DbError
// and the next open reads the file anew (see MappedFile).

#include "mappedfile.h"
#include "tabledef.h"
#include "value.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace db {

class ChangeLog;
class Codec;
class DbtFile;
class IndexStore;
class LockFile;
class MemIndex;

struct DbfFieldInfo {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0;   // from the start of the record (the delete flag is byte 0)
};

class DbfFile {
public:
    // Header offsets the engine and the maintenance helpers rely on.
    static constexpr int OffRecordCount = 4;
    static constexpr int OffHeaderLength = 8;
    static constexpr int OffRecordLength = 10;
    static constexpr int OffChangeStamp = 16;
    static constexpr int OffIndexFlag = 28;
    static constexpr int OffLanguageDriver = 29;

    // The process's DbfFile of the path (already resolved), opened when needed. Throws DbError
    // TableNotFound for a missing file, DamagedFile for a header that cannot be read. The
    // first open in the process finishes what a process that died in a transaction left in
    // the table's folder (see Journal), so no door shows a half-done transaction.
    static std::shared_ptr<DbfFile> open(const QString& path, CodePage fallback = CodePage::Cp852);
    // Drops the process's object of the path from the registry, so that the next open reads
    // the file anew (after maintenance replaced it); cursors still open keep the old one.
    static void forget(const QString& path);
    // Writes a new empty table (and its memo file when a field is M). Replaces an existing file.
    static void create(const QString& path, const std::vector<FieldDef>& fields, CodePage codePage);
    // Checks a table file's structure from its bytes (the fuzz target and repair use it).
    static void validateHeader(const QByteArray& head, qint64 fileSize, const QString& path);

    ~DbfFile();
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    const QString& path() const { return path_; }
    bool readOnly() const;
    const Codec& codec() const { return *codec_; }
    CodePage codePage() const { return codePage_; }
    quint8 languageDriver() const { return ldid_; }
    quint8 version() const { return version_; }

    int fieldCount() const { return int(fields_.size()); }
    const DbfFieldInfo& field(int i) const { return fields_[size_t(i)]; }
    int fieldIndex(const QString& name) const;
    std::vector<FieldDef> fieldDefs() const;
    int recordLength() const { return recordLength_; }
    int headerLength() const { return headerLength_; }

    // True when the path now names another file (maintenance elsewhere replaced the table),
    // or the file shrank under the mapping: the object no longer shows the table.
    bool replaced() const;

    // Notices another process's writes; true when the file changed since the last look.
    bool sync();
    quint32 recordCount() const { return recordCount_; }
    quint32 changeStamp() const { return stamp_; }
    quint64 localVersion() const { return localVersion_; }   // changes with every write seen or made

    // The record's bytes, valid until the next call into this file; null beyond the end.
    // A caller that reads them itself calls checkMapping() before it trusts what it read.
    const char* record(quint32 recno);
    bool isDeleted(quint32 recno);
    // Throws DbError when another program shrank the file under the mapping: the bytes read
    // since may be zeros in place of the lost pages.
    void checkMapping()
    {
        if (map_.lost() || (!tagMaps_.empty() && tagMapLost())) [[unlikely]]
            mappingLost();
    }

    // Writes (under the header lock; indexes maintained; change stamp bumped).
    void writeRecord(quint32 recno, const char* data);
    // beforeWrite learns the new record's number under the header lock, before it is written.
    quint32 appendRecord(const char* data, const std::function<void(quint32)>& beforeWrite = {});
    // Rollback of appends: marks the records deleted, also those past the count that a
    // process killed in the middle of an append left, and lowers the count past the deleted
    // records at the end, down to countBefore at most. The file is then cut back behind the
    // count when no other process maps it; otherwise the records stay in it deleted, so a
    // repair that counts the file by its size, or a reader that ignores the count, finds
    // them deleted too.
    void giveBack(const std::vector<quint32>& recnos, quint32 countBefore);
    void setDeleted(quint32 recno, bool deleted);
    void flush();
    // Around the writes of one SQL statement, a batch move or a transaction's appends: the
    // header lock is held from begin to end, and the header (record count and change stamp)
    // is written once at the end instead of with each record (two lock calls and a header
    // write per record otherwise). Other processes see the batch's appended records only
    // then, each of them whole; a process killed in the middle leaves them uncounted past
    // the end, as a kill between a record and its count does. Nested calls count.
    void beginWriteBatch();
    void endWriteBatch();

    // Field values of a record buffer.
    Value readValue(const char* record, int field);
    void writeValue(char* record, int field, const Value& v);  // memo contents go to the memo file at once
    QByteArray readMemo(const char* record, int field);
    // A number field as written: blanks, an optional sign, digits with at most one decimal
    // point, blanks. Anything else ("1.2.3", "--5", "12 345.67", the asterisks of an
    // overflow) reads as null, never as another number; isNumberText tells it from a blank.
    static double decodeNumber(const char* p, int width, bool* isNull);
    static bool isNumberText(const char* p, int width);   // blank or a whole number
    static QDate decodeDate(const char* p);
    // False when the memo field refers to something that is no memo of the memo file (such a
    // field reads as empty).
    bool memoReferenceValid(const char* record, int field);

    // Index tags: declared by the catalogue or added at run time, built on first use.
    void declareIndex(const IndexDef& def);
    void addRunTimeIndex(const IndexDef& def);       // kept for the rest of the run
    bool hasIndex(const QString& tag) const;
    QStringList indexNames() const;
    const IndexDef* indexDef(const QString& tag) const;
    MemIndex& index(const QString& tag);              // builds when needed
    MemIndex& adHocIndex(const std::vector<KeyPart>& parts);
    void dropIndexes();                               // forget every built tag
    // Brings a stale tag of this file up to date: the change log's entries since the stamp it
    // shows, else the tag cache, else a build (which the tag cache then keeps).
    void refresh(MemIndex& idx);
    // How the last stale tag was brought up to date (the tests and the benchmark ask).
    enum class Refresh { None, FollowedLog, FromCache, Built };
    // Below this many records a tag builds faster than its cache file or log is read: such
    // tables keep neither.
    static constexpr quint32 MinRecordsToKeepTags = 2048;
    Refresh lastRefresh() const { return lastRefresh_; }

    LockFile& locks() { return *locks_; }
    std::shared_ptr<LockFile> lockFile() const { return locks_; }
    DbtFile* memo() { return memo_.get(); }

private:
    DbfFile() = default;
    void load(const QString& path, CodePage fallback);
    void remap(quint64 needed);
    qint64 readHeader(QByteArray& head) const;
    Value decodeValue(const char* record, int field);
    [[noreturn]] void mappingLost();
    void readHeaderLocked();
    // The change stamp: bumpStamp advances it and writes the header at once; stampWrite does
    // so for one write, or leaves it to the end of the write batch; writeHeader writes the
    // date, the record count and the given stamp.
    void bumpStamp();
    void stampWrite();
    void writeHeader(quint32 stamp);
    void maintainIndexes(quint32 recno, const char* data);
    void noteChange(quint32 recno);
    bool catchUp(MemIndex& idx);
    bool restoreTag(MemIndex& idx);
    void buildTag(MemIndex& idx, bool keep);
    void keepTags();
    bool spotCheck(MemIndex& idx);
    QByteArray tagSignature(const MemIndex& idx) const;
    bool tagMapLost() const;
    void pwriteAll(const char* data, size_t n, qint64 offset);

    QString path_;
    QString key_;   // canonical path
    std::shared_ptr<LockFile> locks_;
    std::unique_ptr<DbtFile> memo_;
    const Codec* codec_ = nullptr;
    CodePage codePage_ = CodePage::Cp852;
    quint8 ldid_ = 0;
    quint8 version_ = 0x03;
    std::vector<DbfFieldInfo> fields_;
    int headerLength_ = 0;
    int recordLength_ = 0;
    quint32 recordCount_ = 0;
    quint32 stamp_ = 0;
    quint64 localVersion_ = 0;
    int batch_ = 0;               // open write batches (under the header lock)
    bool stampPending_ = false;   // a record was written in a batch since the last stamp
    MappedFile map_;
    size_t fileSize_ = 0;   // bytes of the file that may be read through the mapping
    bool sizeKnown_ = false;  // fileSize_ is the size of the file: no other writer since
    bool defunct_ = false;  // the file shrank under the mapping
    bool holdsMapped_ = false;
    std::vector<IndexDef> declared_;
    std::map<QString, std::unique_ptr<MemIndex>> built_;   // by upper-case tag name
    std::vector<std::unique_ptr<MemIndex>> adHoc_;
    std::unique_ptr<ChangeLog> log_;
    std::unique_ptr<IndexStore> store_;
    std::vector<std::shared_ptr<const MappedFile>> tagMaps_;   // of tags restored from the cache
    Refresh lastRefresh_ = Refresh::None;
};

// Holds a write batch of the file for a scope (DbfFile::beginWriteBatch); end() ends it
// where a failure to write the change stamp must be reported.
class WriteBatch {
public:
    explicit WriteBatch(DbfFile& file) : file_(file) { file_.beginWriteBatch(); }
    ~WriteBatch()
    {
        if (open_) {
            try {
                file_.endWriteBatch();
            } catch (...) {
            }
        }
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    void end()
    {
        open_ = false;
        file_.endWriteBatch();
    }

private:
    DbfFile& file_;
    bool open_ = true;
};

}  // namespace db
