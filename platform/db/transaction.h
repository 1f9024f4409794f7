#pragma once
// A transaction of a database: the image of every record before its first change, the
// records appended, and the record locks held until the end. The images also go to a
// journal file beside the tables before the record is written, so that a process killed
// in the middle leaves a journal from which the next opener restores the committed state
// (see Journal).

#include <QString>
#include <QByteArray>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class DbfFile;
class Journal;

class Transaction {
public:
    // folder: where the journal is written (the database folder).
    explicit Transaction(const QString& folder);
    ~Transaction();   // rolls back what is still open
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const void* lockOwner() const { return this; }

    // Before a stored record is changed: keeps its image the first time.
    void saveImage(DbfFile& file, quint32 recno);
    // A record appended by the transaction; called under the file's header lock, before
    // the record is written. From the first append on the transaction keeps the file's
    // header locked and its count unwritten until it ends (a write batch), so other
    // processes see its records only once it commits, and it holds the records past the
    // count as one lock.
    void noteAppend(DbfFile& file, quint32 recno);
    // A record lock taken on behalf of the transaction; released at its end. Once the
    // transaction holds lockSpanThreshold records of a file it holds all of them as one lock
    // (when no other owner has one locked): the kernel walks every lock held on a file at
    // each lock call, so thousands of single locks would make each further lock slower.
    void holdLock(DbfFile& file, quint32 recno);
    static constexpr size_t lockSpanThreshold = 1000;
    bool holdsLock(const DbfFile& file, quint32 recno) const;
    int lockCount() const;

    void commit();
    void rollback();
    bool active() const { return active_; }

    // Restores the tables of a folder from journals left by processes that ended in the
    // middle of a transaction (Journal::recoverFolder). Returns the number of journals replayed.
    static int recover(const QString& folder);

private:
    struct FileUndo {
        std::shared_ptr<DbfFile> file;
        QByteArray journalName;   // the table's path relative to the journal's folder
        quint32 countBefore = 0;
        std::vector<quint32> appended;
        // The images before the first change, one record length each, in the order kept;
        // flat, as a bulk change keeps a hundred thousand of them.
        std::vector<bool> kept;             // by record number, up to countBefore
        std::vector<quint32> imageRecnos;
        std::string images;
        std::set<quint32> locks;
        bool everyRecord = false;   // the locks became one lock of every record
        size_t nextEveryTry = 0;
        bool batch = false;         // the file's header is kept from the first append to the end
        quint32 appendSpan = 0;     // the records from this one on are held as one lock
    };
    FileUndo& undoFor(DbfFile& file);
    static bool covered(const FileUndo& u, quint32 recno) { return u.appendSpan && recno >= u.appendSpan; }
    void endBatches();
    void finish();

    QString folder_;
    std::unique_ptr<Journal> journal_;
    std::vector<FileUndo> files_;
    bool active_ = true;
};

}  // namespace db
