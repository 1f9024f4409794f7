#pragma once
// One open file per file and process, carrying every lock this process holds on it.
//
// Locks are Linux open-file-description (OFD) byte-range locks placed beyond the end of
// the file, so they never cover data and work on files of any size. OFD locks belong to
// the open file description, not to the process: closing some other descriptor of the
// file does not drop them (classic POSIX locks would be dropped), and two descriptions
// in one process conflict like two processes. For that reason a process opens each file
// exactly once, here, and the table code does its pread/pwrite through fd() as well.
// Conflicts between owners inside the process (two cursors) are kept in memory, since
// locks of one description never conflict with themselves.
//
// Byte map (offsets from the start of the file, one byte each):
//   1 000 000 000 - recno   record lock, recno >= 1
//   1 000 000 000           header/append lock
//   1 000 000 005           table read/write lock (also the lock of a lock table)
//   1 000 000 010           "open" byte: shared by every opener, exclusive for sole use
//   1 000 000 015           "mapped" byte: shared by every process that reads the file
//                           through a mapping, exclusive while one makes the file shorter
//
// Safe to use from several threads; the header lock is released by the thread that took it.

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace db {

enum class LockKind { Read, Write };

class LockFile {
public:
    static constexpr qint64 RecordLockBase = 1000000000;
    static constexpr qint64 HeaderLockOffset = 1000000000;
    static constexpr qint64 TableLockOffset = 1000000005;
    static constexpr qint64 OpenLockOffset = 1000000010;
    static constexpr qint64 MappedLockOffset = 1000000015;

    // The process's LockFile of the file at the path (matched by device and inode, so
    // every spelling and link of one file gives the same object). Opens read/write,
    // read-only when writing is not permitted; creates a missing file when asked.
    // Throws DbError (TableNotFound for a missing file, Io otherwise). Without followLinks a
    // symbolic link in the file's place is refused (Io), not followed.
    static std::shared_ptr<LockFile> acquire(const QString& path, bool create = false, bool followLinks = true);

    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    int fd() const { return fd_; }
    bool readOnly() const { return readOnly_; }
    const QString& path() const { return path_; }

    // Record locks, owned by a cursor. Locking a record the same owner holds succeeds
    // without counting (one unlock releases it), as an edit that re-enters must not
    // leave the record locked. Another owner, here or in another process, is refused.
    bool tryLockRecord(quint32 recno, const void* owner);
    void unlockRecord(quint32 recno, const void* owner);
    void unlockAllRecords(const void* owner);
    // True when any owner of this process or any other opener holds the record.
    bool isRecordLocked(quint32 recno) const;
    bool holdsRecord(quint32 recno, const void* owner) const;

    // Every record from first to last as one lock of the owner, taken in one step: each
    // record lock the kernel holds on a file lengthens every later lock call on it, so a
    // holder of thousands of records takes them as a span instead (see Transaction). Its
    // records locked before are merged into it; locking a record inside it is then free,
    // and unlocking one leaves it locked until the span goes. Refused when another owner,
    // here or in another process, holds a record of it. Replaces the owner's earlier span.
    bool tryLockRecordSpan(quint32 first, quint32 last, const void* owner);
    // Releases the owner's span with every record inside it.
    void unlockRecordSpan(const void* owner);

    // The header/append lock: blocking, for short critical sections (append, change
    // stamp). Re-entrant and counted within the calling thread; other threads wait.
    void lockHeader();
    bool tryLockHeader();   // without waiting; false when another thread or opener holds it
    void unlockHeader();
    // Told when this process starts (true) or stops keeping a header locked for the length
    // of a transaction. While it keeps one, lockHeader waits at most the given time (20 s)
    // for another file's header and then throws DbError TableBusy: two processes that each
    // keep one header and wait for the other's would otherwise wait for ever.
    static void holdHeaderLong(bool held);
    static void setLongHeaderWait(std::chrono::milliseconds wait);

    // Table lock: readers-writer across processes, owned by the process and counted.
    // Write over this process's own read converts the lock when no other opener holds
    // it; releasing the last Write while Reads are still counted downgrades to shared.
    bool tryLockTable(LockKind kind);
    void unlockTable(LockKind kind);             // no-op when this process holds none of the kind
    int tableLockCount(LockKind kind) const;
    std::optional<LockKind> heldTable() const;   // the strongest kind this process holds

    // The open byte. Every opener holds it shared; sole use (pack, delete, overwrite)
    // needs it exclusively, which is refused while any other owner of this process or
    // any other opener holds it. Taking exclusive over one's own shared open converts it.
    // On a read-only descriptor (no write lock possible) exclusive means: our shared lock
    // plus a check that no other opener holds one; enough to refuse a delete of a file in use.
    bool tryOpenShared(const void* owner);
    bool tryOpenExclusive(const void* owner);
    void releaseOpen(const void* owner);
    bool isOpenedBy(const void* owner) const;

    // The mapped byte, counted within the process. A reader of the file through a mapping
    // holds it (waiting while another process is making the file shorter); pages cut off
    // under a mapping would fault, so a writer makes the file shorter only while it alone
    // holds the byte: tryHoldMappedAlone makes this process's hold exclusive when no other
    // process holds it and this process holds it once, endMappedAlone makes it shared again.
    void holdMapped();
    void releaseMapped();
    bool tryHoldMappedAlone();
    void endMappedAlone();

private:
    enum class Held { None, Shared, Exclusive };

    LockFile(int fd, bool readOnly, dev_t dev, ino_t ino, const QString& path);

    // Returns false when another description holds a conflicting lock; throws on other errors.
    bool setLock(qint64 offset, Held kind, bool wait, qint64 length = 1);
    void unlockByte(qint64 offset);
    void unlockRange(qint64 from, qint64 to);   // both bytes included
    bool lockedElsewhere(qint64 offset, Held kind) const;
    void requireWritable(const char* what) const;

    int fd_ = -1;
    bool readOnly_ = false;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    QString path_;

    struct Span {
        quint32 first, last;
    };
    // The owner of the span that covers the record, or null.
    const void* spanOwner(quint32 recno) const;

    mutable std::mutex mutex_;                  // guards the maps and counts below
    std::map<quint32, const void*> records_;    // outside the holder's own span
    std::map<const void*, Span> spans_;
    int tableReads_ = 0;
    int tableWrites_ = 0;
    std::map<const void*, Held> openers_;
    Held openHeld_ = Held::None;
    int mappedCount_ = 0;

    static std::atomic<int> headersHeldLong_;
    static std::atomic<qint64> longHeaderWaitMs_;
    std::recursive_mutex headerMutex_;          // the thread inside the header section
    int headerCount_ = 0;
};

// Holds the header lock for a scope.
class HeaderLock {
public:
    explicit HeaderLock(LockFile& file) : file_(file) { file_.lockHeader(); }
    ~HeaderLock() { file_.unlockHeader(); }
    HeaderLock(const HeaderLock&) = delete;
    HeaderLock& operator=(const HeaderLock&) = delete;

private:
    LockFile& file_;
};

}  // namespace db
