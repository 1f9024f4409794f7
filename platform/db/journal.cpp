#include "journal.h"

#include "dberror.h"
#include "dbffile.h"
#include "filemodes.h"
#include "lockfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

constexpr char journalPrefix[] = "~txn_";
constexpr char journalSuffix[] = ".jnl";
// How long an opener waits for another process's replay before it gives up.
constexpr auto replayWait = std::chrono::seconds(15);

// Set while this thread replays: the tables it opens for that must not start another replay.
thread_local bool replaying = false;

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

quint16 u16At(const QByteArray& d, qsizetype at) { return quint16(quint8(d[at]) | (quint8(d[at + 1]) << 8)); }
quint32 u32At(const QByteArray& d, qsizetype at)
{
    return quint32(quint8(d[at])) | (quint32(quint8(d[at + 1])) << 8) | (quint32(quint8(d[at + 2])) << 16)
        | (quint32(quint8(d[at + 3])) << 24);
}

// What one journal says of one table.
struct TableUndo {
    QString name;                              // relative to the journal's folder
    std::map<quint32, std::string> images;     // the oldest image of each record
    std::vector<quint32> appended;
    quint32 lowestAppend = 0;
    quint32 appendsFrom = 0;   // 'P'
    quint32 countedTo = 0;     // 'C'
    std::vector<std::pair<qsizetype, qsizetype>> entries;   // byte ranges in the journal
};

// The entries of a journal, by table in the order met. An entry cut short by the kill
// ends the list: its record was never written.
std::vector<TableUndo> parse(const QByteArray& data)
{
    std::vector<TableUndo> tables;
    QHash<QString, size_t> byName;
    qsizetype p = 0;
    while (p + 3 <= data.size()) {
        const qsizetype begin = p;
        const char kind = data[p];
        if (kind != 'U' && kind != 'A' && kind != 'P' && kind != 'C')
            break;
        const int len = u16At(data, p + 1);
        if (p + 3 + len + 4 > data.size())
            break;
        const QString table = QString::fromUtf8(data.constData() + p + 3, len);
        p += 3 + len;
        const quint32 recno = u32At(data, p);
        p += 4;
        std::string image;
        if (kind == 'U') {
            if (p + 2 > data.size())
                break;
            const int n = u16At(data, p);
            if (p + 2 + n > data.size())
                break;
            image.assign(data.constData() + p + 2, size_t(n));
            p += 2 + n;
        }
        auto it = byName.find(table);
        if (it == byName.end()) {
            it = byName.insert(table, tables.size());
            tables.push_back(TableUndo{table, {}, {}, 0, 0, 0, {}});
        }
        TableUndo& t = tables[*it];
        if (kind == 'U') {
            t.images.emplace(recno, std::move(image));   // the first image is the oldest
        } else if (kind == 'P') {
            if (t.appendsFrom == 0)
                t.appendsFrom = recno;
        } else if (kind == 'C') {
            t.countedTo = recno;
        } else {
            t.appended.push_back(recno);
            t.lowestAppend = t.lowestAppend == 0 ? recno : std::min(t.lowestAppend, recno);
        }
        t.entries.emplace_back(begin, p - begin);
    }
    return tables;
}

// Restores one table; throws DbError when it cannot be opened or written.
void undo(const QString& path, const TableUndo& t)
{
    const auto file = DbfFile::open(path);
    // One batch: the header lock is held throughout and the change stamp written once.
    WriteBatch batch(*file);
    file->sync();
    for (const auto& [recno, image] : t.images)
        if (int(image.size()) == file->recordLength() && recno >= 1 && recno <= file->recordCount())
            file->writeRecord(recno, image.data());
    std::vector<quint32> appended = t.appended;
    quint32 countBefore = t.lowestAppend ? t.lowestAppend - 1 : file->recordCount();
    if (t.appendsFrom > 0) {
        quint32 first = t.appendsFrom, last = t.countedTo;
        if (last == 0 || file->recordCount() < last) {
            // Never counted (killed before the header was written, even after 'C'): the
            // records past the count are ours, unless another process appended over them
            // since; those it counted are its own.
            first = std::max(first, file->recordCount() + 1);
            const qint64 size = QFileInfo(path).size();
            last = size > file->headerLength() ? quint32((size - file->headerLength()) / file->recordLength()) : 0;
        } else {
            countBefore = std::min(countBefore, first - 1);
        }
        for (quint32 r = first; r >= first && r <= last; ++r)
            appended.push_back(r);
    }
    if (!appended.empty())
        file->giveBack(appended, countBefore);
    batch.end();
    file->flush();
}

QByteArray readAll(int fd)
{
    QByteArray data;
    char buf[1 << 16];
    for (qint64 at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(buf, n);
        at += n;
    }
    return data;
}

bool waitForHeader(LockFile& lock, const QString& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + replayWait;
    while (!lock.tryLockHeader()) {
        if (std::chrono::steady_clock::now() > deadline)
            throwDbError(ErrorCode::TableBusy,
                         QStringLiteral("Tabuľky v adresári %1 práve obnovuje po havárii iný program; skúste to znova o chvíľu.")
                             .arg(QDir::toNativeSeparators(folder)),
                         folder);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Replays one journal when no live process holds it. True when it was replayed.
bool replay(const QString& path, const QDir& dir)
{
    std::shared_ptr<LockFile> lock;
    try {
        lock = LockFile::acquire(path);
    } catch (const DbError&) {
        return false;   // replayed and removed meanwhile
    }
    if (lock->readOnly())
        return false;
    waitForHeader(*lock, dir.path());
    struct HeaderRelease {
        LockFile& lock;
        ~HeaderRelease() { lock.unlockHeader(); }
    } headerRelease{*lock};
    const int owner = 0;
    if (!lock->tryOpenExclusive(&owner))
        return false;   // a running transaction
    struct OpenRelease {
        LockFile& lock;
        const void* owner;
        ~OpenRelease() { lock.releaseOpen(owner); }
    } openRelease{*lock, &owner};
    struct stat st;
    if (::fstat(lock->fd(), &st) != 0 || st.st_nlink == 0)
        return false;   // another process replayed it while we waited
    const QByteArray data = readAll(lock->fd());

    replaying = true;
    struct Done {
        ~Done() { replaying = false; }
    } done;
    const QString root = QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/');
    std::string kept;
    for (const TableUndo& t : parse(data)) {
        const QString tablePath = QDir::cleanPath(dir.absoluteFilePath(t.name));
        // A damaged journal must not send writes outside the folder it lies in.
        if (!tablePath.startsWith(root) || !QFileInfo::exists(tablePath))
            continue;
        try {
            undo(tablePath, t);
        } catch (const DbError&) {
            // Left for a later try (a damaged or read-only table); the others are done.
            for (const auto& [at, size] : t.entries)
                kept.append(data.constData() + at, size_t(size));
        }
    }
    if (kept.empty()) {
        // Emptied before it goes: an opener that got hold of the file just before still
        // finds nothing to replay.
        if (::ftruncate(lock->fd(), 0) == 0)
            ::unlink(QFile::encodeName(path).constData());
    } else if (::pwrite(lock->fd(), kept.data(), kept.size(), 0) == qint64(kept.size())) {
        ::ftruncate(lock->fd(), qint64(kept.size()));
    }
    return true;
}

// The journals of the folder, the newest first: a transaction that came after another one
// died saw what that one left, so it is undone first.
QStringList journalsIn(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    DIR* d = ::opendir(native.isEmpty() ? "." : native.constData());
    if (!d)
        return {};
    std::vector<std::pair<qint64, QString>> found;
    while (const dirent* e = ::readdir(d)) {
        const size_t n = std::strlen(e->d_name);
        if (n < sizeof journalPrefix + sizeof journalSuffix - 2 || std::strncmp(e->d_name, journalPrefix, sizeof journalPrefix - 1) != 0
            || std::strcmp(e->d_name + n - (sizeof journalSuffix - 1), journalSuffix) != 0)
            continue;
        const QString path = QDir(folder).filePath(QFile::decodeName(e->d_name));
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        found.emplace_back(qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, path);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList out;
    for (const auto& f : found)
        out << f.second;
    return out;
}

}  // namespace

Journal::Journal(const QString& folder) : folder_(folder) {}

Journal::~Journal()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    QFile::remove(path_);
    lock_->releaseOpen(this);
}

void Journal::recordImage(const QByteArray& table, quint32 recno, std::string_view image)
{
    append('U', table, recno, image);
}

void Journal::recordAppendsFrom(const QByteArray& table, quint32 recno) { append('P', table, recno, {}); }

void Journal::recordCounted(const QByteArray& table, quint32 lastRecno) { append('C', table, lastRecno, {}); }

void Journal::append(char kind, const QByteArray& table, quint32 recno, std::string_view image)
{
    if (fd_ < 0)
        create();
    std::string& e = entry_;
    e.clear();
    e.push_back(kind);
    putU16(e, quint16(table.size()));
    e.append(table.constData(), size_t(table.size()));
    putU32(e, recno);
    if (kind == 'U') {
        putU16(e, quint16(image.size()));
        e.append(image);
    }
    // Written before the record itself: a killed process leaves the entry behind.
    size_t done = 0;
    while (done < e.size()) {
        const ssize_t w = ::write(fd_, e.data() + done, e.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            throwDbError(ErrorCode::Io, QStringLiteral("Do žurnálu transakcie nemožno zapisovať."), path_);
        done += size_t(w);
    }
}

void Journal::create()
{
    FileModes::makePath(folder_);
    // A random part: a journal left by an earlier process of the same number stays apart.
    const QString name = QStringLiteral("%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    const QString path = QDir(folder_).filePath(QStringLiteral("%1%2%3").arg(QLatin1String(journalPrefix), name, QLatin1String(journalSuffix)));
    // Made and locked under another name first: an opener that found it empty and unheld
    // would take it for the journal of a dead process.
    const QString draft = QDir(folder_).filePath(QStringLiteral("~new_%1.jnl").arg(name));
    auto lock = LockFile::acquire(draft, true);
    // Held while the transaction lives: recovery replays only journals nobody holds.
    if (!lock->tryOpenExclusive(this) || ::rename(QFile::encodeName(draft).constData(), QFile::encodeName(path).constData()) != 0) {
        lock->releaseOpen(this);
        QFile::remove(draft);
        throwDbError(ErrorCode::Io, QStringLiteral("Žurnál transakcie nemožno vytvoriť."), path);
    }
    const int fd = ::dup(lock->fd());
    if (fd < 0) {
        QFile::remove(path);
        lock->releaseOpen(this);
        throwDbError(ErrorCode::Io, QStringLiteral("Žurnál transakcie nemožno vytvoriť."), path);
    }
    lock_ = std::move(lock);
    path_ = path;
    fd_ = fd;
}

int Journal::recoverFolder(const QString& folder)
{
    if (replaying)
        return 0;
    const QDir dir(folder);
    int replayed = 0;
    for (const QString& path : journalsIn(folder))
        replayed += replay(path, dir) ? 1 : 0;
    return replayed;
}

}  // namespace db
