#include "ucteka/data/maxtabvalue.h"

#include "db/dberror.h"
#include "db/query.h"

#include <QRegularExpression>

namespace data {

namespace {

bool plainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

}  // namespace

int MaxTabValue(db::Database& database, const QString& TabName, const QString& TabField)
{
    for (const QString& name : {TabName, TabField})
        if (!plainIdentifier(name))
            db::throwDbError(db::ErrorCode::InvalidOperation, QStringLiteral("Neplatný názov tabuľky alebo poľa: %1").arg(name));
    db::Query q(&database, QStringLiteral("select max(%1) as mval from %2").arg(TabField, TabName));
    q.open();
    return int(q.fieldByName(QStringLiteral("mval")).asInteger());
}

}  // namespace data
