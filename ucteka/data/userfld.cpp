#include "ucteka/data/userfld.h"

#include "db/dberror.h"
#include "ucteka/core/fieldfactory.h"

#include <map>

namespace data {

namespace {

db::Database* cacheDatabase = nullptr;

std::map<int, TUserFld::TUserFieldList>& cache()
{
    static std::map<int, TUserFld::TUserFieldList> lists;
    return lists;
}

}  // namespace

TUserFld::TUserFld(core::TComponentOwner* owner, db::Database* database, const QString& tableName)
    : core::TCustomQryDataSet(owner, database, tableName.isEmpty() ? QStringLiteral("USERFLD") : tableName)
{
    DefineDataSet();
}

void TUserFld::DefineDataSet()
{
    // Labels are written by key alone: the last writer of a label wins.
    provider().updateMode = db::UpdateMode::WhereKeyOnly;
    provider().keyFields = QStringList{QStringLiteral("DS"), QStringLiteral("FLD")};
    core::CreateSmallintField(QStringLiteral("DS"), query());
    core::CreateQryStringField(QStringLiteral("FLD"), query(), 10);
    core::CreateQryStringField(QStringLiteral("LABEL"), query(), 15);
    core::CreateSmallintField(QStringLiteral("DS"), *this);
    core::CreateCdsStringField(QStringLiteral("FLD"), *this, 10);
    core::CreateCdsStringField(QStringLiteral("LABEL"), *this, 15);
}

void TUserFld::FilterByDS(int ds)
{
    QString table = tableName();
    if (table.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        table.chop(4);
    setQueryString(QStringLiteral("SELECT * FROM %1 where DS = :ds").arg(table));
    query().setParam(QStringLiteral("ds"), ds);
    OpenTable();
}

void TUserFld::setCacheDatabase(db::Database* database) { cacheDatabase = database; }

const TUserFld::TUserFieldList& TUserFld::FilterByDSCache(int ds)
{
    auto& lists = cache();
    if (const auto it = lists.find(ds); it != lists.end())
        return it->second;
    if (!cacheDatabase)
        db::throwDbError(db::ErrorCode::InvalidOperation, QStringLiteral("Popisy užívateľských polí nemajú pripojenie k dátam."));
    TUserFld reader(nullptr, cacheDatabase);
    reader.FilterByDS(ds);
    TUserFieldList list;
    for (reader.first(); !reader.eof(); reader.next())
        list.push_back({ds, reader.fieldByName(QStringLiteral("FLD")).asString(),
                        reader.fieldByName(QStringLiteral("LABEL")).asString()});
    return lists.emplace(ds, std::move(list)).first->second;
}

}  // namespace data
