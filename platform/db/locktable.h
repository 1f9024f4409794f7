#pragma once
// A lock table ("FirLoc.DB", "CisRLoc.DB", "IdLoc.DB" ...): a file without meaningful
// content whose table lock serialises work on a firm or an agenda across programs.
// Read is shared (held while a firm is open or an agenda edited), Write is exclusive
// and refused while another program holds either lock; a write over this program's own
// read succeeds when no other program holds one. Locks are counted per program, so a
// series lock taken again while held succeeds; each take needs its own release.
// Several LockTable objects over one file share the program's counts (one LockFile);
// each object remembers what it took so that close() gives back exactly that.

#include "db/lockfile.h"

#include <QString>

#include <memory>

namespace db {

class LockTable {
public:
    LockTable(QString folder, QString fileName);
    ~LockTable();
    LockTable(const LockTable&) = delete;
    LockTable& operator=(const LockTable&) = delete;

    // Opens the file, creating it empty when missing. Throws DbError TableBusy while
    // another opener has the file for sole use (it is being deleted or rebuilt).
    void open();
    // Releases every lock this object holds, then the file. Does nothing when closed.
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // A closed object that must not follow a symbolic link planted in the file's place
    // (a file in a folder others can write): open() then refuses it.
    void setFollowLinks(bool on) { followLinks_ = on; }

    // Points a closed object at another folder (a firm switch reuses the object).
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }
    const QString& fileName() const { return fileName_; }
    QString path() const;   // the file the object uses (resolved when open)

    bool tryLock(LockKind kind);
    // Throws DbError TableBusy with the program's locked message when refused.
    void lock(LockKind kind);
    // False when this object holds no lock of the kind.
    bool tryUnlock(LockKind kind);
    // Throws DbError InvalidOperation when this object holds no lock of the kind.
    void unlock(LockKind kind);

    int lockCount(LockKind kind) const { return kind == LockKind::Read ? reads_ : writes_; }

    // The program's text for a refused lock.
    static QString lockedMessage();

private:
    void requireOpen() const;

    QString folder_;
    QString fileName_;
    QString path_;
    std::shared_ptr<LockFile> file_;
    int reads_ = 0;
    int writes_ = 0;
    bool followLinks_ = true;
};

}  // namespace db
