#include "ucteka/outputs/shippedtemplates.h"

#include "db/filemodes.h"

#include <QDir>
#include <QFile>

namespace outputs {

int ShippedTemplates::install(const QString& source, bool czech, const QString& targetFolder)
{
    const QDir from(QDir(source).filePath(czech ? QStringLiteral("cz/PREDLOHY") : QStringLiteral("sk/PREDLOHY")));
    if (!from.exists() || !db::FileModes::makePath(targetFolder))
        return -1;
    const QDir to(targetFolder);
    int copied = 0;
    for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
        // Names are compared without case: a shipped file stored in other letters is the same template.
        for (const QString& existing : to.entryList({name}, QDir::Files))
            QFile::remove(to.filePath(existing));
        if (!db::FileModes::copyFile(from.filePath(name), to.filePath(name)))
            return -1;
        ++copied;
    }
    return copied;
}

}  // namespace outputs
