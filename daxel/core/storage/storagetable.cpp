#include "daxel/core/storage/storagetable.h"

#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/dbfilenotfound.h"
#include "platform/db/field.h"

#include <QDir>
#include <QFileInfo>

namespace daxel {

void RequireStorageTable(const db::Database& database, const QString& folder, const QString& tableName,
                         ui::IUserDialogs& dialogs)
{
    if (QFileInfo::exists(database.tablePath(tableName)))
        return;
    QString shown = QDir::toNativeSeparators(folder);
    if (shown.endsWith(u'/') || shown.endsWith(u'\\'))
        shown.chop(1);
    ShowWarning(dialogs, QStringLiteral("Tabuľka %1\\%2 nenájdená").arg(shown, tableName));
    throw EDbFileNotFound(tableName);
}

QString FieldText(db::Table& table, const char* field)
{
    return table.fieldByName(QString::fromLatin1(field)).asString();
}

}  // namespace daxel
