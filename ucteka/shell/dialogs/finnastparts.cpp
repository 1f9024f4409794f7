#include "ucteka/shell/dialogs/finnastparts.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/table.h"

#include <QFileInfo>

namespace shell {

void FinNastParts::ApplyCastFilter(db::Table& table, int cast)
{
    if (cast == 0) {
        table.setFiltered(false);
        table.setFilter(QString());
        table.events.onNewRecord = nullptr;
        return;
    }
    table.setFilter(QStringLiteral("CAST = %1").arg(cast));
    table.setFiltered(true);
    table.events.onNewRecord = [cast](db::Dataset& ds) { ds[QStringLiteral("CAST")].setAsInteger(cast); };
}

void FinNastParts::PresunDoCasti(db::Table& table, int cast)
{
    db::Query q(table.database(),
                QStringLiteral("UPDATE %1 SET CAST = :cast").arg(QFileInfo(table.filePath()).completeBaseName()));
    q.setParam(QStringLiteral("cast"), db::Value(qint64(cast)));
    q.execSql();
    table.refresh();
}

}  // namespace shell
