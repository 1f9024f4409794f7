#include "lockfile.h"

#include "dberror.h"
#include "filemodes.h"
#include "pathresolver.h"

#include <QDir>
#include <QFile>

#include <thread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

struct RegistryEntry {
    std::weak_ptr<LockFile> ref;
    const LockFile* raw = nullptr;   // tells a stale entry of a dying object from a fresh one
};

using RegistryKey = std::pair<dev_t, ino_t>;

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::map<RegistryKey, RegistryEntry>& registry()
{
    static std::map<RegistryKey, RegistryEntry> r;
    return r;
}

QString systemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

}  // namespace

std::shared_ptr<LockFile> LockFile::acquire(const QString& path, bool create, bool followLinks)
{
    const QString resolved = PathResolver::resolve(QString(), path);
    const QByteArray native = QFile::encodeName(resolved);

    // Held across stat and open, so two threads never open one file twice.
    std::lock_guard guard(registryMutex());
    auto& reg = registry();

    struct stat st {};
    if ((followLinks ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) == 0) {
        const auto it = reg.find({st.st_dev, st.st_ino});
        if (it != reg.end())
            if (auto existing = it->second.ref.lock())
                return existing;
    }

    bool readOnly = false;
    const int noFollow = followLinks ? 0 : O_NOFOLLOW;
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | noFollow | (create ? O_CREAT : 0), FileModes::File);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | noFollow);
        readOnly = true;
    }
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            throw DbError(ErrorCode::TableNotFound, QStringLiteral("Súbor %1 neexistuje.").arg(resolved), resolved);
        throw DbError(ErrorCode::Io, QStringLiteral("Súbor %1 sa nedá otvoriť: %2").arg(resolved, systemText(err)), resolved);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw DbError(ErrorCode::Io, QStringLiteral("%1 nie je súbor.").arg(resolved), resolved);
    }
    // The path may have been replaced by an already registered file since the stat above.
    const RegistryKey key{st.st_dev, st.st_ino};
    const auto it = reg.find(key);
    if (it != reg.end())
        if (auto existing = it->second.ref.lock()) {
            ::close(fd);   // our own fresh description holds no locks, so closing it drops nothing
            return existing;
        }

    std::shared_ptr<LockFile> file(new LockFile(fd, readOnly, st.st_dev, st.st_ino, resolved));
    reg[key] = RegistryEntry{file, file.get()};
    return file;
}

LockFile::LockFile(int fd, bool readOnly, dev_t dev, ino_t ino, const QString& path)
    : fd_(fd), readOnly_(readOnly), dev_(dev), ino_(ino), path_(path)
{
}

LockFile::~LockFile()
{
    {
        std::lock_guard guard(registryMutex());
        auto& reg = registry();
        const auto it = reg.find({dev_, ino_});
        if (it != reg.end() && it->second.raw == this)
            reg.erase(it);
    }
    // The last descriptor of the description: every lock of this process on the file goes with it.
    ::close(fd_);
}

bool LockFile::setLock(qint64 offset, Held kind, bool wait, qint64 length)
{
    struct flock fl {};
    fl.l_type = kind == Held::Exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        const int err = errno;
        if (err == EINTR)
            continue;
        if (!wait && (err == EAGAIN || err == EACCES))
            return false;
        throw DbError(ErrorCode::Io, QStringLiteral("Súbor %1 sa nedá zamknúť: %2").arg(path_, systemText(err)), path_);
    }
}

void LockFile::unlockByte(qint64 offset)
{
    unlockRange(offset, offset);
}

void LockFile::unlockRange(qint64 from, qint64 to)
{
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = from;
    fl.l_len = to - from + 1;
    // Unlocking a valid descriptor cannot fail in a way a caller could act on.
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
    }
}

bool LockFile::lockedElsewhere(qint64 offset, Held kind) const
{
    struct flock fl {};
    fl.l_type = kind == Held::Exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0)
        throw DbError(ErrorCode::Io, QStringLiteral("Zámok súboru %1 sa nedá zistiť: %2").arg(path_, systemText(errno)), path_);
    return fl.l_type != F_UNLCK;
}

void LockFile::requireWritable(const char* what) const
{
    // A write lock needs a descriptor open for writing; a file we may not write is damaged
    // for our purposes, and the callers treat that differently from "locked by another".
    if (readOnly_)
        throw DbError(ErrorCode::Io,
                      QStringLiteral("Súbor %1 je len na čítanie, %2 sa nedá zamknúť.").arg(path_, QString::fromUtf8(what)),
                      path_);
}

// ---- record locks

static void checkRecno(quint32 recno, const QString& path)
{
    if (recno < 1 || recno >= LockFile::RecordLockBase)
        throw DbError(ErrorCode::InvalidOperation, QStringLiteral("Neplatné číslo záznamu %1.").arg(recno), path);
}

const void* LockFile::spanOwner(quint32 recno) const
{
    for (const auto& [owner, span] : spans_)
        if (recno >= span.first && recno <= span.last)
            return owner;
    return nullptr;
}

bool LockFile::tryLockRecord(quint32 recno, const void* owner)
{
    checkRecno(recno, path_);
    std::lock_guard guard(mutex_);
    const auto it = records_.find(recno);
    if (it != records_.end())
        return it->second == owner;
    if (const void* holder = spanOwner(recno))
        return holder == owner;
    requireWritable("záznam");
    if (!setLock(RecordLockBase - recno, Held::Exclusive, false))
        return false;
    records_.emplace(recno, owner);
    return true;
}

void LockFile::unlockRecord(quint32 recno, const void* owner)
{
    std::lock_guard guard(mutex_);
    const auto it = records_.find(recno);
    if (it == records_.end() || it->second != owner)
        return;
    records_.erase(it);
    unlockByte(RecordLockBase - recno);
}

void LockFile::unlockAllRecords(const void* owner)
{
    std::lock_guard guard(mutex_);
    if (const auto s = spans_.find(owner); s != spans_.end()) {
        unlockRange(RecordLockBase - s->second.last, RecordLockBase - s->second.first);
        spans_.erase(s);
    }
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second == owner) {
            unlockByte(RecordLockBase - it->first);
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
}

bool LockFile::isRecordLocked(quint32 recno) const
{
    checkRecno(recno, path_);
    std::lock_guard guard(mutex_);
    if (records_.count(recno) || spanOwner(recno))
        return true;
    return lockedElsewhere(RecordLockBase - recno, Held::Exclusive);
}

bool LockFile::holdsRecord(quint32 recno, const void* owner) const
{
    std::lock_guard guard(mutex_);
    const auto it = records_.find(recno);
    if (it != records_.end())
        return it->second == owner;
    return spanOwner(recno) == owner && owner;
}

bool LockFile::tryLockRecordSpan(quint32 first, quint32 last, const void* owner)
{
    checkRecno(first, path_);
    checkRecno(last, path_);
    if (first > last)
        return false;
    std::lock_guard guard(mutex_);
    // Another owner of this process would lose its kernel lock when the span goes.
    for (auto it = records_.lower_bound(first); it != records_.end() && it->first <= last; ++it)
        if (it->second != owner)
            return false;
    for (const auto& [other, span] : spans_)
        if (other != owner && span.first <= last && first <= span.last)
            return false;
    requireWritable("záznam");
    if (!setLock(RecordLockBase - last, Held::Exclusive, false, last - first + 1))
        return false;
    auto& span = spans_[owner];
    const Span old = span;
    span = {first, last};
    if (old.last && (old.first < first || old.last > last)) {
        // Parts of the old span the new one leaves out are released.
        if (old.first < first)
            unlockRange(RecordLockBase - std::min(old.last, first - 1), RecordLockBase - old.first);
        if (old.last > last)
            unlockRange(RecordLockBase - old.last, RecordLockBase - std::max(old.first, last + 1));
    }
    // The owner's records inside are the span's now: the kernel merged their locks into it.
    for (auto it = records_.lower_bound(first); it != records_.end() && it->first <= last;)
        it = records_.erase(it);
    return true;
}

void LockFile::unlockRecordSpan(const void* owner)
{
    std::lock_guard guard(mutex_);
    const auto s = spans_.find(owner);
    if (s == spans_.end())
        return;
    unlockRange(RecordLockBase - s->second.last, RecordLockBase - s->second.first);
    spans_.erase(s);
}

// ---- mapped byte

void LockFile::holdMapped()
{
    std::lock_guard guard(mutex_);
    if (mappedCount_ == 0)
        setLock(MappedLockOffset, Held::Shared, true);
    ++mappedCount_;
}

void LockFile::releaseMapped()
{
    std::lock_guard guard(mutex_);
    if (mappedCount_ > 0 && --mappedCount_ == 0)
        unlockByte(MappedLockOffset);
}

bool LockFile::tryHoldMappedAlone()
{
    std::lock_guard guard(mutex_);
    if (readOnly_ || mappedCount_ != 1)
        return false;
    return setLock(MappedLockOffset, Held::Exclusive, false);
}

void LockFile::endMappedAlone()
{
    std::lock_guard guard(mutex_);
    if (mappedCount_ > 0)
        setLock(MappedLockOffset, Held::Shared, true);
}

// ---- header lock

std::atomic<int> LockFile::headersHeldLong_{0};
std::atomic<qint64> LockFile::longHeaderWaitMs_{20000};

void LockFile::setLongHeaderWait(std::chrono::milliseconds wait)
{
    longHeaderWaitMs_ = wait.count();
}

void LockFile::holdHeaderLong(bool held)
{
    headersHeldLong_ += held ? 1 : -1;
}

void LockFile::lockHeader()
{
    headerMutex_.lock();
    if (headerCount_ == 0) {
        try {
            // A read-only opener never writes the header; a shared lock still keeps
            // writers out while it reads a consistent count and stamp.
            const Held kind = readOnly_ ? Held::Shared : Held::Exclusive;
            if (headersHeldLong_ == 0) {
                setLock(HeaderLockOffset, kind, true);
            } else {
                // This process keeps another table's header until its transaction ends; a
                // process that keeps this one and waits for ours would wait for ever (the
                // kernel finds no deadlocks among these locks), so the wait has an end.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(longHeaderWaitMs_.load());
                while (!setLock(HeaderLockOffset, kind, false)) {
                    if (std::chrono::steady_clock::now() > deadline)
                        throw DbError(ErrorCode::TableBusy,
                                      QStringLiteral("Do tabuľky %1 práve zapisuje iný program; skúste to znova o chvíľu.")
                                          .arg(QDir::toNativeSeparators(path_)),
                                      path_);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }
        } catch (...) {
            headerMutex_.unlock();
            throw;
        }
    }
    ++headerCount_;
}

bool LockFile::tryLockHeader()
{
    if (!headerMutex_.try_lock())
        return false;
    if (headerCount_ == 0) {
        bool taken = false;
        try {
            taken = setLock(HeaderLockOffset, readOnly_ ? Held::Shared : Held::Exclusive, false);
        } catch (...) {
            headerMutex_.unlock();
            throw;
        }
        if (!taken) {
            headerMutex_.unlock();
            return false;
        }
    }
    ++headerCount_;
    return true;
}

void LockFile::unlockHeader()
{
    if (headerCount_ <= 0)
        return;
    if (--headerCount_ == 0)
        unlockByte(HeaderLockOffset);
    headerMutex_.unlock();
}

// ---- table lock

bool LockFile::tryLockTable(LockKind kind)
{
    std::lock_guard guard(mutex_);
    if (kind == LockKind::Read) {
        // Held already in either mode: the kernel lock covers the new read.
        if (tableReads_ == 0 && tableWrites_ == 0 && !setLock(TableLockOffset, Held::Shared, false))
            return false;
        ++tableReads_;
        return true;
    }
    if (tableWrites_ == 0) {
        requireWritable("tabuľka");
        // Converts our own shared lock in place; on refusal the shared lock stays as it was.
        if (!setLock(TableLockOffset, Held::Exclusive, false))
            return false;
    }
    ++tableWrites_;
    return true;
}

void LockFile::unlockTable(LockKind kind)
{
    std::lock_guard guard(mutex_);
    if (kind == LockKind::Read) {
        if (tableReads_ == 0)
            return;
        if (--tableReads_ == 0 && tableWrites_ == 0)
            unlockByte(TableLockOffset);
        return;
    }
    if (tableWrites_ == 0)
        return;
    if (--tableWrites_ == 0) {
        if (tableReads_ > 0)
            setLock(TableLockOffset, Held::Shared, false);   // a downgrade never conflicts
        else
            unlockByte(TableLockOffset);
    }
}

int LockFile::tableLockCount(LockKind kind) const
{
    std::lock_guard guard(mutex_);
    return kind == LockKind::Read ? tableReads_ : tableWrites_;
}

std::optional<LockKind> LockFile::heldTable() const
{
    std::lock_guard guard(mutex_);
    if (tableWrites_ > 0)
        return LockKind::Write;
    if (tableReads_ > 0)
        return LockKind::Read;
    return std::nullopt;
}

// ---- open byte

bool LockFile::tryOpenShared(const void* owner)
{
    std::lock_guard guard(mutex_);
    if (openers_.count(owner))
        return true;
    for (const auto& [other, mode] : openers_)
        if (mode == Held::Exclusive)
            return false;
    if (openHeld_ == Held::None) {
        if (!setLock(OpenLockOffset, Held::Shared, false))
            return false;
        openHeld_ = Held::Shared;
    }
    openers_.emplace(owner, Held::Shared);
    return true;
}

bool LockFile::tryOpenExclusive(const void* owner)
{
    std::lock_guard guard(mutex_);
    const auto it = openers_.find(owner);
    if (it != openers_.end() && it->second == Held::Exclusive)
        return true;
    if (openers_.size() > (it != openers_.end() ? 1u : 0u))
        return false;
    if (readOnly_) {
        // No write lock on a read-only descriptor: hold the byte shared, which still keeps
        // every other exclusive opener out, and make sure nobody else holds it.
        const bool tookShared = openHeld_ == Held::None;
        if (tookShared) {
            if (!setLock(OpenLockOffset, Held::Shared, false))
                return false;
            openHeld_ = Held::Shared;
        }
        if (lockedElsewhere(OpenLockOffset, Held::Exclusive)) {
            if (tookShared) {
                unlockByte(OpenLockOffset);
                openHeld_ = Held::None;
            }
            return false;
        }
    } else {
        if (!setLock(OpenLockOffset, Held::Exclusive, false))
            return false;
        openHeld_ = Held::Exclusive;
    }
    openers_[owner] = Held::Exclusive;
    return true;
}

void LockFile::releaseOpen(const void* owner)
{
    std::lock_guard guard(mutex_);
    if (!openers_.erase(owner))
        return;
    // An exclusive owner is always the only one, so only "none left" needs the kernel.
    if (openers_.empty()) {
        unlockByte(OpenLockOffset);
        openHeld_ = Held::None;
    }
}

bool LockFile::isOpenedBy(const void* owner) const
{
    std::lock_guard guard(mutex_);
    return openers_.count(owner) != 0;
}

}  // namespace db
