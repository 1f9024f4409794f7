#include "dbffile.h"

#include "changelog.h"
#include "codec.h"
#include "dberror.h"
#include "filemodes.h"
#include "dbtfile.h"
#include "journal.h"
#include "lockfile.h"
#include "memindex.h"
#include "pathresolver.h"
#include "tagcache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Recursive: a file that fails to load is destroyed while open() still holds the lock.
std::recursive_mutex registryMutex;
std::map<QString, std::weak_ptr<DbfFile>>& registry()
{
    static std::map<QString, std::weak_ptr<DbfFile>> r;
    return r;
}

// Tags added at run time outlive the cursors: a table closed and opened again keeps them.
std::map<QString, std::vector<IndexDef>>& runTimeIndexes()
{
    static std::map<QString, std::vector<IndexDef>> r;
    return r;
}

quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}
quint16 le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | (u[1] << 8));
}
void putLe32(char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}
void putLe16(char* p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

[[noreturn]] void damaged(const QString& path, const QString& what)
{
    throwDbError(ErrorCode::DamagedFile, QStringLiteral("Tabuľka je poškodená: %1.").arg(what), path);
}

bool knownType(char t) { return t == 'C' || t == 'N' || t == 'F' || t == 'D' || t == 'L' || t == 'M' || t == 'B' || t == 'G'; }
bool isMemoType(char t) { return t == 'M' || t == 'B' || t == 'G'; }

QString canonicalKey(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

}  // namespace

// ---------------------------------------------------------------- header

void DbfFile::validateHeader(const QByteArray& head, qint64 fileSize, const QString& path)
{
    if (head.size() < 32 || fileSize < 32)
        damaged(path, QStringLiteral("hlavička je neúplná"));
    const char* h = head.constData();
    const int headerLength = le16(h + OffHeaderLength);
    const int recordLength = le16(h + OffRecordLength);
    const quint32 count = le32(h + OffRecordCount);
    if (headerLength < 33 || headerLength > fileSize)
        damaged(path, QStringLiteral("neplatná dĺžka hlavičky %1").arg(headerLength));
    if (head.size() < headerLength)
        damaged(path, QStringLiteral("hlavička je neúplná"));
    if (recordLength < 2)
        damaged(path, QStringLiteral("neplatná dĺžka záznamu %1").arg(recordLength));
    int offset = 1;
    int fields = 0;
    int pos = 32;
    for (; pos + 32 <= headerLength && h[pos] != '\x0D'; pos += 32) {
        const char* d = h + pos;
        const char type = d[11];
        const int width = quint8(d[16]);
        const int decimals = quint8(d[17]);
        if (d[0] == '\0')
            damaged(path, QStringLiteral("pole %1 nemá meno").arg(fields + 1));
        if (!knownType(type))
            damaged(path, QStringLiteral("pole %1 má nepodporovaný typ '%2'").arg(fields + 1).arg(QChar::fromLatin1(type)));
        if (width < 1 || ((type == 'N' || type == 'F') && (width > 32 || decimals >= width)))
            damaged(path, QStringLiteral("pole %1 má neplatnú šírku").arg(fields + 1));
        if (type == 'D' && width != 8)
            damaged(path, QStringLiteral("dátumové pole %1 nemá šírku 8").arg(fields + 1));
        offset += width;
        ++fields;
    }
    if (fields == 0)
        damaged(path, QStringLiteral("tabuľka nemá polia"));
    if (pos >= headerLength || h[pos] != '\x0D')
        damaged(path, QStringLiteral("chýba koniec popisu polí"));
    // The records begin right after the field list; any other length would read every
    // record shifted.
    if (headerLength != pos + 1)
        damaged(path, QStringLiteral("dĺžka hlavičky %1 nezodpovedá počtu polí (%2)").arg(headerLength).arg(fields));
    if (offset > recordLength)
        damaged(path, QStringLiteral("polia sú dlhšie ako záznam"));
    if (qint64(headerLength) + qint64(count) * recordLength > fileSize)
        damaged(path, QStringLiteral("počet záznamov v hlavičke (%1) presahuje dĺžku súboru; spustite opravu tabuliek").arg(count));
}

std::shared_ptr<DbfFile> DbfFile::open(const QString& path, CodePage fallback)
{
    if (!QFileInfo::exists(path))
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Tabuľka neexistuje."), path);
    const QString key = canonicalKey(path);
    std::lock_guard<std::recursive_mutex> guard(registryMutex);
    auto& reg = registry();
    auto it = reg.find(key);
    if (it != reg.end()) {
        // A table another process packed or rebuilt is a new file under the old name.
        if (auto existing = it->second.lock(); existing && !existing->replaced())
            return existing;
    }
    // The first opener of the table in this process: what a process killed in the middle of
    // a transaction left must be finished before anything reads it.
    Journal::recoverFolder(QFileInfo(key).absolutePath());
    std::shared_ptr<DbfFile> f(new DbfFile());
    f->load(path, fallback);
    reg[key] = f;
    return f;
}

void DbfFile::forget(const QString& path)
{
    std::lock_guard<std::recursive_mutex> guard(registryMutex);
    registry().erase(canonicalKey(path));
}

// The header and then the size of the file. In this order an append elsewhere, which writes
// its record before the count, can only make the size larger than the count says.
qint64 DbfFile::readHeader(QByteArray& head) const
{
    const int fd = locks_->fd();
    head = QByteArray(32, '\0');
    if (::pread(fd, head.data(), 32, 0) != 32)
        head.clear();
    const int headerLength = head.isEmpty() ? 0 : le16(head.constData() + OffHeaderLength);
    if (headerLength > 32) {
        head.resize(headerLength);
        if (::pread(fd, head.data(), size_t(headerLength), 0) != headerLength)
            head.truncate(32);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno čítať."), path_);
    return st.st_size;
}

void DbfFile::load(const QString& path, CodePage fallback)
{
    path_ = path;
    locks_ = LockFile::acquire(path);
    // Before the first look at the size: a rollback elsewhere that is cutting the file
    // back finishes first.
    locks_->holdMapped();
    holdsMapped_ = true;
    QByteArray head;
    qint64 size = readHeader(head);
    const auto countFits = [&] {
        if (head.size() < 12)
            return true;   // left to the validation
        const char* h = head.constData();
        return qint64(le16(h + OffHeaderLength)) + qint64(le32(h + OffRecordCount)) * le16(h + OffRecordLength) <= size;
    };
    if (!countFits()) {
        // A file made smaller in between (a rollback elsewhere lowers the count first), or
        // damage: under the header lock no writer of a table is half way, so a count that
        // still exceeds the file is damage.
        HeaderLock guard(*locks_);
        size = readHeader(head);
    }
    validateHeader(head, size, path);
    const char* h = head.constData();
    version_ = quint8(h[0]);
    headerLength_ = le16(h + OffHeaderLength);
    recordLength_ = le16(h + OffRecordLength);
    recordCount_ = le32(h + OffRecordCount);
    stamp_ = le32(h + OffChangeStamp);
    ldid_ = quint8(h[OffLanguageDriver]);
    codePage_ = Codec::fromLanguageDriver(ldid_, fallback);
    codec_ = &Codec::get(codePage_);
    bool hasMemo = false;
    int offset = 1;
    for (int pos = 32; pos + 32 <= headerLength_ && h[pos] != '\x0D'; pos += 32) {
        DbfFieldInfo fi;
        const char* d = h + pos;
        fi.name = QString::fromLatin1(d, int(qstrnlen(d, 11))).trimmed().toUpper();
        fi.type = d[11];
        fi.width = quint8(d[16]);
        fi.decimals = (fi.type == 'N' || fi.type == 'F') ? quint8(d[17]) : 0;
        fi.offset = offset;
        offset += fi.width;
        hasMemo = hasMemo || isMemoType(fi.type);
        fields_.push_back(fi);
    }
    if (hasMemo) {
        const QFileInfo info(path);
        const QString dbt = PathResolver::findEntry(info.absolutePath(), info.completeBaseName() + QStringLiteral(".dbt"));
        if (dbt.isEmpty())
            throwDbError(ErrorCode::TableNotFound, QStringLiteral("Chýba súbor poznámok (.DBT) tabuľky."), path);
        memo_ = std::make_unique<DbtFile>(info.absolutePath() + QLatin1Char('/') + dbt, version_ == 0x83);
    }
    remap(quint64(size));
    localVersion_ = 1;
    key_ = canonicalKey(path);
    struct stat st;
    if (::fstat(locks_->fd(), &st) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno čítať."), path_);
    log_ = std::make_unique<ChangeLog>(key_, quint64(st.st_dev), quint64(st.st_ino));
    store_ = std::make_unique<TagCache>(key_);
    auto it = runTimeIndexes().find(key_);
    if (it != runTimeIndexes().end())
        declared_ = it->second;
}

DbfFile::~DbfFile()
{
    map_.unmap();
    if (holdsMapped_)
        locks_->releaseMapped();
    std::lock_guard<std::recursive_mutex> guard(registryMutex);
    auto& reg = registry();
    for (auto it = reg.begin(); it != reg.end(); ++it) {
        if (it->second.expired()) {
            reg.erase(it);
            break;
        }
    }
}

void DbfFile::remap(quint64 needed)
{
    // The mapping reaches beyond the end of the file so that appends seldom remap; only
    // bytes below fileSize_ may be touched (a page past the end would fault).
    struct stat st;
    if (::fstat(locks_->fd(), &st) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno čítať."), path_);
    fileSize_ = size_t(st.st_size);
    sizeKnown_ = true;
    if (map_.data() && needed <= map_.size() && fileSize_ <= map_.size())
        return;
    map_.unmap();
    if (fileSize_ < 32)
        damaged(path_, QStringLiteral("súbor bol skrátený"));
    const size_t want = std::max<size_t>(fileSize_, size_t(needed));
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t len = (want + want / 4 + (1u << 20) + page - 1) / page * page;
    if (!map_.map(locks_->fd(), len))
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno čítať (mmap)."), path_);
}

void DbfFile::mappingLost()
{
    defunct_ = true;
    throwDbError(ErrorCode::Io,
                 QStringLiteral("Súbor tabuľky medzitým skrátil alebo prepísal iný program; tabuľku treba otvoriť znova."), path_);
}

bool DbfFile::readOnly() const { return locks_->readOnly(); }

bool DbfFile::replaced() const
{
    if (defunct_ || map_.lost())
        return true;
    struct stat byPath, byFd;
    if (::stat(QFile::encodeName(path_).constData(), &byPath) != 0 || ::fstat(locks_->fd(), &byFd) != 0)
        return false;
    return byPath.st_ino != byFd.st_ino || byPath.st_dev != byFd.st_dev;
}

int DbfFile::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::vector<FieldDef> DbfFile::fieldDefs() const
{
    std::vector<FieldDef> out;
    for (const DbfFieldInfo& f : fields_)
        out.push_back({f.name, f.type, f.width, f.decimals});
    return out;
}

// ---------------------------------------------------------------- coherence

bool DbfFile::sync()
{
    checkMapping();
    // Inside a write batch this process holds the header lock, so no other writer can have
    // written, and the header on disk lags behind our count until the batch ends.
    if (batch_ > 0)
        return false;
    const quint32 stamp = le32(map_.data() + OffChangeStamp);
    const quint32 count = le32(map_.data() + OffRecordCount);
    checkMapping();
    if (stamp == stamp_ && count == recordCount_)
        return false;
    sizeKnown_ = false;   // every writer that changes the size changes the count or the stamp
    // Tags current until now show the table at the old stamp: the change log takes them on.
    auto markStale = [this](MemIndex& idx) {
        if (!idx.stale)
            idx.stampAt = stamp_;
        idx.stale = true;
    };
    for (auto& [name, idx] : built_)
        markStale(*idx);
    for (auto& idx : adHoc_)
        markStale(*idx);
    stamp_ = stamp;
    recordCount_ = count;
    const quint64 need = quint64(headerLength_) + quint64(count) * quint64(recordLength_);
    if (need > fileSize_)
        remap(need);
    if (need > fileSize_) {
        // Another writer raised the count before its record reached the file: use what is there.
        recordCount_ = quint32((fileSize_ - size_t(headerLength_)) / size_t(recordLength_));
    }
    ++localVersion_;
    return true;
}

void DbfFile::readHeaderLocked()
{
    // Under the header lock: another process may have written since we last looked.
    sync();
}

const char* DbfFile::record(quint32 recno)
{
    checkMapping();
    if (recno == 0 || recno > recordCount_)
        return nullptr;
    const quint64 off = quint64(headerLength_) + quint64(recno - 1) * quint64(recordLength_);
    if (off + quint64(recordLength_) > fileSize_) {
        remap(off + quint64(recordLength_));
        if (off + quint64(recordLength_) > fileSize_)
            return nullptr;
    }
    return map_.data() + off;
}

bool DbfFile::isDeleted(quint32 recno)
{
    const char* r = record(recno);
    const bool deleted = !r || r[0] == '*';
    checkMapping();
    return deleted;
}

// ---------------------------------------------------------------- writing

void DbfFile::pwriteAll(const char* data, size_t n, qint64 offset)
{
    if (readOnly())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka je len na čítanie."), path_);
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::pwrite(locks_->fd(), data + done, n - done, offset + qint64(done));
        if (w <= 0)
            throwDbError(ErrorCode::Io, QStringLiteral("Do tabuľky nemožno zapisovať: %1").arg(QString::fromLocal8Bit(strerror(errno))), path_);
        done += size_t(w);
    }
}

// The local date for the header, read from the clock only once a day: QDate::currentDate
// goes through the time-zone files on every call, and every write stamps the header.
static QDate cachedToday()
{
    static std::mutex m;
    static QDate today;
    static qint64 nextMidnight = 0;
    const qint64 now = ::time(nullptr);
    std::lock_guard<std::mutex> g(m);
    if (now >= nextMidnight) {
        const QDateTime dt = QDateTime::currentDateTime();
        today = dt.date();
        nextMidnight = QDateTime(today.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    }
    return today;
}

void DbfFile::bumpStamp()
{
    writeHeader(stamp_ + 1);
    stamp_ += 1;
    ++localVersion_;
    stampPending_ = false;
}

void DbfFile::stampWrite()
{
    if (batch_ > 0) {
        stampPending_ = true;
        ++localVersion_;
    } else {
        bumpStamp();
    }
}

void DbfFile::writeHeader(quint32 stamp)
{
    char h[19];
    std::memcpy(h, map_.data() + 1, sizeof h);
    checkMapping();
    const QDate today = cachedToday();
    h[0] = char(today.year() - 1900);
    h[1] = char(today.month());
    h[2] = char(today.day());
    putLe32(h + OffRecordCount - 1, recordCount_);
    putLe16(h + OffHeaderLength - 1, quint16(headerLength_));
    putLe16(h + OffRecordLength - 1, quint16(recordLength_));
    putLe32(h + OffChangeStamp - 1, stamp);
    pwriteAll(h, sizeof h, 1);
}

void DbfFile::beginWriteBatch()
{
    locks_->lockHeader();
    if (batch_ == 0) {
        try {
            sync();   // the last look before the header on disk stops being the truth
        } catch (...) {
            locks_->unlockHeader();
            throw;
        }
    }
    ++batch_;
}

void DbfFile::endWriteBatch()
{
    if (batch_ == 0)
        return;
    struct Release {
        LockFile& locks;
        ~Release() { locks.unlockHeader(); }
    } release{*locks_};
    if (--batch_ == 0 && stampPending_)
        bumpStamp();
}

void DbfFile::maintainIndexes(quint32 recno, const char* data)
{
    const bool live = data[0] != '*';
    std::string key;
    auto apply = [&](MemIndex& idx) {
        if (idx.stale)
            return;
        idx.encoder().encodeRecord(*this, data, key);
        idx.update(recno, key, live);
    };
    for (auto& [name, idx] : built_)
        apply(*idx);
    for (auto& idx : adHoc_)
        apply(*idx);
}

// Under the header lock, before the record and the stamp reach the file.
void DbfFile::noteChange(quint32 recno)
{
    // Readers of a small table rebuild; the log they find behind tells them so.
    if (readOnly() || recordCount_ < MinRecordsToKeepTags)
        return;
    // A new epoch of the log starts at this stamp, which the current tags show.
    if (const quint64 epoch = log_->note(stamp_, recno)) {
        for (auto& [name, idx] : built_)
            idx->logEpoch = idx->stale ? 0 : epoch;
        for (auto& idx : adHoc_)
            idx->logEpoch = idx->stale ? 0 : epoch;
    }
}

void DbfFile::writeRecord(quint32 recno, const char* data)
{
    HeaderLock guard(*locks_);
    readHeaderLocked();
    if (recno == 0 || recno > recordCount_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam %1 neexistuje.").arg(recno), path_);
    noteChange(recno);
    pwriteAll(data, size_t(recordLength_), qint64(headerLength_) + qint64(recno - 1) * recordLength_);
    maintainIndexes(recno, data);
    stampWrite();
}

quint32 DbfFile::appendRecord(const char* data, const std::function<void(quint32)>& beforeWrite)
{
    HeaderLock guard(*locks_);
    readHeaderLocked();
    const quint32 recno = recordCount_ + 1;
    if (beforeWrite)
        beforeWrite(recno);
    // The record and the end mark first, the count after: a reader never counts a record
    // that is not in the file yet. Records given back by a rollback may follow the count:
    // the end mark goes only where it overwrites none of their deleted flags.
    const qint64 at = qint64(headerLength_) + qint64(recno - 1) * recordLength_;
    if (!sizeKnown_)
        remap(0);   // learns the size
    std::string buf(data, size_t(recordLength_));
    if (qint64(fileSize_) < at + 2 * qint64(recordLength_))
        buf.push_back('\x1A');
    noteChange(recno);
    pwriteAll(buf.data(), buf.size(), at);
    recordCount_ = recno;
    const quint64 end = quint64(headerLength_) + quint64(recno) * quint64(recordLength_);
    fileSize_ = std::max<size_t>(fileSize_, size_t(end) + (buf.size() > size_t(recordLength_) ? 1 : 0));
    if (end + 1 > map_.size())
        remap(end + 1);
    maintainIndexes(recno, data);
    stampWrite();
    return recno;
}

void DbfFile::giveBack(const std::vector<quint32>& recnos, quint32 countBefore)
{
    HeaderLock guard(*locks_);
    readHeaderLocked();
    struct stat st;
    if (::fstat(locks_->fd(), &st) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno čítať."), path_);
    for (quint32 r : recnos) {
        if (r == 0)
            continue;
        if (r <= recordCount_) {
            if (!isDeleted(r))
                setDeleted(r, true);
            continue;
        }
        // Written but never counted (the writer was killed in between): no tag holds it,
        // only its flag needs the mark.
        const qint64 flag = qint64(headerLength_) + qint64(r - 1) * recordLength_;
        if (flag < st.st_size) {
            const char deleted = '*';
            pwriteAll(&deleted, 1, flag);
        }
    }
    quint32 n = recordCount_;
    while (n > countBefore && isDeleted(n))
        --n;
    if (n != recordCount_) {
        noteChange(0);   // no record changes; the log goes on to the new stamp
        recordCount_ = n;
        bumpStamp();
    }
    // When no other process reads the file through a mapping, the file is cut back so that
    // the end mark follows the last record again. Otherwise the records given back keep
    // their place and their deleted flags, and the next append overwrites the first of them.
    const qint64 end = qint64(headerLength_) + qint64(n) * recordLength_;
    if (st.st_size <= end + 1 || !locks_->tryHoldMappedAlone())
        return;
    struct Shared {
        LockFile& locks;
        ~Shared()
        {
            try {
                locks.endMappedAlone();
            } catch (...) {
            }
        }
    } shared{*locks_};
    // Cut first: a process killed in between leaves the deleted flag of the first record
    // given back where the end mark goes, never an end mark before deleted records.
    if (::ftruncate(locks_->fd(), end + 1) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno skrátiť: %1").arg(QString::fromLocal8Bit(strerror(errno))), path_);
    fileSize_ = size_t(end + 1);
    const char eof = '\x1A';
    pwriteAll(&eof, 1, end);
}

void DbfFile::setDeleted(quint32 recno, bool deleted)
{
    const char* r = record(recno);
    if (!r)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam %1 neexistuje.").arg(recno), path_);
    std::string copy(r, size_t(recordLength_));
    checkMapping();
    copy[0] = deleted ? '*' : ' ';
    writeRecord(recno, copy.data());
}

void DbfFile::flush()
{
    ::fsync(locks_->fd());
    if (memo_)
        memo_->flush();
}

void DbfFile::create(const QString& path, const std::vector<FieldDef>& fields, CodePage codePage)
{
    if (fields.empty() || fields.size() > 255)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka musí mať 1 až 255 polí."), path);
    bool hasMemo = false;
    int recordLength = 1;
    QByteArray head(32 + 32 * int(fields.size()) + 1, '\0');
    char* h = head.data();
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        int width = f.width;
        switch (f.type) {
        case 'D': width = 8; break;
        case 'L': width = 1; break;
        case 'M':
        case 'B':
        case 'G': width = 10; hasMemo = true; break;
        case 'C':
            if (width < 1 || width > 254)
                throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 má neplatnú šírku %2.").arg(f.name).arg(width), path);
            break;
        case 'N':
        case 'F':
            if (width < 1 || width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > width - 2))
                throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 má neplatnú šírku %2,%3.").arg(f.name).arg(width).arg(f.decimals), path);
            break;
        default:
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 má nepodporovaný typ.").arg(f.name), path);
        }
        const QByteArray name = f.name.toUpper().toLatin1();
        if (name.isEmpty() || name.size() > 10)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Neplatné meno poľa „%1“.").arg(f.name), path);
        char* d = h + 32 + 32 * int(i);
        std::memcpy(d, name.constData(), size_t(name.size()));
        d[11] = f.type;
        d[16] = char(width);
        d[17] = char((f.type == 'N' || f.type == 'F') ? f.decimals : 0);
        recordLength += width;
    }
    if (recordLength > 65535)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam tabuľky je príliš dlhý."), path);
    h[32 + 32 * int(fields.size())] = '\x0D';
    const QDate today = QDate::currentDate();
    h[0] = hasMemo ? char(0x8B) : char(0x03);
    h[1] = char(today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    putLe32(h + OffRecordCount, 0);
    putLe16(h + OffHeaderLength, quint16(head.size()));
    putLe16(h + OffRecordLength, quint16(recordLength));
    h[OffIndexFlag] = 0;  // indexes live in memory; no production index file
    h[OffLanguageDriver] = char(Codec::languageDriver(codePage));
    head.append('\x1A');
    // Tags and change log of a table this one replaces describe other records.
    TagCache::discard(path);
    ChangeLog::discard(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, FileModes::filePermissions()))
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno vytvoriť: %1").arg(file.errorString()), path);
    if (file.write(head) != head.size())
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno zapísať."), path);
    file.close();
    if (hasMemo) {
        const QFileInfo info(path);
        const QString suffix = info.suffix();
        const QString dbtSuffix = (!suffix.isEmpty() && suffix[0].isLower()) ? QStringLiteral("dbt") : QStringLiteral("DBT");
        DbtFile::create(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + dbtSuffix, info.completeBaseName());
    }
}

// ---------------------------------------------------------------- values

namespace {

enum class NumberText { Blank, Number, Invalid };

inline bool isBlank(char c) { return c == ' ' || c == '\0'; }

NumberText parseNumber(const char* p, int width, double* value)
{
    int i = 0;
    while (i < width && isBlank(p[i]))
        ++i;
    if (i == width)
        return NumberText::Blank;
    bool neg = false;
    if (p[i] == '-' || p[i] == '+')
        neg = p[i++] == '-';
    double intPart = 0, frac = 0, scale = 1;
    bool digits = false, point = false;
    for (; i < width; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale *= 10;
                frac = frac * 10 + (c - '0');
            } else {
                intPart = intPart * 10 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < width && isBlank(p[i]))
        ++i;
    if (!digits || i < width)
        return NumberText::Invalid;
    const double v = intPart + frac / scale;
    *value = neg ? -v : v;
    return NumberText::Number;
}

}  // namespace

double DbfFile::decodeNumber(const char* p, int width, bool* isNull)
{
    double v = 0.0;
    const bool number = parseNumber(p, width, &v) == NumberText::Number;
    if (isNull)
        *isNull = !number;
    return v;
}

bool DbfFile::isNumberText(const char* p, int width)
{
    double v;
    return parseNumber(p, width, &v) != NumberText::Invalid;
}

QDate DbfFile::decodeDate(const char* p)
{
    int y = 0, m = 0, d = 0;
    for (int i = 0; i < 8; ++i) {
        const char c = p[i];
        if (c < '0' || c > '9')
            return {};
        const int v = c - '0';
        if (i < 4)
            y = y * 10 + v;
        else if (i < 6)
            m = m * 10 + v;
        else
            d = d * 10 + v;
    }
    return QDate(y, m, d);
}

// The memo block a memo field refers to: 0 for none, -1 for a reference no block can have.
static qint64 memoBlockOf(const char* record, const DbfFieldInfo& fi)
{
    double block = 0.0;
    switch (parseNumber(record + fi.offset, fi.width, &block)) {
    case NumberText::Blank: return 0;
    case NumberText::Invalid: return -1;
    case NumberText::Number: break;
    }
    if (block < 0 || block > 4294967295.0 || block != std::floor(block))
        return -1;
    return qint64(block);
}

QByteArray DbfFile::readMemo(const char* record, int field)
{
    if (!memo_)
        return {};
    const qint64 block = memoBlockOf(record, fields_[size_t(field)]);
    checkMapping();
    // A reference to no memo reads as empty; the table check reports it.
    return block > 0 ? memo_->read(quint32(block)) : QByteArray();
}

bool DbfFile::memoReferenceValid(const char* record, int field)
{
    const qint64 block = memoBlockOf(record, fields_[size_t(field)]);
    checkMapping();
    return block == 0 || (block > 0 && memo_ && memo_->holdsMemo(quint32(block)));
}

Value DbfFile::readValue(const char* record, int field)
{
    Value v = decodeValue(record, field);
    checkMapping();
    return v;
}

Value DbfFile::decodeValue(const char* record, int field)
{
    const DbfFieldInfo& fi = fields_[size_t(field)];
    const char* p = record + fi.offset;
    switch (fi.type) {
    case 'C': return Value(codec_->decodeTrimmed(p, fi.width));
    case 'N':
    case 'F': {
        bool isNull = false;
        const double v = decodeNumber(p, fi.width, &isNull);
        if (isNull)
            return {};
        if (fi.decimals == 0 && fi.width <= 18)
            return Value(qint64(v));
        return Value(v);
    }
    case 'D': {
        const QDate d = decodeDate(p);
        return d.isValid() ? Value(d) : Value();
    }
    case 'L':
        switch (p[0]) {
        case 'T': case 't': case 'Y': case 'y': return Value(true);
        case 'F': case 'f': case 'N': case 'n': return Value(false);
        default: return {};
        }
    case 'M': {
        const QByteArray b = readMemo(record, field);
        return Value(codec_->decode(b.constData(), int(b.size())));
    }
    default: return Value(readMemo(record, field));
    }
}

void DbfFile::writeValue(char* record, int field, const Value& v)
{
    const DbfFieldInfo& fi = fields_[size_t(field)];
    char* p = record + fi.offset;
    switch (fi.type) {
    case 'C': {
        QString text = v.toString();
        if (v.type() == Value::Type::Date)
            text = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (!codec_->encodeInto(text, p, fi.width))
            throwDbError(ErrorCode::FieldOverflow,
                         QStringLiteral("Text „%1“ je pre pole %2 (%3 znakov) príliš dlhý.").arg(text, fi.name).arg(fi.width), path_);
        return;
    }
    case 'N':
    case 'F': {
        if (v.isNull() || (v.type() == Value::Type::String && v.toString().trimmed().isEmpty())) {
            std::memset(p, ' ', size_t(fi.width));
            return;
        }
        // Digits are written straight from the scaled integer; formatting through
        // QByteArray::number costs more than the rest of the field's write.
        char buf[40];
        int k = sizeof buf;
        auto digitsOf = [&](quint64 u, bool neg, int dec) {
            int n = 0;
            do {
                if (dec > 0 && n == dec)
                    buf[--k] = '.';
                buf[--k] = char('0' + u % 10);
                u /= 10;
                ++n;
            } while (u || n <= dec);
            if (neg)
                buf[--k] = '-';
        };
        if (fi.decimals == 0 && v.type() == Value::Type::Int) {
            const qint64 i = v.toInt();
            digitsOf(i < 0 ? 0 - quint64(i) : quint64(i), i < 0, 0);
        } else {
            const double d = v.toDouble();
            if (!std::isfinite(d))
                throwDbError(ErrorCode::FieldOverflow, QStringLiteral("Pole %1 nemôže mať hodnotu %2.").arg(fi.name).arg(d), path_);
            static const double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                                           1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
            const double scaled = fi.decimals <= 17 ? d * pow10[fi.decimals] : 0.0;
            // Half away from zero at the stored decimals, with a nudge against binary error.
            const double r = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
            if (fi.decimals <= 17 && std::fabs(r) < 1e18) {
                const qint64 n = qint64(r);
                digitsOf(n < 0 ? 0 - quint64(n) : quint64(n), n < 0, fi.decimals);
            } else {
                // Wide fields of foreign files: beyond what the scaled integer holds.
                QByteArray wide = QByteArray::number(d, 'f', fi.decimals);
                if (wide.startsWith('-') && wide.toDouble() == 0.0)
                    wide.remove(0, 1);
                if (wide.size() > fi.width)
                    throwDbError(ErrorCode::FieldOverflow,
                                 QStringLiteral("Číslo %1 sa nezmestí do poľa %2 (%3,%4).").arg(QString::fromLatin1(wide), fi.name).arg(fi.width).arg(fi.decimals), path_);
                std::memset(p, ' ', size_t(fi.width - wide.size()));
                std::memcpy(p + fi.width - wide.size(), wide.constData(), size_t(wide.size()));
                return;
            }
        }
        const QByteArray text = QByteArray::fromRawData(buf + k, int(sizeof buf) - k);
        if (text.size() > fi.width)
            throwDbError(ErrorCode::FieldOverflow,
                         QStringLiteral("Číslo %1 sa nezmestí do poľa %2 (%3,%4).").arg(QString::fromLatin1(text), fi.name).arg(fi.width).arg(fi.decimals), path_);
        std::memset(p, ' ', size_t(fi.width - text.size()));
        std::memcpy(p + fi.width - text.size(), text.constData(), size_t(text.size()));
        return;
    }
    case 'D': {
        const QDate d = v.toDate();
        if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
            if (!v.isNull() && !(v.type() == Value::Type::String && v.toString().trimmed().isEmpty()))
                throwDbError(ErrorCode::FieldOverflow, QStringLiteral("Pole %1: „%2“ nie je platný dátum.").arg(fi.name, v.toString()), path_);
            std::memset(p, ' ', 8);
            return;
        }
        int y, m, dd;
        d.getDate(&y, &m, &dd);
        auto put = [](char* o, int v, int w) {
            for (int k = w - 1; k >= 0; --k, v /= 10)
                o[k] = char('0' + v % 10);
        };
        put(p, y, 4);
        put(p + 4, m, 2);
        put(p + 6, dd, 2);
        return;
    }
    case 'L':
        p[0] = v.isNull() ? ' ' : (v.toBool() ? 'T' : 'F');
        return;
    default: {
        QByteArray bytes;
        if (v.type() == Value::Type::Bytes || fi.type != 'M')
            bytes = v.toBytes();
        else
            bytes = codec_->encode(v.toString());
        if (!memo_)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka nemá súbor poznámok."), path_);
        if (fi.width < 10)  // a block number must fit before anything is written
            throwDbError(ErrorCode::FieldOverflow, QStringLiteral("Do poznámkového poľa %1 so šírkou %2 nemožno zapisovať.").arg(fi.name).arg(fi.width), path_);
        quint32 block;
        {
            HeaderLock guard(*locks_);
            block = memo_->write(0, bytes);  // a new block: the stored record keeps its memo until it is written
        }
        if (block == 0) {
            std::memset(p, ' ', size_t(fi.width));
        } else {
            const QByteArray t = QByteArray::number(block).rightJustified(fi.width, ' ');
            if (t.size() > fi.width)
                damaged(path_, QStringLiteral("súbor poznámok je príliš veľký"));
            std::memcpy(p, t.constData(), size_t(fi.width));
        }
        return;
    }
    }
}

// ---------------------------------------------------------------- indexes

void DbfFile::addRunTimeIndex(const IndexDef& def)
{
    declareIndex(def);
    std::lock_guard<std::recursive_mutex> guard(registryMutex);
    auto& list = runTimeIndexes()[key_];
    for (IndexDef& d : list) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = def;
            return;
        }
    }
    list.push_back(def);
}

void DbfFile::declareIndex(const IndexDef& def)
{
    for (IndexDef& d : declared_) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = def;
            built_.erase(def.name.toUpper());
            return;
        }
    }
    declared_.push_back(def);
}

bool DbfFile::hasIndex(const QString& tag) const { return indexDef(tag) != nullptr; }

const IndexDef* DbfFile::indexDef(const QString& tag) const
{
    for (const IndexDef& d : declared_)
        if (d.name.compare(tag, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QStringList DbfFile::indexNames() const
{
    QStringList out;
    for (const IndexDef& d : declared_)
        out << d.name;
    return out;
}

MemIndex& DbfFile::index(const QString& tag)
{
    const IndexDef* def = indexDef(tag);
    if (!def)
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Index %1 neexistuje.").arg(tag), path_);
    const QString key = def->name.toUpper();
    auto it = built_.find(key);
    if (it == built_.end()) {
        std::vector<KeyPart> parts = def->parts;
        if (parts.empty())
            parts = parseKeyExpression(def->expression, fieldDefs());
        it = built_.emplace(key, std::make_unique<MemIndex>(*def, KeyEncoder(*this, parts, !def->unique))).first;
    }
    refresh(*it->second);
    return *it->second;
}

MemIndex& DbfFile::adHocIndex(const std::vector<KeyPart>& parts)
{
    auto same = [&](const MemIndex& idx) {
        const KeyEncoder& e = idx.encoder();
        if (e.partCount() != int(parts.size()))
            return false;
        for (int i = 0; i < e.partCount(); ++i)
            if (e.part(i).def.field.compare(parts[size_t(i)].field, Qt::CaseInsensitive) != 0
                || e.part(i).def.transform != parts[size_t(i)].transform)
                return false;
        return true;
    };
    for (auto& idx : adHoc_) {
        if (same(*idx)) {
            refresh(*idx);
            return *idx;
        }
    }
    IndexDef def;
    def.parts = parts;
    for (const KeyPart& p : parts)
        def.name += (def.name.isEmpty() ? QString() : QStringLiteral(";")) + p.field;
    adHoc_.push_back(std::make_unique<MemIndex>(def, KeyEncoder(*this, parts)));
    refresh(*adHoc_.back());
    return *adHoc_.back();
}

void DbfFile::dropIndexes()
{
    for (auto& [name, idx] : built_) {
        idx->stale = true;
        idx->logEpoch = 0;
    }
    for (auto& idx : adHoc_) {
        idx->stale = true;
        idx->logEpoch = 0;
    }
}

}  // namespace db
