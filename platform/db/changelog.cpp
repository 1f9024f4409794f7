#include "changelog.h"

#include "filemodes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "checksum.h"

namespace db {

namespace {

constexpr char Magic[8] = {'T', 'G', 'L', 'O', 'G', '\x1A', '\x01', '\x00'};
constexpr quint32 Version = 1;
// Header layout.
constexpr size_t OffVersion = 8, OffCapacity = 12, OffDev = 16, OffIno = 24, OffFirst = 32, OffUpTo = 36,
                 OffCount = 40, OffEpoch = 48, OffCheck = 56;


QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

}  // namespace

QString sideFilePath(const QString& dbfPath, const char* lowerExtension)
{
    const QFileInfo info(dbfPath);
    const QString suffix = info.suffix();
    QString ext = QString::fromLatin1(lowerExtension);
    if (!suffix.isEmpty() && suffix[0].isUpper())
        ext = ext.toUpper();
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + ext;
}

QString ChangeLog::pathFor(const QString& dbfPath) { return sideFilePath(dbfPath, "tgl"); }

void ChangeLog::discard(const QString& dbfPath) { ::unlink(nativePath(pathFor(dbfPath)).constData()); }

ChangeLog::ChangeLog(const QString& dbfPath, quint64 dev, quint64 ino) : path_(pathFor(dbfPath)), dev_(dev), ino_(ino) {}

bool ChangeLog::parseHeader(const char* data, size_t size, Header& h)
{
    if (size < HeaderSize || std::memcmp(data, Magic, sizeof Magic) != 0 || fieldAt<quint32>(data, OffVersion) != Version)
        return false;
    if (fieldAt<quint64>(data, OffCheck) != checksum64(data, OffCheck))
        return false;
    h.capacity = fieldAt<quint32>(data, OffCapacity);
    h.dev = fieldAt<quint64>(data, OffDev);
    h.ino = fieldAt<quint64>(data, OffIno);
    h.first = fieldAt<quint32>(data, OffFirst);
    h.upTo = fieldAt<quint32>(data, OffUpTo);
    h.count = fieldAt<quint64>(data, OffCount);
    h.epoch = fieldAt<quint64>(data, OffEpoch);
    return h.capacity >= MinCapacity && HeaderSize + size_t(h.capacity) * 8 <= size && h.first <= h.upTo
           && h.epoch != 0;
}

bool ChangeLog::entriesSince(const char* data, size_t size, const Header& h, quint32 from, size_t limit,
                             std::vector<quint32>& recnos)
{
    if (HeaderSize + size_t(h.capacity) * 8 > size || h.capacity < MinCapacity)
        return false;
    const quint64 oldest = h.count > h.capacity ? h.count - h.capacity : 0;
    // Stamps only grow along the log: walking back from the newest entry, the first one at
    // or below `from` ends the changes after it.
    for (quint64 i = h.count; i > oldest; --i) {
        const char* e = data + HeaderSize + size_t((i - 1) % h.capacity) * 8;
        if (fieldAt<quint32>(e, 0) <= from)
            break;
        if (recnos.size() >= limit)
            return false;
        recnos.push_back(fieldAt<quint32>(e, 4));
    }
    return true;
}

void ChangeLog::close()
{
    map_.unmap();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    writable_ = false;
}

bool ChangeLog::openForReading()
{
    if (fd_ >= 0 && !map_.lost())
        return true;
    close();
    fd_ = ::open(nativePath(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st;
    if (::fstat(fd_, &st) != 0 || size_t(st.st_size) < HeaderSize + MinCapacity * 8
        || !map_.map(fd_, size_t(st.st_size))) {
        close();
        return false;
    }
    return true;
}

bool ChangeLog::openForWriting()
{
    if (fd_ >= 0 && writable_ && !map_.lost())
        return true;
    if (writeFailed_)
        return false;
    close();
    fd_ = ::open(nativePath(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, FileModes::File);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        writeFailed_ = true;
        close();
        return false;
    }
    // A new log (or one cut short) gets its full ring; an existing one keeps the size it has.
    size_t size = size_t(st.st_size);
    if (size < HeaderSize + MinCapacity * 8) {
        size = HeaderSize + size_t(DefaultCapacity) * 8;
        if (::ftruncate(fd_, off_t(size)) != 0) {
            writeFailed_ = true;
            close();
            return false;
        }
    }
    if (!map_.map(fd_, size, MappedFile::Access::ReadWrite)) {
        writeFailed_ = true;
        close();
        return false;
    }
    writable_ = true;
    return true;
}

void ChangeLog::writeHeader(const Header& h)
{
    char* p = map_.writableData();
    char head[HeaderSize] = {};
    std::memcpy(head, Magic, sizeof Magic);
    putFieldAt(head, OffVersion, Version);
    putFieldAt(head, OffCapacity, h.capacity);
    putFieldAt(head, OffDev, h.dev);
    putFieldAt(head, OffIno, h.ino);
    putFieldAt(head, OffFirst, h.first);
    putFieldAt(head, OffUpTo, h.upTo);
    putFieldAt(head, OffCount, h.count);
    putFieldAt(head, OffEpoch, h.epoch);
    putFieldAt(head, OffCheck, checksum64(head, OffCheck));
    std::memcpy(p, head, HeaderSize);
}

quint64 ChangeLog::note(quint32 stamp, quint32 recno)
{
    if (!openForWriting())
        return 0;
    const size_t size = map_.size();
    Header h;
    quint64 started = 0;
    const bool valid = parseHeader(map_.data(), size, h) && h.dev == dev_ && h.ino == ino_;
    // The log must have reached the table's stamp (or already hold entries of the stamp this
    // write will publish): otherwise somebody wrote without noting.
    if (!valid || (h.upTo != stamp && h.upTo != stamp + 1)) {
        h = Header();
        h.capacity = quint32(std::min<size_t>((size - HeaderSize) / 8, 0xFFFFFFFFu));
        h.dev = dev_;
        h.ino = ino_;
        h.first = h.upTo = stamp;
        h.count = 0;
        do
            h.epoch = QRandomGenerator::system()->generate64();
        while (h.epoch == 0);
        started = h.epoch;
    }
    char* slot = map_.writableData() + HeaderSize + size_t(h.count % h.capacity) * 8;
    if (h.count >= h.capacity)   // the entry overwritten takes its stamp's changes out of the log
        h.first = std::max(h.first, fieldAt<quint32>(slot, 0));
    // The entry first, the header after: a writer killed in between leaves an entry nobody
    // counts, or (torn header) a checksum that starts a new epoch.
    putFieldAt(slot, 0, stamp + 1);
    putFieldAt(slot, 4, recno);
    ++h.count;
    h.upTo = stamp + 1;
    writeHeader(h);
    if (map_.lost()) {
        close();
        return 0;
    }
    return started;
}

quint64 ChangeLog::epochCovering(quint32 stamp)
{
    if (!openForReading())
        return 0;
    Header h;
    const bool ok = parseHeader(map_.data(), map_.size(), h) && h.dev == dev_ && h.ino == ino_ && h.first <= stamp
                    && stamp <= h.upTo;
    if (map_.lost()) {
        close();
        return 0;
    }
    return ok ? h.epoch : 0;
}

bool ChangeLog::changesSince(quint64 epoch, quint32 from, quint32 to, size_t limit, std::vector<quint32>& recnos)
{
    if (epoch == 0 || from > to || !openForReading())
        return false;
    Header h;
    bool ok = parseHeader(map_.data(), map_.size(), h) && h.epoch == epoch && h.dev == dev_ && h.ino == ino_
              && h.first <= from && to <= h.upTo;
    ok = ok && entriesSince(map_.data(), map_.size(), h, from, limit, recnos);
    if (map_.lost()) {
        close();
        return false;
    }
    return ok;
}

}  // namespace db
