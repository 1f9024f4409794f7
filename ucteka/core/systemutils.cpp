#include "ucteka/core/systemutils.h"

#include "db/dberror.h"
#include "ucteka/core/folderutils.h"
#include "ui/iuserdialogs.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace core {

namespace {

QStringList matchingFiles(const QString& folder, QDir::Filters filters, const QString& mask)
{
    QDir dir(folder);
    return dir.entryList({mask}, (filters & ~QDir::Dirs & ~QDir::AllDirs) | QDir::Files | QDir::NoDotAndDotDot,
                         QDir::Name);
}

}  // namespace

QString AddPathDelimiter(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void ListFiles(const QString& folder, QDir::Filters filters, const QStringList& masks, QStringList& list)
{
    CheckFileNamesReadable(folder);
    for (const QString& mask : masks)
        list << matchingFiles(folder, filters, mask);
}

void DiffFileList(const QString& folder, QDir::Filters filters, const QStringList& masks, QStringList& list,
                  bool newFiles)
{
    QStringList visited;
    ListFiles(folder, filters, masks, visited);
    if (newFiles) {
        QStringList added;
        for (const QString& name : visited)
            if (!list.contains(name) && !added.contains(name))
                added << name;
        list = added;
    } else {
        for (const QString& name : visited)
            list.removeAll(name);
    }
}

QString UniqueRandomFileName(const QString& prefix, const QString& extension)
{
    QString name;
    do {
        const quint32 n = QRandomGenerator::global()->bounded(9999999u);
        name = prefix + u'_' + QString::number(n).rightJustified(7, u'0') + u'.' + extension;
    } while (QFileInfo::exists(name));
    return name;
}

void RaiseUnexpected(ui::IUserDialogs& dialogs, const QString& detail)
{
    dialogs.MsgError(QStringLiteral("Neočakávaná situácia: ") + detail);
    throw db::Abort{};
}

}  // namespace core
