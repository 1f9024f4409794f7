#include "tablefiles.h"

#include "dberror.h"
#include "filemodes.h"
#include "lockfile.h"
#include "pathresolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

constexpr qint64 MinHeader = 32;   // the fixed part of a dBase header

QString resolvePath(const QString& path)
{
    return PathResolver::resolve(QString(), path);
}

// The path with its last extension replaced (or added): "FakVy.mdx" -> "FakVy.dbf".
QString withExtension(const QString& path, const QString& ext)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + ext;
}

std::shared_ptr<LockFile> openExisting(const QString& path)
{
    try {
        return LockFile::acquire(path);
    } catch (const DbError& e) {
        if (e.code() == ErrorCode::TableNotFound)
            throw DbError(ErrorCode::Io, QStringLiteral("Súbor %1 neexistuje.").arg(path), path);
        throw;
    }
}

qint64 fileSize(const LockFile& f)
{
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0)
        throw DbError(ErrorCode::Io, QStringLiteral("Veľkosť súboru %1 sa nedá zistiť.").arg(f.path()), f.path());
    return st.st_size;
}

QByteArray readAt(const LockFile& f, qint64 offset, int length)
{
    QByteArray bytes(length, '\0');
    const ssize_t n = ::pread(f.fd(), bytes.data(), size_t(length), offset);
    if (n != length)
        throw DbError(ErrorCode::Io, QStringLiteral("Zo súboru %1 sa nedá čítať.").arg(f.path()), f.path());
    return bytes;
}

void writeAt(const LockFile& f, qint64 offset, const QByteArray& bytes)
{
    if (f.readOnly())
        throw DbError(ErrorCode::Io, QStringLiteral("Súbor %1 je len na čítanie.").arg(f.path()), f.path());
    const ssize_t n = ::pwrite(f.fd(), bytes.constData(), size_t(bytes.size()), offset);
    if (n != bytes.size())
        throw DbError(ErrorCode::Io, QStringLiteral("Do súboru %1 sa nedá zapisovať: %2")
                                         .arg(f.path(), QString::fromLocal8Bit(std::strerror(errno))),
                      f.path());
}

void requireHeader(const LockFile& f, qint64 size)
{
    if (size < MinHeader)
        throw DbError(ErrorCode::DamagedFile,
                      QStringLiteral("Súbor %1 je poškodený: je kratší ako hlavička (%2 bajtov).").arg(f.path()).arg(size),
                      f.path());
}

// Writes one byte of a header; the header lock keeps it from interleaving with an append.
void writeHeaderByte(const QString& path, qint64 offset, quint8 value)
{
    const auto f = openExisting(path);
    requireHeader(*f, fileSize(*f));
    HeaderLock guard(*f);
    writeAt(*f, offset, QByteArray(1, char(value)));
}

// Copies one file through a temporary file renamed into place, so a failed copy never
// leaves a half-written table behind.
bool copyFile(const QString& from, const QString& to)
{
    std::shared_ptr<LockFile> src;
    try {
        src = LockFile::acquire(from);   // reads go through the process's one descriptor
    } catch (const DbError&) {
        return false;
    }
    const bool fresh = !QFileInfo::exists(to);
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (fresh)
        out.setPermissions(FileModes::filePermissions());   // a replaced file keeps its own
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 offset = 0;;) {
        const ssize_t n = ::pread(src->fd(), buffer.data(), size_t(buffer.size()), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;   // QSaveFile drops its temporary file
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return false;
        offset += n;
    }
    return out.commit();
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

QStringList TableFiles::filesOf(const QString& folder, const QString& table)
{
    QString name = table;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString dir = resolvePath(folder);
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        dir = PathResolver::resolve(dir, name.left(slash));
        name = name.mid(slash + 1);
    }
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    if (base.isEmpty())
        return {};
    const QString prefix = base + QLatin1Char('.');
    QStringList result;
    const QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& e : entries)
        if (e.startsWith(prefix, Qt::CaseInsensitive))
            result << d.filePath(e);
    return result;
}

int TableFiles::copyTable(const QString& table, const QString& fromFolder, const QString& toFolder, bool overwrite)
{
    const QString target = resolvePath(toFolder);
    int copied = 0;
    for (const QString& source : filesOf(fromFolder, table)) {
        // An existing file keeps its spelling: "fakvy.dbf" is replaced, not joined by "FakVy.DBF".
        const QString dest = PathResolver::resolve(target, QFileInfo(source).fileName());
        if (!QFileInfo::exists(dest)) {
            copied += copyFile(source, dest) ? 1 : 0;
            continue;
        }
        if (!overwrite)
            continue;
        std::shared_ptr<LockFile> existing;
        try {
            existing = LockFile::acquire(dest);
        } catch (const DbError&) {
            continue;
        }
        if (sameFile(source, dest))
            continue;   // copying a file onto itself would only give it a new inode
        const char token = 0;
        if (!existing->tryOpenExclusive(&token))
            continue;
        copied += copyFile(source, dest) ? 1 : 0;
        existing->releaseOpen(&token);
    }
    return copied;
}

bool TableFiles::removeIfUnused(const QString& path)
{
    const QString p = resolvePath(path);
    if (!QFileInfo::exists(p))
        return true;
    std::shared_ptr<LockFile> file;
    try {
        file = LockFile::acquire(p);
    } catch (const DbError& e) {
        return e.code() == ErrorCode::TableNotFound;   // gone meanwhile
    }
    const char token = 0;
    if (!file->tryOpenExclusive(&token))
        return false;
    const bool removed = ::unlink(QFile::encodeName(p).constData()) == 0 || errno == ENOENT;
    file->releaseOpen(&token);
    return removed;
}

void TableFiles::setIndexFlag(const QString& dbfPath, quint8 flag)
{
    const QString dbf = resolvePath(withExtension(dbfPath, QStringLiteral(".dbf")));
    writeHeaderByte(dbf, 28, flag);
    removeIfUnused(withExtension(dbf, QStringLiteral(".mdx")));
    removeIfUnused(withExtension(dbf, QStringLiteral(".cdx")));
}

void TableFiles::setLanguageDriver(const QString& dbfPath, quint8 driver)
{
    const QString dbf = resolvePath(withExtension(dbfPath, QStringLiteral(".dbf")));
    const QString mdx = resolvePath(withExtension(dbf, QStringLiteral(".mdx")));
    // Both files are checked before either is written, so a damaged index changes nothing.
    const auto table = openExisting(dbf);
    requireHeader(*table, fileSize(*table));
    std::shared_ptr<LockFile> index;
    if (QFileInfo::exists(mdx)) {
        index = openExisting(mdx);
        requireHeader(*index, fileSize(*index));
    }
    {
        HeaderLock guard(*table);
        writeAt(*table, 29, QByteArray(1, char(driver)));
    }
    if (index)
        writeAt(*index, 31, QByteArray(1, char(driver)));
}

bool TableFiles::repairRecordCount(const QString& dbfPath)
{
    const QString path = resolvePath(dbfPath);
    const auto f = openExisting(path);
    HeaderLock guard(*f);   // an appender changes size and count together under this lock
    const qint64 size = fileSize(*f);
    requireHeader(*f, size);
    const QByteArray head = readAt(*f, 0, 12);
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const qint64 count = qFromLittleEndian<qint32>(p + 4);
    const qint64 headerLength = qFromLittleEndian<quint16>(p + 8);
    const qint64 recordLength = qFromLittleEndian<quint16>(p + 10);
    if (recordLength == 0)
        throw DbError(ErrorCode::DamagedFile,
                      QStringLiteral("Súbor %1 je poškodený: dĺžka záznamu v hlavičke je 0.").arg(path), path);
    if (headerLength < MinHeader || headerLength > size)
        throw DbError(ErrorCode::DamagedFile,
                      QStringLiteral("Súbor %1 je poškodený: dĺžka hlavičky %2 bajtov nezodpovedá súboru s %3 bajtmi.")
                          .arg(path)
                          .arg(headerLength)
                          .arg(size),
                      path);
    const qint64 expected = headerLength + recordLength * count;
    if (qAbs(size - expected) <= 3)
        return false;
    const qint64 fixed = (size - headerLength) / recordLength;
    if (fixed > std::numeric_limits<qint32>::max())
        throw DbError(ErrorCode::DamagedFile, QStringLiteral("Súbor %1 je poškodený: priveľa záznamov.").arg(path), path);
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(qint32(fixed), bytes.data());
    writeAt(*f, 4, bytes);
    return true;
}

QString TableFiles::tempTableName(const QString& folder, const QString& prefix)
{
    const QString dir = resolvePath(folder);
    QString pre;
    for (const QChar c : prefix.left(3))
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c != QChar(0))
            pre += c;
    QSet<QString> taken;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        taken.insert(e.toLower());
    // Four hexadecimal digits at most, never 0, from a random start: as the system's own
    // temporary names. The ".dbf" must be free as well, it is what the caller creates.
    const quint32 start = QRandomGenerator::global()->bounded(0xFFFFu);
    for (quint32 i = 0; i < 0xFFFFu; ++i) {
        const QString base = pre + QString::number((start + i) % 0xFFFFu + 1, 16).toUpper();
        if (taken.contains((base + QStringLiteral(".tmp")).toLower()) || taken.contains((base + QStringLiteral(".dbf")).toLower()))
            continue;
        const QByteArray native = QFile::encodeName(QDir(dir).filePath(base + QStringLiteral(".tmp")));
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FileModes::File);
        if (fd >= 0) {
            ::close(fd);
            return base + QStringLiteral(".dbf");
        }
        if (errno != EEXIST)
            break;
    }
    throw DbError(ErrorCode::Io, QStringLiteral("V adresári %1 sa nedá vytvoriť dočasný súbor.").arg(dir), dir);
}

bool TableFiles::isFileLocked(const QString& path)
{
    const QString p = resolvePath(path);
    if (!QFileInfo::exists(p))
        return false;
    std::shared_ptr<LockFile> file;
    try {
        file = LockFile::acquire(p);
    } catch (const DbError& e) {
        return e.code() != ErrorCode::TableNotFound;
    }
    if (file->readOnly())
        return true;
    const char token = 0;
    if (!file->tryOpenExclusive(&token))
        return true;
    file->releaseOpen(&token);
    return false;
}

}  // namespace db
