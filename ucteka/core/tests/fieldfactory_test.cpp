#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/currency6field.h"
#include "ucteka/core/fieldfactory.h"
#include "ucteka/core/vystupdetaildsfielddefs.h"

#include <gtest/gtest.h>

using namespace core;

TEST(FieldFactoryTest, CreatedFieldDefinesTheColumnAndKeepsItsPresentationAcrossOpens)
{
    db::MemDataset karty;
    karty.name = QStringLiteral("Karty");
    int ownHandler = 0;
    karty.events.afterOpen = [&](db::Dataset& ds) {
        // The record class's own handler runs after the presentation is in place.
        EXPECT_EQ(ds.fieldByName("NAZOV").displayLabel, "Názov");
        ++ownHandler;
    };
    TDatasetFieldPtr cena = CreateCurrency6Field("CENA", karty, 19);
    TDatasetFieldPtr nazov = CreateStringField("NAZOV", karty, 40, "Názov");
    nazov->visible = false;
    nazov->displayWidth = 25;
    CreateIntegerField("POCET", karty);

    EXPECT_EQ(cena->Name, "KartyCENA");
    EXPECT_EQ(cena->displayLabel, "CENA");
    EXPECT_EQ(cena->field(), nullptr);
    ASSERT_EQ(karty.fieldDefs().count(), 3);
    EXPECT_EQ(karty.fieldDefs().at(1).size, 40);

    karty.createDataSet();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        db::Field& n = karty.fieldByName("NAZOV");
        EXPECT_EQ(n.displayLabel, "Názov");
        EXPECT_FALSE(n.visible);
        EXPECT_EQ(n.displayWidth, 25);
        EXPECT_EQ(n.size(), 40);
        EXPECT_EQ(karty.fieldByName("POCET").dataType(), db::FieldType::Integer);
        ASSERT_NE(cena->field(), nullptr);
        EXPECT_EQ(cena->field()->displayLabel, "CENA");
        karty.close();
        karty.open();
    }
    EXPECT_EQ(ownHandler, 3);

    // The six-decimal amount is stored whole, not rounded to the display precision.
    karty.append();
    TCurrency6Field(*cena->field()).setValue(common::Currency6::fromRaw(12345678));
    karty.post();
    EXPECT_EQ(TCurrency6Field(karty.fieldByName("CENA")).Value().raw(), 12345678);
}

TEST(FieldFactoryTest, RefusesADuplicateNameAndAnOpenMemDataset)
{
    db::MemDataset ds;
    ds.name = QStringLiteral("Karty");
    CreateStringField("KOD", ds, 10);
    EXPECT_THROW(CreateIntegerField("kod", ds), db::DbError);
    EXPECT_EQ(DatasetFields(ds).size(), 1u);
    ds.createDataSet();
    EXPECT_THROW(CreateIntegerField("POCET", ds), db::DbError);
}

TEST(FieldFactoryTest, PresentsTheFieldsOfATable)
{
    testsupport::TempFolder dir;
    db::DbfFile::create(dir.file("SKKAR.DBF"), {{"KOD", 'C', 10, 0}, {"CENA", 'N', 15, 2}}, db::CodePage::Cp852);
    db::Database database;
    database.setFolder(dir.path());
    database.open();
    db::Table t(&database, "SKKAR");
    TDatasetFieldPtr kod = CreateQryStringField("KOD", t, 10, "Kód");
    t.open();
    EXPECT_EQ(t.fieldByName("KOD").displayLabel, "Kód");
    // Made while open: shown at once.
    CreateFloatField("CENA", t, 15)->displayFormat = "#,##0.00";
    EXPECT_EQ(DatasetFields(t).size(), 2u);
    t.close();
    t.open();
    EXPECT_EQ(t.fieldByName("CENA").displayFormat, "#,##0.00");

    db::Table other(&database, "SKKAR");
    CreateStringField("CHYBA", other, 5);
    EXPECT_THROW(other.open(), db::DbError);
    EXPECT_FALSE(other.active());
}

namespace {

struct PolozkyDefs : TVystupDetailDSFieldDefs {
    void DefineFields() override { Add(NewCustomFieldDef(TFieldClass::String, "TEXT", 60)); }
};

struct KartyDefs : TVystupDSFieldDefs {
    void DefineFields() override
    {
        Add(NewCustomFieldDef(TFieldClass::Float, "CENA", 15, "#,##0.00"));
        Add(NewCustomFieldDef(TFieldClass::String, "NAZOV", 40, "#,##0.00"));
        Add(NewCustomFieldDef(TFieldClass::Integer, "POCET", 0, "0 ks"));
        AddDetail(std::make_unique<PolozkyDefs>());
    }
};

}  // namespace

TEST(VystupDSFieldDefsTest, FillDsCreatesTheDefinedFieldsInOrder)
{
    KartyDefs defs;
    db::MemDataset ds;
    ds.name = QStringLiteral("Vystup");
    defs.FillDs(ds);
    ds.createDataSet();
    ASSERT_EQ(ds.fieldCount(), 3);
    EXPECT_EQ(ds.field(0).fieldName(), "CENA");
    EXPECT_EQ(ds.field(1).size(), 40);
    EXPECT_EQ(ds.field(1).displayFormat, "");        // only numeric fields take the format
    EXPECT_EQ(ds.field(2).displayFormat, "0 ks");
    const auto made = DatasetFields(ds);
    EXPECT_EQ(made[0]->precision, 15);
    EXPECT_EQ(made[0]->displayLabel, "CENA");

    ds.appendRecord({db::Value(1234.5), db::Value("x"), db::Value(3)});
    EXPECT_EQ(ds.field(0).displayText(), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(ds.field(2).displayText(), "3 ks");

    ASSERT_EQ(defs.DetailCount(), 1);
    db::MemDataset detail;
    defs.DetailDefs(0).FillDs(detail);
    detail.createDataSet();
    EXPECT_EQ(detail.fieldByName("TEXT").size(), 60);
    EXPECT_THROW(defs.DetailDefs(1), db::DbError);
}
