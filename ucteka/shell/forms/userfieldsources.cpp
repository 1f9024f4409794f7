#include "userfieldsources.h"

#include "ucteka/data/userfld.h"

#include "db/datasource.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/excolumn.h"

#include <map>

namespace shell {

namespace {

std::map<TDSSource, QStringList>& sources()
{
    static std::map<TDSSource, QStringList> map;
    return map;
}

}  // namespace

void UserFieldSources::RegisterUserFieldSource(TDSSource ds, const QStringList& fields)
{
    sources()[ds] = fields;
}

QStringList UserFieldSources::fields(TDSSource ds)
{
    const auto it = sources().find(ds);
    return it == sources().end() ? QStringList() : it->second;
}

bool UserFieldSources::hasSource(TDSSource ds)
{
    return sources().count(ds) > 0;
}

void UserFieldSources::registerDefaults()
{
    const QStringList spare = {QStringLiteral("USERFLD1"), QStringLiteral("USERFLD2")};
    RegisterUserFieldSource(dssOPPol, spare);
    RegisterUserFieldSource(dssOVPol, spare);
}

void UserFieldSources::release()
{
    sources().clear();
}

QString UserFieldSources::caption(TDSSource ds)
{
    switch (ds) {
    case dssObjpr: return QStringLiteral("Voliteľné polia prijatej objednávky");
    case dssOPPol: return QStringLiteral("Voliteľné polia položiek OP");
    case dssObjVy: return QStringLiteral("Voliteľné polia vydanej objednávky");
    case dssOVPol: return QStringLiteral("Voliteľné polia položiek OV");
    }
    return {};
}

void UserFieldSources::AddUserFieldColumns(ui::DbGrid& grid, TDSSource ds)
{
    db::Dataset* dataset = grid.dataSource() ? grid.dataSource()->dataSet() : nullptr;
    if (!hasSource(ds) || !dataset)
        return;
    try {
        for (const data::TUserFld::TUserFieldListItem& item : data::TUserFld::FilterByDSCache(int(ds))) {
            dataset->fieldByName(item.FLD);   // a field the dataset lacks ends the adding
            grid.columns().add(item.FLD).setCaption(item.DisplayLabel);
        }
    } catch (...) {
    }
}

}  // namespace shell
