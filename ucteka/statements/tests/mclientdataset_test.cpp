#include "ucteka/statements/dmv.h"

#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/dbffile.h"
#include "db/table.h"

#include <gtest/gtest.h>

using statements::TMClientDataSet;

namespace {

class PrintDataset : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::DbfFile::create(dir.file("ZDROJ.DBF"),
                            {{"POCET", 'N', 4, 0}, {"NAZOV", 'C', 30, 0}, {"SUMA", 'N', 12, 2}, {"DATUM", 'D', 8, 0},
                             {"AKTIVNY", 'L', 1, 0}},
                            db::CodePage::Cp1250);
        database.setFolder(dir.path());
        database.open();
        source.setDatabase(&database);
        source.setTableName("ZDROJ");
    }

    void fillSource()
    {
        source.open();
        source.appendRecord({7, "Čaj", 12.5, QDate(2024, 3, 5), true});
        source.appendRecord({-2, "Káva", 0.25, QDate(), false});
        source.close();
    }

    testsupport::TempFolder dir;
    db::Database database;
    db::Table source;
    TMClientDataSet cds;
};

TEST_F(PrintDataset, CopiesStructureAndRowsOfATable)
{
    fillSource();
    cds.FillDataFromDBF(source);
    EXPECT_TRUE(source.active());   // a closed source is opened and stays open

    struct Case { const char* name; db::FieldType type; int size, decimals, precision; } defs[] = {
        {"POCET", db::FieldType::Float, 0, 0, 11},
        {"NAZOV", db::FieldType::String, 31, 0, 0},
        {"SUMA", db::FieldType::Float, 0, 2, 19},
        {"DATUM", db::FieldType::Date, 0, 0, 0},
        {"AKTIVNY", db::FieldType::Boolean, 0, 0, 0},
    };
    ASSERT_EQ(cds.fieldDefs().count(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto& d = cds.fieldDefs().at(i);
        EXPECT_EQ(d.name, defs[i].name);
        EXPECT_EQ(d.type, defs[i].type) << defs[i].name;
        EXPECT_EQ(d.size, defs[i].size) << defs[i].name;
        EXPECT_EQ(d.decimals, defs[i].decimals) << defs[i].name;
        EXPECT_EQ(d.precision, defs[i].precision) << defs[i].name;
    }
    ASSERT_EQ(cds.recordCount(), 2);
    cds.first();
    EXPECT_DOUBLE_EQ(cds["POCET"].asFloat(), 7.0);
    EXPECT_EQ(cds["NAZOV"].asString(), QString::fromUtf8("Čaj"));
    EXPECT_EQ(cds["DATUM"].asDate(), QDate(2024, 3, 5));
    cds.last();
    EXPECT_DOUBLE_EQ(cds["SUMA"].asFloat(), 0.25);
    EXPECT_TRUE(cds["DATUM"].isNull());
}

TEST_F(PrintDataset, EmptySourceGivesStructureOnly)
{
    cds.FillDataFromDataSet(source);
    EXPECT_TRUE(cds.active());
    EXPECT_EQ(cds.fieldCount(), 5);
    EXPECT_EQ(cds.recordCount(), 0);
}

TEST_F(PrintDataset, DefineCreateFillAndCloseLeavesNoRows)
{
    cds.AddStringDef("TEXT", 20);
    cds.AddNumericDef("SUMA", 15, 2);
    cds.AddIntegerDef("RIADOK");
    cds.AddDateTimeDef("DATUM");
    cds.CreateLocalDataSet();
    cds.appendRecord({"prvý", 1.5, 1, QDate(2024, 1, 2)});
    cds.close();
    cds.CreateLocalDataSet();
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_EQ(cds.fieldCount(), 4);

    cds.ClearFieldDef();
    EXPECT_FALSE(cds.active());
    EXPECT_EQ(cds.fieldCount(), 0);
    EXPECT_TRUE(cds.fieldDefs().isEmpty());
}

TEST_F(PrintDataset, ClearBeforeTheFirstCreateKeepsDefinitions)
{
    cds.AddStringDef("NAVYSE", 5);
    cds.ClearFieldDef();
    cds.AddFieldDefFromDbf(source);   // adds to the definitions made before
    EXPECT_EQ(cds.fieldDefs().count(), 6);
    EXPECT_EQ(cds.fieldDefs().at(0).name, "NAVYSE");
}

TEST(StatementsDataModule, TenPrintDatasetsWithTheirSources)
{
    statements::TDMV dmv;
    for (int n = 1; n <= statements::TDMV::PrintDatasetCount; ++n) {
        EXPECT_EQ(dmv.cdsTisk(n).name, QStringLiteral("cdsTisk%1").arg(n));
        EXPECT_EQ(dmv.dsTisk(n).dataSet(), &dmv.cdsTisk(n));
    }
    EXPECT_EQ(&dmv.cdsTisk(7), &dmv.cdsTisk7);
    EXPECT_THROW(dmv.cdsTisk(11), std::out_of_range);
}

}  // namespace
