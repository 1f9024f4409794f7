#include "transaction.h"

#include "dberror.h"
#include "filemodes.h"
#include "dbffile.h"
#include "lockfile.h"
#include "pathresolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {

// Journal entries: a kind byte, the table's path relative to the journal's folder (u16
// length + UTF-8), a number (u32) and for images the record bytes (u16 length + bytes).
//   'U' recno + image   the record before its first change
//   'A' recno           a record this transaction appended
namespace {

void putU16(std::string& s, quint16 v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
void putU32(std::string& s, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

const char* const journalPattern = "~txn_*.jnl";

}  // namespace

Transaction::Transaction(const QString& folder) : folder_(PathResolver::normalizeFolder(folder)) {}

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

void Transaction::journal(char kind, const FileUndo& u, quint32 number, std::string_view bytes)
{
    if (journalFd_ < 0) {
        FileModes::makePath(folder_);
        journalPath_ = folder_ + QStringLiteral("~txn_%1_%2.jnl").arg(QCoreApplication::applicationPid()).arg(quintptr(this), 0, 16);
        journalLock_ = LockFile::acquire(journalPath_, true);
        // Held while the transaction lives: recovery replays only journals nobody holds.
        journalLock_->tryOpenExclusive(this);
        journalFd_ = ::dup(journalLock_->fd());
        if (journalFd_ < 0)
            throwDbError(ErrorCode::Io, QStringLiteral("Žurnál transakcie nemožno vytvoriť."), journalPath_);
        ::ftruncate(journalFd_, 0);
        ::lseek(journalFd_, 0, SEEK_SET);
    }
    std::string e;
    e.push_back(kind);
    const QByteArray& rel = u.journalName;
    putU16(e, quint16(rel.size()));
    e.append(rel.constData(), size_t(rel.size()));
    putU32(e, number);
    if (kind == 'U') {
        putU16(e, quint16(bytes.size()));
        e.append(bytes);
    }
    // Written before the record itself: a killed process leaves the image behind.
    size_t done = 0;
    while (done < e.size()) {
        const ssize_t w = ::write(journalFd_, e.data() + done, e.size() - done);
        if (w <= 0)
            throwDbError(ErrorCode::Io, QStringLiteral("Do žurnálu transakcie nemožno zapisovať."), journalPath_);
        done += size_t(w);
    }
}

void Transaction::saveImage(DbfFile& file, quint32 recno)
{
    FileUndo& u = undoFor(file);
    if (recno > u.countBefore || (!u.kept.empty() && u.kept[recno]))
        return;  // appended by us (rollback removes it), or kept already
    const char* r = file.record(recno);
    if (!r)
        return;
    const std::string_view image(r, size_t(file.recordLength()));
    journal('U', u, recno, image);
    if (u.kept.empty())
        u.kept.resize(size_t(u.countBefore) + 1);
    u.kept[recno] = true;
    u.imageRecnos.push_back(recno);
    u.images.append(image);
}

void Transaction::noteAppend(DbfFile& file, quint32 recno)
{
    FileUndo& u = undoFor(file);
    journal('A', u, recno);
    u.appended.push_back(recno);
}

void Transaction::holdLock(DbfFile& file, quint32 recno)
{
    FileUndo& u = undoFor(file);
    if (!u.locks.insert(recno).second || u.everyRecord || u.locks.size() < u.nextEveryTry)
        return;
    u.everyRecord = file.locks().tryLockRecordSpan(1, quint32(LockFile::RecordLockBase - 1), this);
    // Refused while another owner holds a record: tried again after as many more.
    u.nextEveryTry = u.locks.size() + lockSpanThreshold;
}

bool Transaction::holdsLock(const DbfFile& file, quint32 recno) const
{
    for (const FileUndo& u : files_)
        if (u.file.get() == &file)
            return u.locks.count(recno) != 0;
    return false;
}

int Transaction::lockCount() const
{
    int n = 0;
    for (const FileUndo& u : files_)
        n += int(u.locks.size());
    return n;
}

void Transaction::finish()
{
    for (FileUndo& u : files_) {
        // Highest record first: its lock byte is the lowest, the first the kernel finds.
        for (auto it = u.locks.rbegin(); it != u.locks.rend(); ++it)
            u.file->locks().unlockRecord(*it, this);
        if (u.everyRecord)
            u.file->locks().unlockRecordSpan(this);
    }
    files_.clear();
    if (journalFd_ >= 0) {
        ::close(journalFd_);
        journalFd_ = -1;
        QFile::remove(journalPath_);
        journalLock_->releaseOpen(this);
        journalLock_.reset();
    }
    active_ = false;
}

void Transaction::commit()
{
    if (!active_)
        return;
    // The tables reach the disk before the journal that could undo them goes.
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
        u.file->sync();
        const size_t length = size_t(u.file->recordLength());
        for (size_t i = 0; i < u.imageRecnos.size(); ++i)
            u.file->writeRecord(u.imageRecnos[i], u.images.data() + i * length);
        for (quint32 r : u.appended)
            if (!u.file->isDeleted(r))
                u.file->setDeleted(r, true);
        if (!u.appended.empty())
            u.file->dropAppended(u.countBefore);
    }
    finish();
}

int Transaction::recover(const QString& folder)
{
    const QDir dir(folder);
    const QStringList journals = dir.entryList({QString::fromLatin1(journalPattern)}, QDir::Files);
    int replayed = 0;
    for (const QString& name : journals) {
        const QString path = dir.filePath(name);
        std::shared_ptr<LockFile> lock;
        try {
            lock = LockFile::acquire(path);
        } catch (const DbError&) {
            continue;
        }
        int owner = 0;
        if (!lock->tryOpenExclusive(&owner))
            continue;  // a live transaction
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            lock->releaseOpen(&owner);
            continue;
        }
        const QByteArray data = f.readAll();
        f.close();
        struct Entry {
            char kind;
            QString table;
            quint32 number;
            std::string image;
        };
        std::vector<Entry> entries;
        qsizetype p = 0;
        auto u16 = [&](qsizetype at) { return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8)); };
        while (p + 3 <= data.size()) {
            Entry e;
            e.kind = data[p];
            const int len = u16(p + 1);
            if (p + 3 + len + 4 > data.size())
                break;  // an entry cut short by the kill: its record was never written
            e.table = QString::fromUtf8(data.constData() + p + 3, len);
            p += 3 + len;
            e.number = quint32(quint8(data[p])) | (quint32(quint8(data[p + 1])) << 8) | (quint32(quint8(data[p + 2])) << 16) | (quint32(quint8(data[p + 3])) << 24);
            p += 4;
            if (e.kind == 'U') {
                if (p + 2 > data.size())
                    break;
                const int n = u16(p);
                if (p + 2 + n > data.size())
                    break;
                e.image.assign(data.constData() + p + 2, size_t(n));
                p += 2 + n;
            } else if (e.kind != 'A') {
                break;
            }
            entries.push_back(std::move(e));
        }
        // Newest first, so that the oldest image of a record is what stays.
        std::map<QString, quint32> lowestAppend;
        const QString root = QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/');
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const QString tablePath = QDir::cleanPath(dir.absoluteFilePath(it->table));
            // A damaged journal must not send writes outside the folder it lies in.
            if (!tablePath.startsWith(root) || !QFileInfo::exists(tablePath))
                continue;
            auto file = DbfFile::open(tablePath);
            file->sync();
            if (it->kind == 'U') {
                if (int(it->image.size()) == file->recordLength() && it->number <= file->recordCount())
                    file->writeRecord(it->number, it->image.data());
            } else if (it->number <= file->recordCount()) {
                file->setDeleted(it->number, true);
                auto& low = lowestAppend[tablePath];
                low = low == 0 ? it->number : std::min(low, it->number);
            }
            file->flush();
        }
        for (const auto& [tablePath, low] : lowestAppend)
            DbfFile::open(tablePath)->dropAppended(low - 1);
        QFile::remove(path);
        lock->releaseOpen(&owner);
        ++replayed;
    }
    return replayed;
}

}  // namespace db
