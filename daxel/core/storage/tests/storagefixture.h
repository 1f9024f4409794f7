#pragma once
// A firm folder with the editor's tables, made from the schema catalogue.

#include "platform/db/schemacatalog.h"
#include "platform/db/tabledef.h"
#include "platform/db/templatebuilder.h"
#include "tests/support/tempfolder.h"

#include <QStringList>

namespace daxeltest {

inline void writeStorageTables(const QString& folder, const QStringList& tables = {
                                   QStringLiteral("DXDIR.DBF"), QStringLiteral("DXFILES.DBF"),
                                   QStringLiteral("DXVYKAZY.DBF"), QStringLiteral("DXCFG.DBF")})
{
    static const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR));
    for (const QString& name : tables)
        db::TemplateBuilder::writeTable(*catalog.find(name), folder);
}

}  // namespace daxeltest
