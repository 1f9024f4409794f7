#include "ucteka/core/installationkey.h"

#include "ucteka/core/programpaths.h"

#include "common/cfgitem.h"
#include "db/filemodes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw common::ECfgError(
        QStringLiteral("Kľúč inštalácie %1 nie je dostupný: %2").arg(QDir::toNativeSeparators(path), reason));
}

QString systemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Reads the key without following a link planted in the key's place. Empty when missing.
QByteArray readKey(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        fail(path, systemText(errno));
    }
    struct stat st {};
    QByteArray key(InstallationKey::Size + 1, '\0');
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        n = ::read(fd, key.data(), size_t(key.size()));
    ::close(fd);
    if (n != InstallationKey::Size)
        fail(path, QStringLiteral("súbor je poškodený"));
    key.truncate(InstallationKey::Size);
    return key;
}

// Writes a fresh key beside the target and links it into place, so that another process
// never reads a half-written key and two first starts agree on one key.
void makeKey(const QString& folder, const QString& path)
{
    QByteArray key(InstallationKey::Size, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), int(key.size())) != 1)
        fail(path, QStringLiteral("chýba zdroj náhodných čísel"));
    const QString tmp = QDir(folder).filePath(
        QStringLiteral(".%1.%2.tmp").arg(QLatin1String(InstallationKey::FileName)).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
    const QByteArray nativeTmp = QFile::encodeName(tmp);
    const int fd = ::open(nativeTmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, db::FileModes::File);
    if (fd < 0)
        fail(path, systemText(errno));
    const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    const int linked = written ? ::link(nativeTmp.constData(), QFile::encodeName(path).constData()) : -1;
    const int err = errno;
    ::unlink(nativeTmp.constData());
    if (!written)
        fail(path, QStringLiteral("súbor sa nedá zapísať"));
    if (linked != 0 && err != EEXIST)
        fail(path, systemText(err));
}

}  // namespace

QString InstallationKey::filePath(const QString& sharedFolder)
{
    return QDir(sharedFolder).filePath(QLatin1String(FileName));
}

QByteArray InstallationKey::load(const QString& sharedFolder)
{
    const QString path = filePath(sharedFolder);
    QByteArray key = readKey(path);
    if (!key.isEmpty())
        return key;
    if (!db::FileModes::makePath(sharedFolder))
        fail(path, QStringLiteral("adresár sa nedá vytvoriť"));
    makeKey(sharedFolder, path);
    key = readKey(path);
    if (key.isEmpty())
        fail(path, QStringLiteral("súbor sa nedá vytvoriť"));
    return key;
}

QByteArray InstallationKey::current()
{
    const ProgramPaths& paths = ProgramPaths::process();
    if (paths.programFolder().isEmpty())
        fail(QLatin1String(FileName), QStringLiteral("adresár programu nie je určený"));
    const QString folder = paths.DataFolderPath(ProgramPaths::DataSpol);
    static std::mutex mutex;
    static QHash<QString, QByteArray> keys;
    std::lock_guard guard(mutex);
    auto it = keys.constFind(folder);
    if (it != keys.constEnd())
        return *it;
    const QByteArray key = load(folder);
    keys.insert(folder, key);
    return key;
}

}  // namespace core
