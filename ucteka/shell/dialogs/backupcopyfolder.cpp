#include "ucteka/shell/dialogs/backupcopyfolder.h"

#include "ucteka/core/folderutils.h"
#include "ucteka/core/systemutils.h"
#include "ucteka/core/textutils.h"

#include "common/stringcfgitem.h"
#include "ui/iuserdialogs.h"

#include <QDir>

namespace shell {

bool BackupCopyFolder::browse(ui::IUserDialogs& dialogs, QString& folder)
{
    const QString chosen = dialogs.BrowseForFolder(QString::fromUtf8(BrowseTitle));
    if (chosen.isEmpty())
        return false;
    const QString path = core::AddPathDelimiter(chosen);
    if (!QDir(path).exists() && !QDir().mkpath(path)) {
        dialogs.MsgError(QStringLiteral("Cesta %1 pre ukladanie kópií automatických záloh neexistuje.").arg(path));
        return false;
    }
    if (!core::CheckFolderWritable(path, true, dialogs))
        return false;
    folder = path;
    return true;
}

bool BackupCopyFolder::store(ui::IUserDialogs& dialogs, common::TStringCfgItem& item, const QString& text)
{
    if (!core::IsBlank(text) && !core::CheckFolderWritable(text.trimmed(), true, dialogs))
        return false;
    item.setValue(core::IsBlank(text) ? QString() : text.trimmed());
    return true;
}

}  // namespace shell
