#include "locktable.h"

#include "dberror.h"
#include "pathresolver.h"

#include <utility>

namespace db {

LockTable::LockTable(QString folder, QString fileName) : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

LockTable::~LockTable()
{
    close();
}

QString LockTable::lockedMessage()
{
    return QStringLiteral("Dáta sú uzamknuté iným užívateľom.");
}

QString LockTable::path() const
{
    return file_ ? path_ : PathResolver::resolve(folder_, fileName_);
}

void LockTable::setFolder(const QString& folder)
{
    if (file_)
        throw DbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka %1 je otvorená.").arg(path_), path_);
    folder_ = folder;
}

void LockTable::open()
{
    if (file_)
        return;
    const QString p = PathResolver::resolve(folder_, fileName_);
    auto file = LockFile::acquire(p, true, followLinks_);
    if (!file->tryOpenShared(this))
        throw DbError(ErrorCode::TableBusy, lockedMessage(), p);
    path_ = file->path();
    file_ = std::move(file);
}

void LockTable::close()
{
    if (!file_)
        return;
    for (; writes_ > 0; --writes_)
        file_->unlockTable(LockKind::Write);
    for (; reads_ > 0; --reads_)
        file_->unlockTable(LockKind::Read);
    file_->releaseOpen(this);
    file_.reset();
}

void LockTable::requireOpen() const
{
    if (!file_)
        throw DbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka %1 nie je otvorená.").arg(path()), path());
}

bool LockTable::tryLock(LockKind kind)
{
    requireOpen();
    if (!file_->tryLockTable(kind))
        return false;
    ++(kind == LockKind::Read ? reads_ : writes_);
    return true;
}

void LockTable::lock(LockKind kind)
{
    if (!tryLock(kind))
        throw DbError(ErrorCode::TableBusy, lockedMessage(), path_);
}

bool LockTable::tryUnlock(LockKind kind)
{
    int& count = kind == LockKind::Read ? reads_ : writes_;
    if (!file_ || count == 0)
        return false;
    file_->unlockTable(kind);
    --count;
    return true;
}

void LockTable::unlock(LockKind kind)
{
    if (!tryUnlock(kind))
        throw DbError(ErrorCode::InvalidOperation,
                      QStringLiteral("Tabuľka %1 nie je zamknutá.").arg(path()), path());
}

}  // namespace db
