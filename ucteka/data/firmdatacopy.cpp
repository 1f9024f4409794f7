#include "firmdatacopy.h"

#include "db/filemodes.h"
#include "db/schemacatalog.h"
#include "db/tabledef.h"
#include "db/tablefiles.h"
#include "ucteka/core/folderutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace data {

bool FirmDataCopy::skipped(const QString& fileName) const
{
    const QString upper = fileName.toUpper();
    if (upper.contains(QLatin1String(".ROZ")) || upper.contains(QLatin1String(".NEZ")))
        return true;
    if (upper == QLatin1String("ZELKCR.IN") || upper == QLatin1String("PDOXUSRS.LCK"))
        return true;
    if (!catalog_)
        return false;
    // The other accounting mode's tables: the cash journal's in double-entry books and the
    // journal's in single-entry books.
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    for (const char* ext : {".DBF", ".DB"}) {
        if (const db::TableDef* def = catalog_->find(base + QLatin1String(ext))) {
            const QString owner = def->owner.toUpper();
            if (mode_ == Mode::DoubleEntry && owner == QLatin1String("TDMJ"))
                return true;
            if (mode_ == Mode::SingleEntry && owner == QLatin1String("TDMP"))
                return true;
        }
    }
    return false;
}

int FirmDataCopy::copy(const QString& fromFolder, const QString& toFolder) const
{
    // Before anything is copied: a file the listing cannot name would be left behind.
    core::CheckFileNamesReadable(fromFolder);
    const QDir from(fromFolder);
    const QDir to(toFolder);
    QSet<QString> bases;
    int copied = 0;
    for (const QFileInfo& fi : from.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (fi.isSymLink() || skipped(fi.fileName()))
            continue;
        if (!fi.fileName().contains(QLatin1Char('.'))) {
            // No table has a name without an extension; such a file is copied as it is.
            QFile::remove(to.filePath(fi.fileName()));
            copied += db::FileModes::copyFile(fi.filePath(), to.filePath(fi.fileName())) ? 1 : 0;
            continue;
        }
        bases.insert(fi.fileName().section(QLatin1Char('.'), 0, 0).toUpper());
    }
    for (const QString& base : std::as_const(bases)) {
        // The engine copies a table with all its files; members that are left out and were
        // not in the target before are taken away again.
        QStringList leftOut;
        for (const QString& f : db::TableFiles::filesOf(fromFolder, base)) {
            const QString name = QFileInfo(f).fileName();
            if (skipped(name) && !QFileInfo::exists(to.filePath(name)))
                leftOut << name;
        }
        copied += db::TableFiles::copyTable(base, fromFolder, toFolder, true) - int(leftOut.size());
        for (const QString& name : std::as_const(leftOut))
            db::TableFiles::removeIfUnused(to.filePath(name));
    }
    return copied;
}

}  // namespace data
