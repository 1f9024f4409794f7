#include "dbtfile.h"

#include "dberror.h"
#include "filemodes.h"

#include <QFile>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

static quint32 le32(const unsigned char* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }
static void putLe32(unsigned char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (unsigned char)((v >> (8 * i)) & 0xFF);
}

[[noreturn]] static void damaged(const QString& path, const QString& what)
{
    throwDbError(ErrorCode::DamagedFile, QStringLiteral("Súbor poznámok je poškodený: %1.").arg(what), path);
}

DbtFile::DbtFile(const QString& path, bool dBase3) : path_(path), dBase3_(dBase3)
{
    const QByteArray p = QFile::encodeName(path);
    fd_ = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        fd_ = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Chýba súbor poznámok tabuľky."), path);
    unsigned char head[24] = {};
    const ssize_t n = ::pread(fd_, head, sizeof head, 0);
    if (n < 24) {
        ::close(fd_);
        fd_ = -1;
        damaged(path, QStringLiteral("hlavička je neúplná"));
    }
    if (!dBase3_) {
        const int bs = int(head[20]) | (int(head[21]) << 8);
        blockSize_ = bs == 0 ? DefaultBlockSize : bs;
        if (blockSize_ < 64 || blockSize_ % 64 != 0) {
            ::close(fd_);
            fd_ = -1;
            damaged(path, QStringLiteral("neplatná veľkosť bloku %1").arg(bs));
        }
    }
}

DbtFile::~DbtFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void DbtFile::create(const QString& path, const QString& tableName)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, FileModes::filePermissions()))
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno vytvoriť: %1").arg(f.errorString()), path);
    QByteArray head(DefaultBlockSize, '\0');
    auto* h = reinterpret_cast<unsigned char*>(head.data());
    putLe32(h, 1);  // the next free block
    const QByteArray n = tableName.toLatin1().left(8);
    std::memcpy(h + 8, n.constData(), size_t(n.size()));
    h[16] = 0;
    h[18] = 2;
    h[19] = 1;
    h[20] = DefaultBlockSize & 0xFF;
    h[21] = DefaultBlockSize >> 8;
    if (f.write(head) != head.size())
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno zapísať."), path);
}

bool DbtFile::locate(quint32 block, qint64& start, qint64& length) const
{
    if (block == 0)
        return false;
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno čítať."), path_);
    start = qint64(block) * blockSize_;
    if (start >= st.st_size)
        return false;
    if (dBase3_) {
        length = -1;
        return true;
    }
    unsigned char h[8];
    if (::pread(fd_, h, 8, start) != 8 || h[0] != 0xFF || h[1] != 0xFF || h[2] != 0x08 || h[3] != 0x00)
        return false;
    const quint32 len = le32(h + 4);
    if (len < 8 || start + qint64(len) > st.st_size)
        return false;
    start += 8;
    length = qint64(len) - 8;
    return true;
}

bool DbtFile::holdsMemo(quint32 block) const
{
    qint64 start, length;
    return locate(block, start, length);
}

QByteArray DbtFile::read(quint32 block) const
{
    qint64 start, length;
    if (!locate(block, start, length))
        return {};
    if (length >= 0) {
        QByteArray out(qsizetype(length), Qt::Uninitialized);
        if (::pread(fd_, out.data(), size_t(out.size()), start) != out.size())
            throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno čítať."), path_);
        return out;
    }
    // dBase III: text up to the 0x1A end mark.
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno čítať."), path_);
    QByteArray out;
    QByteArray buf(blockSize_, Qt::Uninitialized);
    qint64 pos = start;
    while (pos < st.st_size) {
        const ssize_t n = ::pread(fd_, buf.data(), size_t(buf.size()), pos);
        if (n <= 0)
            break;
        const int end = QByteArray::fromRawData(buf.constData(), int(n)).indexOf('\x1A');
        if (end >= 0) {
            out.append(buf.constData(), end);
            return out;
        }
        out.append(buf.constData(), int(n));
        pos += n;
        if (out.size() > 64 * 1024 * 1024)
            damaged(path_, QStringLiteral("poznámka v bloku %1 nemá koniec").arg(block));
    }
    return out;
}

quint32 DbtFile::blocksOf(quint32 block) const
{
    unsigned char h[8];
    if (dBase3_ || ::pread(fd_, h, 8, qint64(block) * blockSize_) != 8 || h[0] != 0xFF || h[1] != 0xFF)
        return 0;
    return (le32(h + 4) + quint32(blockSize_) - 1) / quint32(blockSize_);
}

quint32 DbtFile::write(quint32 oldBlock, const QByteArray& data)
{
    if (data.isEmpty())
        return 0;
    if (dBase3_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Do poznámok starého formátu sa nezapisuje."), path_);
    const quint32 total = quint32(data.size()) + 8;
    const quint32 need = (total + quint32(blockSize_) - 1) / quint32(blockSize_);
    quint32 block = 0;
    if (oldBlock != 0 && blocksOf(oldBlock) >= need) {
        block = oldBlock;
    } else {
        // New contents always go to the end of the file: a damaged next-free pointer (past the
        // end, or pointing back into stored memos) can then neither blow the file up nor
        // overwrite another record's memo.
        struct stat st;
        if (::fstat(fd_, &st) != 0)
            throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno čítať."), path_);
        const quint64 byEnd = quint64((st.st_size + blockSize_ - 1) / blockSize_);
        if (byEnd + need > 0xFFFFFFFFull)
            damaged(path_, QStringLiteral("súbor poznámok je príliš veľký"));
        block = std::max<quint32>(1, quint32(byEnd));
        unsigned char nf[4];
        putLe32(nf, block + need);
        if (::pwrite(fd_, nf, 4, 0) != 4)
            throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno zapísať."), path_);
    }
    QByteArray buf(int(need) * blockSize_, '\0');
    auto* b = reinterpret_cast<unsigned char*>(buf.data());
    b[0] = 0xFF;
    b[1] = 0xFF;
    b[2] = 0x08;
    b[3] = 0x00;
    putLe32(b + 4, total);
    std::memcpy(b + 8, data.constData(), size_t(data.size()));
    if (::pwrite(fd_, buf.constData(), size_t(buf.size()), qint64(block) * blockSize_) != buf.size())
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok nemožno zapísať."), path_);
    return block;
}

void DbtFile::flush()
{
    if (fd_ >= 0)
        ::fsync(fd_);
}

}  // namespace db
