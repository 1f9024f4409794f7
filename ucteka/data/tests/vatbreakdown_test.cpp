#include "ucteka/data/vatbreakdown.h"

#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/table.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

using common::Currency;
using data::VatBreakdown;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
Currency c(const char* text) { return *Currency::fromString(QString::fromLatin1(text), u'.'); }

// A document and its VAT detail rows as the invoicing modules keep them.
const char* kDocTables = R"(
table TstDokl.DBF
  folder firm
  owner TDM
  field ID     N 10 0
  field CISLO  N 10 0
  field TYPDPH N 3 0
end
table TstDoDPH.DBF
  folder firm
  owner TDM
  field IDMR       N 10 0
  field CISLOMR    N 10 0
  field TYPDPH     N 3 0
  field TYPSADZBY  C 2
  field SADZBADPH  N 6 2
  field ZAKLAD     N 15 4
  field DPH        N 15 4
  field DPH_DOPOC  N 15 4
  field DPHODPOCET N 15 4
  field ZAKL_ZAHR  N 15 4
  field DPH_ZAHR   N 15 4
  tag CISLOMR CISLOMR
end
)";

struct Row {
    int typ;
    const char* typSadzby;
    const char* sadzba;
    const char* zaklad;
    const char* dph;
    const char* dopoc = "0";
    const char* odpocet = "0";
    const char* zahr = "0";
    const char* dphZahr = "0";
};

class VatBreakdownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        const db::SchemaCatalog docTables = db::SchemaCatalog::parse(QString::fromUtf8(kDocTables), u("test"));
        for (const db::TableDef& t : docTables.tables())
            catalog->add(t);
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(program.file(QStringLiteral("DATA00")));
        database->open();
        VatBreakdown::Context ctx;
        ctx.jeTypDPHDopoc = [](int t) { return t == 7; };
        ctx.jeTypDPHUskut = [](int t) { return t == 1; };
        vb = std::make_unique<VatBreakdown>(ctx);

        detail.setDatabase(database.get());
        detail.setTableName(QStringLiteral("TstDoDPH.DBF"));
        detail.setIndexName(QStringLiteral("CISLOMR"));
        detail.open();

        master.name = QStringLiteral("FakVy");
        master.fieldDefs().add(QStringLiteral("ID"), db::FieldType::Integer);
        master.fieldDefs().add(QStringLiteral("CISLO"), db::FieldType::Integer);
        master.fieldDefs().add(QStringLiteral("TYPDPH"), db::FieldType::SmallInt);
        master.createDataSet();
    }
    void TearDown() override
    {
        detail.close();
        vb.reset();
        database->close();
    }

    void setDocument(int id, int cislo, int typDph)
    {
        master.emptyDataSet();
        master.appendRecord({id, cislo, typDph});
    }
    void addDetail(int cislomr, const Row& r)
    {
        detail.appendRecord({cislomr * 10, cislomr, r.typ, u(r.typSadzby), c(r.sadzba).ToDouble(),
                             c(r.zaklad).ToDouble(), c(r.dph).ToDouble(), c(r.dopoc).ToDouble(),
                             c(r.odpocet).ToDouble(), c(r.zahr).ToDouble(), c(r.dphZahr).ToDouble()});
    }
    void addRow(const Row& r)
    {
        db::MemDataset& ds = vb->clDataSetCiastky;
        ds.append();
        ds["Ozn"].setAsString(VatBreakdown::OznacenieRiadku(QString::number(r.typ), c(r.sadzba).toString()));
        ds["TypDPH"].setAsInteger(r.typ);
        ds["TypSadzby"].setAsString(u(r.typSadzby));
        ds["SadzbaDPH"].setAsFloat(c(r.sadzba).ToDouble());
        ds["Zaklad"].setAsFloat(c(r.zaklad).ToDouble());
        ds["DPH"].setAsFloat(c(r.dph).ToDouble());
        ds["DPH_DOPOC"].setAsFloat(c(r.dopoc).ToDouble());
        ds["DPHODPOCET"].setAsFloat(c(r.odpocet).ToDouble());
        ds["Zakl_zahr"].setAsFloat(c(r.zahr).ToDouble());
        ds["DPH_zahr"].setAsFloat(c(r.dphZahr).ToDouble());
        ds.post();
    }
    // The breakdown's markers in its order.
    QStringList markers()
    {
        QStringList out;
        db::MemDataset& ds = vb->clDataSetCiastky;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds["Ozn"].asString();
        return out;
    }
    Currency money(db::Dataset& ds, const char* field) { return Currency::FromDouble(ds[u(field)].asFloat()); }
    // The detail rows of a document as "TYPDPH/TYPSADZBY/ZAKLAD/DPH", sorted.
    QStringList detailRows(int cislomr)
    {
        QStringList out;
        for (detail.first(); !detail.eof(); detail.next())
            if (detail["CISLOMR"].asInteger() == cislomr)
                out << QStringLiteral("%1/%2/%3/%4")
                           .arg(detail["TYPDPH"].asString(), detail["TYPSADZBY"].asString(),
                                money(detail, "ZAKLAD").toString(u'.'), money(detail, "DPH").toString(u'.'));
        out.sort();
        return out;
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<VatBreakdown> vb;
    db::Table detail;
    db::MemDataset master;
};

TEST_F(VatBreakdownTest, LoadTakesTheDocumentsRowsWithoutSums)
{
    addDetail(4, {1, "A1", "20", "1", "0.2"});
    addDetail(5, {1, "A1", "20", "100", "20", "0", "20", "4", "0.8"});
    addDetail(5, {999, "A1", "20", "100", "20"});
    addDetail(5, {3, "B1", "10.5", "10", "1.05"});
    addDetail(6, {1, "A1", "20", "7", "1.4"});
    setDocument(50, 5, 1);

    vb->NacitajRozpisDPH(master, detail);

    db::MemDataset& ds = vb->clDataSetCiastky;
    EXPECT_EQ(markers(), (QStringList{u("00100020"), u("003010,5")}));
    ds.first();
    EXPECT_EQ(ds["TypSadzby"].asString(), u("A1"));
    EXPECT_EQ(money(ds, "Zaklad"), c("100"));
    EXPECT_EQ(money(ds, "DPH"), c("20"));
    EXPECT_EQ(money(ds, "DPHODPOCET"), c("20"));
    EXPECT_EQ(money(ds, "Zakl_zahr"), c("4"));
    EXPECT_EQ(money(ds, "DPH_zahr"), c("0.8"));

    // Every load starts empty; a document without rows gives an empty breakdown.
    setDocument(70, 7, 1);
    vb->NacitajRozpisDPH(master, detail);
    EXPECT_TRUE(ds.isEmpty());
}

TEST_F(VatBreakdownTest, CashBookRowsAreKeyedByTheRecordsId)
{
    addDetail(5, {1, "A1", "20", "100", "20"});
    addDetail(8, {1, "B1", "10", "50", "5"});
    master.name = QStringLiteral("Pokladna");
    setDocument(8, 5, 1);
    vb->NacitajRozpisDPH(master, detail);
    EXPECT_EQ(markers(), QStringList{u("00100010")});
}

TEST_F(VatBreakdownTest, LoadWalksAnOrderNotOnTheDocument)
{
    detail.setIndexName(QString());   // record order: the document's rows lie apart
    addDetail(5, {1, "A1", "20", "100", "20"});
    addDetail(6, {1, "A1", "20", "7", "1.4"});
    addDetail(5, {1, "B1", "10", "50", "5"});
    setDocument(50, 5, 1);
    vb->NacitajRozpisDPH(master, detail);
    EXPECT_EQ(markers(), (QStringList{u("00100010"), u("00100020")}));
}

TEST_F(VatBreakdownTest, WriteBackReplacesTheDocumentsRows)
{
    addDetail(5, {1, "A1", "20", "100", "20"});
    addDetail(5, {1, "B1", "10", "50", "5"});
    addDetail(6, {1, "A1", "20", "7", "1.4"});
    setDocument(50, 5, 4);
    vb->NacitajRozpisDPH(master, detail);
    addRow({0, "A1", "20", "30", "6"});   // no type of its own: takes the document's
    vb->RozpisDPH_nacitajSUM();           // sum rows are never written

    vb->ZmazZapisRozpisDPH(master, detail);

    EXPECT_EQ(detailRows(5), (QStringList{u("1/A1/100/20"), u("1/B1/50/5"), u("4/A1/30/6")}));
    EXPECT_EQ(detailRows(6), QStringList{u("1/A1/7/1.4")});
    for (detail.first(); !detail.eof(); detail.next()) {
        if (detail["CISLOMR"].asInteger() == 5) {
            EXPECT_EQ(detail["IDMR"].asInteger(), 50);
        }
    }
    EXPECT_FALSE(detail.controlsDisabled());

    // An empty breakdown leaves the document without VAT rows.
    vb->clDataSetCiastky.emptyDataSet();
    vb->ZmazZapisRozpisDPH(master, detail);
    EXPECT_TRUE(detailRows(5).isEmpty());
    EXPECT_EQ(detailRows(6).size(), 1);
}

TEST_F(VatBreakdownTest, FailedWriteBackKeepsTheStoredRows)
{
    addDetail(5, {1, "A1", "20", "100", "20"});
    addDetail(5, {1, "B1", "10", "50", "5"});
    setDocument(50, 5, 1);
    vb->NacitajRozpisDPH(master, detail);
    int posts = 0;
    detail.events.beforePost = [&](db::Dataset&) {
        if (++posts == 2)
            throw std::runtime_error("disk full");
    };

    EXPECT_THROW(vb->ZmazZapisRozpisDPH(master, detail), std::runtime_error);

    detail.events.beforePost = nullptr;
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(detailRows(5), (QStringList{u("1/A1/100/20"), u("1/B1/50/5")}));
}

TEST_F(VatBreakdownTest, SumsGroupByRateTypeAndCarryNoVatForExemptTypes)
{
    addRow({1, "A1", "20", "100", "20", "0", "20", "4", "0.8"});
    addRow({1, "A1", "19", "50.01", "9.50", "1", "9.5", "2", "0.38"});
    addRow({1, "B1", "10", "33.33", "3.33"});
    addRow({1, "O", "0", "12", "1"});     // a stray VAT amount on an exempt row stays out
    addRow({1, "M", "99", "8", "0.5"});
    addRow({1, "O", "0", "3", "0"});

    vb->RozpisDPH_nacitajSUM(true, true);

    const auto& sl = vb->SL_aktualny_rozpis_DPH;
    ASSERT_EQ(sl.size(), 4u);
    QStringList keys;
    for (const auto& [k, s] : sl)
        keys << k;
    EXPECT_EQ(keys, (QStringList{u("9990000M"), u("9990000O"), u("999000A1"), u("999000B1")}));
    const auto& a1 = sl.at(u("999000A1"));
    EXPECT_EQ(a1.SadzbaDPH, c("19"));   // the first row of the type in the breakdown's order
    EXPECT_EQ(a1.Zaklad, c("150.01"));
    EXPECT_EQ(a1.DPH, c("29.5"));
    EXPECT_EQ(a1.DPH_DOPOC, c("1"));
    EXPECT_EQ(a1.DPHODPOCET, c("29.5"));
    EXPECT_EQ(a1.Zakl_zahr, c("6"));
    EXPECT_EQ(a1.DPH_zahr, c("1.18"));
    EXPECT_EQ(sl.at(u("9990000O")).Zaklad, c("15"));
    EXPECT_EQ(sl.at(u("9990000O")).DPH, Currency());

    db::MemDataset& ds = vb->clDataSetCiastky;
    ASSERT_TRUE(ds.locate(u("Ozn"), db::Value(u("999000A1"))));
    EXPECT_EQ(ds["TypDPH"].displayText(), u("SUM"));
    EXPECT_EQ(money(ds, "Zaklad"), c("150.01"));
    EXPECT_EQ(money(ds, "DPH"), c("29.5"));
    ASSERT_TRUE(ds.locate(u("Ozn"), db::Value(u("9990000M"))));
    EXPECT_EQ(money(ds, "Zaklad"), c("8"));
    EXPECT_EQ(money(ds, "DPH"), Currency());
    EXPECT_EQ(ds.recordCount(), 10);

    // The filter hides the sums; removing them also switches it off.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 6);
    vb->RozpisDPH_nacitajSUM();
    EXPECT_EQ(vb->SL_aktualny_rozpis_DPH.size(), 4u);   // rebuilt, not added to
    vb->RozpisDPH_zmazSUM();
    EXPECT_FALSE(ds.filtered());
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST_F(VatBreakdownTest, ChangingTheVatTypeRewritesTheMarkers)
{
    addRow({1, "A1", "20", "100", "20"});
    addRow({3, "B1", "10", "50", "5"});
    addRow({5, "A1", "20", "10", "2"});

    vb->ZmenTypDPHvRozpiseDPH(0);
    vb->ZmenTypDPHvRozpiseDPH(-2);
    EXPECT_EQ(markers(), (QStringList{u("00100020"), u("00300010"), u("00500020")}));

    vb->RozpisDPH_nacitajSUM();
    vb->ZmenTypDPHvRozpiseDPH(3);
    EXPECT_EQ(markers(), (QStringList{u("00300010"), u("00300020"), u("00300020"), u("999000A1"), u("999000B1")}));
    int v = 0;
    vb->RozpisDPH_zmazSUM();
    EXPECT_FALSE(vb->JeViacTypovDPH_RozpisDPH(v));
    EXPECT_EQ(v, 3);
}

TEST_F(VatBreakdownTest, RecomputingAtARate)
{
    struct Case {
        const char* name;
        Row row;
        const char* mena;
        double kurz;
        const char* zaklad, *dph, *dopoc, *odpocet, *zahr, *dphZahr;
    };
    const Case cases[] = {
        // 10000 CZK at 0.0398 EUR: base 398, VAT 2100 x 0.0398 = 83.58; deduction within it stays.
        {"foreign", {2, "A1", "21", "0", "0", "0", "50", "10000", "2100"}, "CZK", 0.0398, "398", "83.58", "0", "50", "10000", "2100"},
        // 0.125 x 0.25 = 0.03125: the half ten-thousandth goes to the even one.
        {"ties to even", {2, "A1", "20", "0", "0", "0", "0", "1", "0.125"}, "USD", 0.25, "0.25", "0.0312", "0", "0", "1", "0.125"},
        {"self-assessed", {7, "A1", "20", "0", "9", "0", "45", "100", "20"}, "EUR", 1.5, "150", "0", "30", "30", "100", "20"},
        {"supplies made", {1, "A1", "20", "0", "0", "0", "10", "100", "20"}, "EUR", 2, "200", "40", "0", "0", "100", "20"},
        {"deduction over the VAT", {2, "A1", "20", "0", "0", "0", "50", "100", "20"}, "EUR", 2, "200", "40", "0", "40", "100", "20"},
        {"credit note", {2, "A1", "20", "0", "0", "0", "-10", "-100", "-20"}, "EUR", 2, "-200", "-40", "0", "-10", "-100", "-20"},
        {"credit note, positive deduction", {2, "A1", "20", "0", "0", "0", "5", "-100", "-20"}, "EUR", 2, "-200", "-40", "0", "-40", "-100", "-20"},
        // Home currency: foreign amounts go, home ones stay, deduction falls to the home VAT 0.
        {"no currency", {2, "A1", "20", "100", "20", "0", "20", "4", "0.8"}, "", 25, "100", "20", "0", "0", "0", "0"},
        {"no currency, negative deduction", {2, "A1", "20", "100", "20", "0", "-3", "4", "0.8"}, "", 25, "100", "20", "0", "0", "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        vb->clDataSetCiastky.emptyDataSet();
        addRow(k.row);
        vb->PrepocitajRozpisDPHzahrKurzom(u(k.mena), k.kurz);
        db::MemDataset& ds = vb->clDataSetCiastky;
        ds.first();
        EXPECT_EQ(money(ds, "Zaklad"), c(k.zaklad));
        EXPECT_EQ(money(ds, "DPH"), c(k.dph));
        EXPECT_EQ(money(ds, "DPH_DOPOC"), c(k.dopoc));
        EXPECT_EQ(money(ds, "DPHODPOCET"), c(k.odpocet));
        EXPECT_EQ(money(ds, "Zakl_zahr"), c(k.zahr));
        EXPECT_EQ(money(ds, "DPH_zahr"), c(k.dphZahr));
        EXPECT_EQ(ds.state(), db::DsState::Browse);
    }
}

TEST_F(VatBreakdownTest, RateBeyondTheMoneyRangeChangesNothing)
{
    addRow({2, "A1", "20", "0", "0", "0", "0", "10", "2"});
    addRow({2, "B1", "10", "0", "0", "0", "0", "10", "1"});
    EXPECT_THROW(vb->PrepocitajRozpisDPHzahrKurzom(u("EUR"), 1e300), std::overflow_error);
    db::MemDataset& ds = vb->clDataSetCiastky;
    EXPECT_EQ(ds.state(), db::DsState::Browse);
    for (ds.first(); !ds.eof(); ds.next())
        EXPECT_EQ(money(ds, "Zaklad"), Currency());
}

TEST_F(VatBreakdownTest, QuestionsOverTheRows)
{
    int typ = -1;
    EXPECT_FALSE(vb->JeViacTypovDPH_RozpisDPH(typ));
    EXPECT_EQ(typ, 1000);
    EXPECT_FALSE(vb->JeTypDPHDopoc_RozpisDPH());

    addRow({2, "A1", "20", "100", "20"});
    addRow({2, "B1", "10", "100", "10"});
    EXPECT_FALSE(vb->JeViacTypovDPH_RozpisDPH(typ));
    EXPECT_EQ(typ, 2);
    EXPECT_FALSE(vb->JeTypDPHDopoc_RozpisDPH());

    addRow({7, "A1", "20", "100", "20"});
    EXPECT_TRUE(vb->JeViacTypovDPH_RozpisDPH(typ));
    EXPECT_EQ(typ, 0);
    EXPECT_TRUE(vb->JeTypDPHDopoc_RozpisDPH());
}

TEST_F(VatBreakdownTest, DocumentKindsAndShownTexts)
{
    const std::pair<const char*, int> kinds[] = {{"D", 1}, {"T", 2}, {"OD", 5}, {"d", 0}, {"od", 0}, {"", 0}, {"D!", 0}};
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(VatBreakdown::DajTypDokladu(u(text)), kind) << text;

    addRow({0, "B2", "10", "1234.5", "123.45"});
    addRow({4, "M", "99", "10", "0"});
    addRow({5, "X9", "0", "0", "0"});
    db::MemDataset& ds = vb->clDataSetCiastky;
    ds.first();   // 00000010
    EXPECT_EQ(ds["TypDPH"].displayText(), QString());
    EXPECT_EQ(ds["TypSadzby"].displayText(), u(" znížená "));
    EXPECT_EQ(ds["SadzbaDPH"].displayText(), u("10 %"));
    EXPECT_EQ(ds["SadzbaDPH"].editText(), u("10"));
    EXPECT_EQ(ds["Zaklad"].displayText(), u("1\u00A0234,50"));
    EXPECT_EQ(ds["Zaklad"].displayLabel, u("Základ"));
    ds.next();    // 00400099
    EXPECT_EQ(ds["TypDPH"].displayText(), u("4"));
    EXPECT_EQ(ds["TypSadzby"].displayText(), u("mimo DPH"));
    EXPECT_EQ(ds["SadzbaDPH"].displayText(), u("MIMO"));
    EXPECT_EQ(ds["DPH"].displayText(), u(" "));
    ds.next();    // 00500000
    EXPECT_EQ(ds["TypSadzby"].displayText(), u("X9"));
    EXPECT_EQ(ds["SadzbaDPH"].displayText(), QString());
}

}  // namespace
