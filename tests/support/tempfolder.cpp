#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/ucteka-test-XXXXXX")) {}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return p;
}

QByteArray TempFolder::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace testsupport
