#pragma once
// The journal of a running transaction: a file "~txn_<pid>_<id>.jnl" in the database folder
// that receives, before each change reaches a table, what undoes it. The transaction holds
// the journal's "open" byte exclusively while it lives and deletes the file when it ends; a
// journal nobody holds belongs to a process that died in the middle of a transaction, and
// whoever finds it first restores the tables it names.
//
// Entries: a kind byte, the table's path relative to the journal's folder (u16 length +
// UTF-8), a record number (u32) and for images the record bytes (u16 length + bytes).
//   'U' recno + image   the record before its first change
//   'A' recno           a record this transaction appends, written before the record
//                       (journals of earlier versions; the count was written with each)
//   'P' recno           the first record this transaction appends: until a 'C' follows,
//                       the header does not count its appends, so every record past the
//                       count from recno on is one of them (or left by another killed append)
//   'C' recno           written at commit before the header counts the appends, the last
//                       of them: from here the records from 'P' to recno are the ones to undo
//
// Replaying takes the journal's header byte first and keeps it to the end: an opener in
// another process waits for the replay instead of reading half-restored tables.

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace db {

class LockFile;

class Journal {
public:
    explicit Journal(const QString& folder);   // nothing is written before the first entry
    ~Journal();                                // deletes the file
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void recordImage(const QByteArray& table, quint32 recno, std::string_view image);
    void recordAppendsFrom(const QByteArray& table, quint32 recno);
    void recordCounted(const QByteArray& table, quint32 lastRecno);

    // Restores the tables named by the journals in the folder that no live process holds:
    // every image goes back, every record appended is given back, each table is written in
    // one batch and synced once. Tables that cannot be opened keep their entries in the
    // journal for a later try. Waits while another process replays a journal there, and
    // refuses with DbError TableBusy when that takes too long. Returns the journals replayed.
    static int recoverFolder(const QString& folder);

private:
    void create();
    void append(char kind, const QByteArray& table, quint32 recno, std::string_view image);

    QString folder_;
    QString path_;
    int fd_ = -1;
    std::shared_ptr<LockFile> lock_;
    std::string entry_;   // scratch
};

}  // namespace db
