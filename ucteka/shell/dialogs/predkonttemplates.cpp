#include "ucteka/shell/dialogs/predkonttemplates.h"

#include "db/database.h"
#include "db/field.h"
#include "db/table.h"

#include <memory>

namespace shell {

namespace {
const QString kUser = QStringLiteral("USERID");
}

QString PredkontTemplates::tableName(Kind kind)
{
    return kind == Kind::DoubleEntry ? QStringLiteral("PREDKONT.DBF") : QStringLiteral("PenDeKon.DBF");
}

QString PredkontTemplates::switchField(Kind kind)
{
    return kind == Kind::DoubleEntry ? QStringLiteral("PLATNOST") : QStringLiteral("AKTIVNE");
}

QString PredkontTemplates::filter(Kind kind, int userId, bool testView)
{
    QString f = QStringLiteral("USERID = %1").arg(userId);
    if (kind == Kind::CashJournal && !testView)
        f += QStringLiteral(" AND PLATNOST = TRUE");
    return f;
}

QString PredkontTemplates::caption(const QString& designed, int userId, const QString& meno, const QString& priezv)
{
    QString name = (meno.trimmed() + u' ' + priezv.trimmed()).trimmed();
    if (userId == 1 && name.isEmpty())
        name = QStringLiteral("Správca");
    return designed + QStringLiteral(" užívateľa : ") + name;
}

void PredkontTemplates::toggle(db::Table& table, Kind kind)
{
    if (table.isEmpty())
        return;
    table.edit();
    db::Field& f = table[switchField(kind)];
    f.setAsBoolean(!f.asBoolean());
    table.post();
}

void PredkontTemplates::InstStruktPredkont(db::Table& table, Kind kind, int userId, const QString& templateFolder)
{
    db::Database source(nullptr, templateFolder);
    db::Table standard(&source, tableName(kind));
    standard.setReadOnly(true);
    standard.open();

    db::Database* target = table.database();
    const QString oldFilter = table.filter();
    const bool wasFiltered = table.filtered();
    table.setFiltered(false);
    target->startTransaction();
    try {
        table.first();
        while (!table.eof()) {
            if (table[kUser].asInteger() == userId)
                table.remove();
            else
                table.next();
        }
        for (standard.first(); !standard.eof(); standard.next()) {
            table.append();
            for (int i = 0; i < standard.fieldCount(); ++i) {
                const db::Field& from = standard.field(i);
                if (db::Field* to = table.findField(from.fieldName()))
                    to->setValue(from.value());
            }
            table[kUser].setAsInteger(userId);
            table.post();
        }
        target->commit();
    } catch (...) {
        if (table.state() != db::DsState::Browse)
            table.cancel();
        target->rollback();
        table.setFilter(oldFilter);
        table.setFiltered(wasFiltered);
        throw;
    }
    table.setFilter(oldFilter);
    table.setFiltered(wasFiltered);
    table.first();
}

}  // namespace shell
