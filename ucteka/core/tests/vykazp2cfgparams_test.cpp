#include "common/booleancfgitem.h"
#include "common/currencycfgitem.h"
#include "common/datecfgitem.h"
#include "common/datetimecfgitem.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"
#include "db/database.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/query.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/vykazp2cfgparams.h"

#include <gtest/gtest.h>

using namespace core;
using namespace common;

namespace {

struct Firm {
    Firm()
    {
        db::DbfFile::create(dir.file("VYKAZYP2.DBF"),
                            {{"REFID", 'N', 11, 0}, {"ITEMNAME", 'C', 20, 0}, {"PARTNO", 'N', 6, 0}, {"ITEMVALUE", 'C', 40, 0}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
    }
    int rowCount()
    {
        db::Query q(&database, "SELECT COUNT(*) FROM VYKAZYP2");
        q.open();
        return int(q.field(0).asInteger());
    }
    testsupport::TempFolder dir;
    db::Database database;
};

// A statement form's parameters as the forms derive them.
struct Params : TVykazP2CfgParams {
    explicit Params(db::Database* d) : TVykazP2CfgParams(d)
    {
        amount = new TCurrencyCfgItem(*VykazCfg(), "Suma", Currency::FromInteger(5), 15, 2);
        name = new TStringCfgItem(*VykazCfg(), "Nazov", "abc", 30);
        count = new TIntegerCfgItem(*VykazCfg(), "Pocet", 7, 6);
        date = new TDateCfgItem(*VykazCfg(), "Datum", QDate(2026, 3, 31));
        flag = new TBooleanCfgItem(*VykazCfg(), "Znak", true);
        stamp = new TDateTimeCfgItem(*VykazCfg(), "Cas", QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    }
    TCurrencyCfgItem* amount;
    TStringCfgItem* name;
    TIntegerCfgItem* count;
    TDateCfgItem* date;
    TBooleanCfgItem* flag;
    TDateTimeCfgItem* stamp;
};

}  // namespace

TEST(VykazP2CfgParamsTest, ValuesAreCachedPerRowUntilSaved)
{
    Firm f;
    {
        Params p(&f.database);
        EXPECT_TRUE(p.VykazCfg()->CacheChanges());
        EXPECT_EQ(p.detailSuffix, "P");
        p.LoadCfg(12);
        p.name->setValue("row twelve");
        p.count->setValue(42);
        EXPECT_EQ(f.rowCount(), 0);   // cached
        p.VykazCfg()->SaveCachedChanges();
        EXPECT_EQ(f.rowCount(), 2);
    }
    Params other(&f.database);
    other.LoadCfg(13);   // another row sees only its own values
    EXPECT_EQ(other.name->Value(), "abc");
    Params again(&f.database);
    again.LoadCfg(12);
    EXPECT_EQ(again.name->Value(), "row twelve");
    EXPECT_EQ(again.count->Value(), 42);
}

TEST(VykazP2CfgParamsTest, DataSetRoundTripAndClear)
{
    Firm f;
    Params p(&f.database);
    p.amount->setValue(Currency::FromDouble(12.35));
    db::MemDataset ds;
    p.SaveToDataSet(ds);
    ASSERT_EQ(ds.fieldCount(), 5);   // no field for the date-time item
    EXPECT_EQ(ds.findField("Cas"), nullptr);
    EXPECT_EQ(ds.state(), db::DsState::Insert);
    EXPECT_DOUBLE_EQ(ds.fieldByName("Suma").asFloat(), 12.35);
    EXPECT_EQ(ds.fieldByName("Nazov").asString(), "abc");
    EXPECT_EQ(ds.fieldByName("Pocet").asInteger(), 7);
    EXPECT_EQ(ds.fieldByName("Datum").asDate(), QDate(2026, 3, 31));
    EXPECT_EQ(ds.fieldByName("Datum").displayWidth, 10);
    EXPECT_EQ(ds.fieldByName("Znak").asInteger(), 1);
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);   // the change log is off

    // A second call redefines the same dataset rather than failing on repeated names.
    p.SaveToDataSet(ds);
    ds.fieldByName("Suma").setAsFloat(-3.456);
    ds.fieldByName("Nazov").setAsString("xyz");
    ds.fieldByName("Pocet").setAsFloat(9);
    ds.fieldByName("Datum").setAsDate(QDate(2025, 12, 1));
    ds.fieldByName("Znak").setAsFloat(0);
    ds.post();

    p.GetFromDataSet(ds);
    EXPECT_EQ(p.amount->text(), "-3.46");   // through the item's own rounding
    EXPECT_EQ(p.name->Value(), "xyz");
    EXPECT_EQ(p.count->Value(), 9);
    EXPECT_EQ(p.date->Value(), QDate(2025, 12, 1));
    EXPECT_FALSE(p.flag->Value());

    p.ClearValues();
    EXPECT_EQ(p.amount->text(), "0");
    EXPECT_EQ(p.count->Value(), 0);
    EXPECT_EQ(p.name->Value(), "xyz");
    EXPECT_EQ(p.date->Value(), QDate(2025, 12, 1));
}

TEST(VykazP2CfgParamsTest, MissingFieldOrOutOfRangeNumberKeepsTheItem)
{
    Firm f;
    Params p(&f.database);
    db::MemDataset ds;
    ds.fieldDefs().add("Pocet", db::FieldType::Float);
    ds.createDataSet();
    ds.append();
    ds.fieldByName("Pocet").setAsFloat(1e12);   // beyond a 32-bit integer
    p.GetFromDataSet(ds);
    EXPECT_EQ(p.count->Value(), 7);
    EXPECT_EQ(p.name->Value(), "abc");
}
