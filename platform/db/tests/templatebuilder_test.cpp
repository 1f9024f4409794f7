#include "db/database.h"
#include "db/dbffile.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/table.h"
#include "db/templatebuilder.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

TEST(TemplateBuilder, WritesEveryCatalogueTableWithItsTagsAndSeedRows)
{
    testsupport::TempFolder program;
    auto catalog = std::make_shared<SchemaCatalog>(SchemaCatalog::loadFolder(SCHEMA_DIR));
    const int written = TemplateBuilder(*catalog).build(program.path());
    ASSERT_EQ(written, int(catalog->tables().size()));

    for (const TableDef& def : catalog->tables()) {
        const QString path = program.file(TemplateBuilder::folderOf(def) + def.name);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        if (def.lockFile)
            continue;
        const QByteArray head = program.read(TemplateBuilder::folderOf(def) + def.name).left(32);
        EXPECT_EQ(quint8(head[DbfFile::OffLanguageDriver]), def.codePage == CodePage::Cp852 ? 0x87 : 0xC8) << def.name.toStdString();
        EXPECT_EQ(head[DbfFile::OffIndexFlag], 0);
    }

    Session session;
    session.setCatalog(catalog);
    session.addAlias("ZELKDATA001", program.file("DATA00/DATAS"));
    Database shared(&session, "ZELKDATA001");
    Table psc(&shared, "psc");  // the catalogue knows its tags
    psc.open();
    EXPECT_EQ(psc.indexNames(), QStringList({"MESTO", "PSC"}));
    psc.appendRecord({"97401", "Banská Bystrica"});
    psc.appendRecord({"04001", "Košice"});
    psc.appendRecord({"81101", "Bratislava"});
    psc.appendRecord({"91101", "Trenčín"});
    psc.appendRecord({"94901", "Nitra"});
    psc.appendRecord({"06401", "Čierna Lehota"});
    psc.setIndexName("MESTO");
    QStringList towns;
    for (psc.first(); !psc.eof(); psc.next())
        towns << psc.fieldByName("MESTO").asString();
    EXPECT_EQ(towns, QStringList({"Banská Bystrica", "Bratislava", "Čierna Lehota", "Košice", "Nitra", "Trenčín"}));

    // A seeded template holds its rows; moving the alias reaches the other folder.
    const TableDef* prava = catalog->find("Prava.dbf");
    ASSERT_NE(prava, nullptr);
    session.modifyAlias("ZELKDATA001", program.file(TemplateBuilder::folderOf(*prava)));
    EXPECT_FALSE(psc.active());
    Table rights(&shared, "PRAVA");
    rights.open();
    EXPECT_EQ(rights.recordCount(), int(prava->rows.size()));
}

}  // namespace
