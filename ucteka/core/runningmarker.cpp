#include "ucteka/core/runningmarker.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// A folder of this user that no other account can write into or read.
bool privateFolder(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && QDir::isAbsolutePath(path) && ::lstat(QFile::encodeName(path).constData(), &st) == 0
           && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

QString RunningMarker::fileName(const QString& programPath)
{
    QString name = QStringLiteral("RUNNING_FILE_") + QString(programPath).replace(u'/', u'-');
    if (name.size() > 200)
        name = name.right(200);
    return name;
}

QString RunningMarker::folder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (privateFolder(runtime))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString own = QDir(cache).filePath(QStringLiteral("Zelk/Ucteka/run"));
    QDir().mkpath(QDir(cache).filePath(QStringLiteral("Zelk/Ucteka")));
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return privateFolder(own) ? own : QString();
}

bool RunningMarker::take(const QString& programPath)
{
    marker_.reset();
    const QString where = folder();
    if (where.isEmpty())
        return false;
    auto marker = std::make_unique<db::LockTable>(where, fileName(programPath));
    marker->setFollowLinks(false);
    try {
        marker->open();
        if (!marker->tryLock(db::LockKind::Read))
            return false;
    } catch (...) {
        return false;
    }
    marker_ = std::move(marker);
    return true;
}

}  // namespace core
