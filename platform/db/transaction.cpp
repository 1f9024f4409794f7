#include "transaction.h"

#include "dberror.h"
#include "filemodes.h"
#include "dbffile.h"
#include "journal.h"
#include "lockfile.h"
#include "pathresolver.h"

#include <QDir>

#include <algorithm>
#include <exception>

namespace db {

Transaction::Transaction(const QString& folder)
    : folder_(PathResolver::normalizeFolder(folder)), journal_(std::make_unique<Journal>(folder_))
{
}

Transaction::~Transaction()
{
    if (active_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

Transaction::FileUndo& Transaction::undoFor(DbfFile& file)
{
    for (FileUndo& u : files_)
        if (u.file.get() == &file)
            return u;
    FileUndo u;
    u.file = DbfFile::open(file.path());  // the process's shared object: keeps it alive until the end
    u.journalName = QDir(folder_).relativeFilePath(file.path()).toUtf8();
    u.countBefore = file.recordCount();
    u.nextEveryTry = lockSpanThreshold;
    files_.push_back(std::move(u));
    return files_.back();
}

void Transaction::saveImage(DbfFile& file, quint32 recno)
{
    FileUndo& u = undoFor(file);
    if (recno > u.countBefore || (!u.kept.empty() && u.kept[recno]))
        return;  // appended by us (rollback removes it), or kept already
    const char* r = file.record(recno);
    if (!r)
        return;
    const size_t at = u.images.size();
    u.images.append(r, size_t(file.recordLength()));
    try {
        file.checkMapping();   // never an image of pages the file lost meanwhile
        journal_->recordImage(u.journalName, recno, std::string_view(u.images.data() + at, size_t(file.recordLength())));
    } catch (...) {
        u.images.resize(at);
        throw;
    }
    if (u.kept.empty())
        u.kept.resize(size_t(u.countBefore) + 1);
    u.kept[recno] = true;
    u.imageRecnos.push_back(recno);
}

void Transaction::noteAppend(DbfFile& file, quint32 recno)
{
    FileUndo& u = undoFor(file);
    if (!u.batch) {
        // One journal entry for all the appends: until the count is written at commit, every
        // record past it is ours.
        journal_->recordAppendsFrom(u.journalName, recno);
        file.beginWriteBatch();
        u.batch = true;
        LockFile::holdHeaderLong(true);
        if (!u.everyRecord && file.locks().tryLockRecordSpan(recno, quint32(LockFile::RecordLockBase - 1), this))
            u.appendSpan = recno;
    }
    u.appended.push_back(recno);
}

void Transaction::holdLock(DbfFile& file, quint32 recno)
{
    FileUndo& u = undoFor(file);
    if (covered(u, recno) || !u.locks.insert(recno).second || u.everyRecord || u.locks.size() < u.nextEveryTry)
        return;
    u.everyRecord = file.locks().tryLockRecordSpan(1, quint32(LockFile::RecordLockBase - 1), this);
    // Refused while another owner holds a record: tried again after as many more.
    u.nextEveryTry = u.locks.size() + lockSpanThreshold;
}

bool Transaction::holdsLock(const DbfFile& file, quint32 recno) const
{
    for (const FileUndo& u : files_)
        if (u.file.get() == &file)
            return covered(u, recno) || u.locks.count(recno) != 0;
    return false;
}

int Transaction::lockCount() const
{
    int n = 0;
    for (const FileUndo& u : files_)
        n += int(u.locks.size()) + (u.appendSpan ? int(u.appended.size()) : 0);   // appends are held too
    return n;
}

// Writes the headers kept since the first append and lets them go.
void Transaction::endBatches()
{
    std::exception_ptr failed;
    for (FileUndo& u : files_) {
        if (!u.batch)
            continue;
        u.batch = false;
        LockFile::holdHeaderLong(false);
        try {
            u.file->endWriteBatch();
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}

void Transaction::finish()
{
    try {
        endBatches();
    } catch (...) {
    }
    for (FileUndo& u : files_) {
        // Highest record first: its lock byte is the lowest, the first the kernel finds.
        for (auto it = u.locks.rbegin(); it != u.locks.rend(); ++it)
            u.file->locks().unlockRecord(*it, this);
        if (u.everyRecord || u.appendSpan)
            u.file->locks().unlockRecordSpan(this);
    }
    files_.clear();
    journal_.reset();
    active_ = false;
}

void Transaction::commit()
{
    if (!active_)
        return;
    // The journal learns that the counts now take in the appends before the headers say
    // so; the tables reach the disk before the journal that could undo them goes.
    for (FileUndo& u : files_)
        if (u.batch && !u.appended.empty())
            journal_->recordCounted(u.journalName, *std::max_element(u.appended.begin(), u.appended.end()));
    endBatches();
    for (FileUndo& u : files_)
        u.file->flush();
    finish();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
        FileUndo& u = *it;
        // One batch per table: one change stamp for the whole rollback.
        WriteBatch batch(*u.file);
        u.file->sync();
        const size_t length = size_t(u.file->recordLength());
        for (size_t i = 0; i < u.imageRecnos.size(); ++i)
            u.file->writeRecord(u.imageRecnos[i], u.images.data() + i * length);
        if (!u.appended.empty())
            u.file->giveBack(u.appended, u.countBefore);
        batch.end();
        if (u.batch) {
            u.batch = false;
            LockFile::holdHeaderLong(false);
            u.file->endWriteBatch();
        }
    }
    finish();
}

int Transaction::recover(const QString& folder)
{
    return Journal::recoverFolder(folder);
}

}  // namespace db
