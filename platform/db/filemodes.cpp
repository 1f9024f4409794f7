#include "filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace db {

QFileDevice::Permissions FileModes::filePermissions()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
           | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
}

mode_t FileModes::restrictProcessUmask()
{
    return ::umask(ProcessUmask);
}

bool FileModes::makePath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    // Parents first; only the levels made here get the mode, existing ones stay as they are.
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makePath(parent))
        return false;
    if (::mkdir(QFile::encodeName(path).constData(), Folder) == 0)
        return true;
    return errno == EEXIST && QFileInfo(path).isDir();   // made meanwhile by another process
}

bool FileModes::copyFile(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, filePermissions());
    return true;
}

}  // namespace db
