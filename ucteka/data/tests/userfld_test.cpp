#include "ucteka/data/maxtabvalue.h"
#include "ucteka/data/tableregistry.h"
#include "ucteka/data/userfld.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <memory>

using data::TUserFld;

namespace {

class FirmTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(program.file(QStringLiteral("DATA00")));
        database->open();
    }
    void TearDown() override
    {
        TUserFld::setCacheDatabase(nullptr);
        database->close();
    }
    void addLabel(int ds, const char* fld, const char* label)
    {
        db::Table t(database.get(), QStringLiteral("USERFLD.DBF"));
        t.open();
        t.appendRecord({ds, QString::fromUtf8(fld), QString::fromUtf8(label)});
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
};

TEST_F(FirmTablesTest, FilterByDSOpensOneKindAndWritesLabelsBack)
{
    addLabel(1, "USER1", "Farba");
    addLabel(1, "USER2", "Veľkosť");
    addLabel(2, "USER1", "Iné");

    TUserFld labels(nullptr, database.get());
    EXPECT_EQ(labels.tableName().toUpper(), QStringLiteral("USERFLD.DBF"));
    labels.FilterByDS(1);
    EXPECT_EQ(labels.recordCount(), 2);
    ASSERT_TRUE(labels.locate(QStringLiteral("FLD"), QStringLiteral("USER2")));
    EXPECT_EQ(labels[QStringLiteral("LABEL")].asString(), QStringLiteral("Veľkosť"));
    labels.edit();
    labels[QStringLiteral("LABEL")].setAsString(QStringLiteral("Rozmer"));
    labels.post();
    EXPECT_TRUE(labels.CDSApplyRejectChanges(true));

    TUserFld other(nullptr, database.get());
    other.FilterByDS(2);
    EXPECT_EQ(other.recordCount(), 1);
    other.FilterByDS(1);
    ASSERT_TRUE(other.locate(QStringLiteral("FLD"), QStringLiteral("USER2")));
    EXPECT_EQ(other[QStringLiteral("LABEL")].asString(), QStringLiteral("Rozmer"));
}

TEST_F(FirmTablesTest, CacheReadsAKindOnce)
{
    TUserFld::setCacheDatabase(database.get());
    addLabel(71, "USER1", "Farba");
    addLabel(71, "USER2", "Veľkosť");
    const auto& first = TUserFld::FilterByDSCache(71);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].DS, 71);
    EXPECT_EQ(first[1].FLD, QStringLiteral("USER2"));
    EXPECT_EQ(first[1].DisplayLabel, QStringLiteral("Veľkosť"));

    addLabel(71, "USER3", "Nový");
    EXPECT_EQ(&TUserFld::FilterByDSCache(71), &first);
    EXPECT_EQ(TUserFld::FilterByDSCache(71).size(), 2u);
    EXPECT_TRUE(TUserFld::FilterByDSCache(72).empty());
}

TEST_F(FirmTablesTest, MaxTabValueOfAColumnAndRefusedNames)
{
    EXPECT_EQ(data::MaxTabValue(*database, QStringLiteral("USERFLD"), QStringLiteral("DS")), 0);
    addLabel(7, "A", "a");
    addLabel(12, "B", "b");
    addLabel(3, "C", "c");
    EXPECT_EQ(data::MaxTabValue(*database, QStringLiteral("USERFLD"), QStringLiteral("DS")), 12);
    for (const char* bad : {"DS) as mval from USERFLD; --", "", "1DS", "DS,FLD"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(data::MaxTabValue(*database, QStringLiteral("USERFLD"), QString::fromUtf8(bad)), db::DbError);
        EXPECT_THROW(data::MaxTabValue(*database, QString::fromUtf8(bad), QStringLiteral("DS")), db::DbError);
    }
}

TEST(TableRegistryTest, FindsInModuleOrderAndReportsAMissingTable)
{
    testsupport::ScriptedDialogs dialogs;
    data::TableRegistry registry(dialogs);
    db::Table dmTable;
    dmTable.name = QStringLiteral("Adres");
    db::Table dmfTable;
    dmfTable.name = QStringLiteral("Adres");
    db::Table outsider;
    outsider.name = QStringLiteral("Mimo");
    registry.addTable(QStringLiteral("TDMF"), dmfTable);
    registry.addTable(QStringLiteral("TDM"), dmTable);
    registry.addTable(QStringLiteral("TDMXYZ"), outsider);
    EXPECT_EQ(registry.NajdiTabulku(QStringLiteral("adres")), &dmTable);
    registry.removeModule(QStringLiteral("TDM"));
    EXPECT_EQ(registry.NajdiTabulku(QStringLiteral("Adres")), &dmfTable);

    dialogs.expectExactMessage(ui::MsgDlgType::Confirmation, QStringLiteral("Tabuľka Mimo nenajdená !"), ui::ModalResult::OK);
    EXPECT_EQ(registry.NajdiTabulku(QStringLiteral("Mimo")), nullptr);
    EXPECT_EQ(dialogs.shown().back().buttons, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
}

}  // namespace
