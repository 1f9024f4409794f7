#include "db/database.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// A small journal-like table with every field type and a few tags.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("DENNIK.DBF"),
                        {{"CISLOMR", 'C', 10, 0},
                         {"RIADOK", 'N', 4, 0},
                         {"NAZOV", 'C', 20, 0},
                         {"SUMA", 'N', 14, 2},
                         {"DATUM", 'D', 8, 0},
                         {"AKTIVNI", 'L', 1, 0},
                         {"POZN", 'M', 10, 0}},
                        CodePage::Cp852);
        database.setFolder(dir.path());
    }

    std::unique_ptr<Table> openTable()
    {
        auto t = std::make_unique<Table>(&database, "dennik");  // case and extension are not needed
        t->open();
        t->addIndex("CMR_RIAD", "CISLOMR+STR(RIADOK,4)");
        t->addIndex("NAZOV", "UPPER(NAZOV)");
        t->addIndex("DATUMCIS", "DTOS(DATUM)+STR(RIADOK,4)");
        return t;
    }

    void fill(Table& t)
    {
        struct Row { const char* cmr; int riadok; const char* nazov; double suma; QDate datum; bool aktivni; };
        const Row rows[] = {
            {"A1", 2, "Čaj", 10.5, QDate(2024, 3, 1), true},
            {"A1", 1, "cukor", -3.25, QDate(2024, 1, 15), false},
            {"B7", 1, "Cesnak", 0, QDate(2023, 12, 31), true},
            {"A1", 10, "Ábel", 1234567.89, QDate(2024, 3, 1), true},
            {"B7", 2, "Dátum", 1, QDate(), false},
            {"A2", 1, "Šalát", 2, QDate(2024, 2, 29), true},
        };
        for (const Row& r : rows)
            t.appendRecord({r.cmr, r.riadok, r.nazov, r.suma, r.datum, r.aktivni});
    }

    static QStringList column(Table& t, const char* field)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(field).asString();
        return out;
    }

    testsupport::TempFolder dir;
    Database database;
};

TEST_F(TableTest, ValuesRoundTripThroughTheFile)
{
    {
        auto t = openTable();
        fill(*t);
        t->first();
        t->edit();
        t->fieldByName("POZN").setAsString("Poznámka s ďžčšľ\nna dva riadky " + QString(600, 'x'));
        t->post();
    }
    auto t = openTable();
    ASSERT_EQ(t->recordCount(), 6);
    t->first();
    EXPECT_EQ(t->fieldByName("CISLOMR").asString(), "A1");
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Čaj");
    EXPECT_DOUBLE_EQ(t->fieldByName("SUMA").asFloat(), 10.5);
    EXPECT_EQ(t->fieldByName("DATUM").asDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(t->fieldByName("AKTIVNI").asBoolean());
    EXPECT_TRUE(t->fieldByName("POZN").asString().startsWith("Poznámka s ďžčšľ\nna dva"));
    EXPECT_EQ(t->fieldByName("POZN").asString().size(), 631);
    t->setRecNo(5);
    EXPECT_TRUE(t->fieldByName("DATUM").isNull());
    EXPECT_EQ(t->fieldByName("DATUM").asSerialDate(), 0.0);
    t->setRecNo(4);
    EXPECT_DOUBLE_EQ(t->fieldByName("SUMA").asFloat(), 1234567.89);
    EXPECT_EQ(t->fieldByName("RIADOK").asInteger(), 10);
    // Blank text reads as empty and counts as null; the first read leaves the second cursor alone.
    t->append();
    EXPECT_TRUE(t->fieldByName("NAZOV").isNull());
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "");
    t->cancel();
}

TEST_F(TableTest, ValuesThatDoNotFitAreRefusedAndNothingIsWritten)
{
    auto t = openTable();
    fill(*t);
    t->append();
    EXPECT_THROW(t->fieldByName("CISLOMR").setAsString("PRIDLHY_TEXT"), DbError);
    EXPECT_THROW(t->fieldByName("RIADOK").setAsInteger(12345), DbError);
    EXPECT_THROW(t->fieldByName("SUMA").setAsFloat(1e13), DbError);
    try {
        t->fieldByName("RIADOK").setAsInteger(99999);
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FieldOverflow);
        EXPECT_TRUE(e.message().contains("RIADOK"));
    }
    t->cancel();
    EXPECT_EQ(t->physicalRecordCount(), 6);
}

TEST_F(TableTest, IndexOrderFollowsTheSlovakCollation)
{
    auto t = openTable();
    fill(*t);
    t->setIndexName("NAZOV");
    EXPECT_EQ(column(*t, "NAZOV"), QStringList({"Ábel", "Cesnak", "cukor", "Čaj", "Dátum", "Šalát"}));
    t->setIndexName("CMR_RIAD");
    QStringList keys;
    for (t->first(); !t->eof(); t->next())
        keys << t->fieldByName("CISLOMR").asString() + "/" + t->fieldByName("RIADOK").asString();
    EXPECT_EQ(keys, QStringList({"A1/1", "A1/2", "A1/10", "A2/1", "B7/1", "B7/2"}));
    t->setIndexName("DATUMCIS");  // blank dates first
    EXPECT_EQ(column(*t, "NAZOV").first(), "Dátum");
    t->setIndexName("");  // physical order
    EXPECT_EQ(column(*t, "NAZOV").first(), "Čaj");
}

TEST_F(TableTest, IndexesFollowWritesOfEveryCursor)
{
    auto t = openTable();
    fill(*t);
    Table other(&database, "DENNIK.DBF");
    other.open();
    other.setIndexName("NAZOV");
    EXPECT_EQ(column(other, "NAZOV").first(), "Ábel");
    t->setIndexName("NAZOV");
    ASSERT_TRUE(t->findKey({"Šalát"}));
    t->edit();
    t->fieldByName("NAZOV").setAsString("Aaron");
    t->post();
    t->append();
    t->fieldByName("NAZOV").setAsString("Zeler");
    t->post();
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Zeler");  // the cursor is on the new record
    EXPECT_EQ(column(other, "NAZOV"), QStringList({"Aaron", "Ábel", "Cesnak", "cukor", "Čaj", "Dátum", "Zeler"}));
    ASSERT_TRUE(other.findKey({"cukor"}));
    other.remove();
    EXPECT_EQ(other.fieldByName("NAZOV").asString(), "Čaj");  // on the following record
    EXPECT_EQ(t->recordCount(), 6);
    EXPECT_EQ(t->physicalRecordCount(), 7);
}

TEST_F(TableTest, KeysRangesAndPartialKeys)
{
    auto t = openTable();
    fill(*t);
    t->setIndexName("CMR_RIAD");
    EXPECT_TRUE(t->findKey({"A1", 10}));
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Ábel");
    EXPECT_FALSE(t->findKey({"A1", 3}));
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Ábel");  // a failed search does not move
    EXPECT_TRUE(t->findKey({"B7"}));                        // a partial key: the first part only
    EXPECT_EQ(t->fieldByName("RIADOK").asInteger(), 1);
    t->findNearest({"A1", 3});
    EXPECT_EQ(t->fieldByName("RIADOK").asInteger(), 10);
    t->findNearest({"A"});                                  // a partial text
    EXPECT_EQ(t->fieldByName("CISLOMR").asString(), "A1");
    t->findNearest({"ZZ"});
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->fieldByName("CISLOMR").asString(), "B7");

    // Lines 1 to 9999 of one document.
    t->setRange({"A1", 1}, {"A1", 9999});
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(column(*t, "RIADOK"), QStringList({"1", "2", "10"}));
    EXPECT_FALSE(t->findKey({"B7", 1}));  // outside the range
    t->setRange({"A1"}, {"A2"});          // partial bounds take whole documents
    EXPECT_EQ(t->recordCount(), 4);
    t->last();
    EXPECT_EQ(t->recNo(), 4);
    t->setRange({"C"}, {"D"});
    EXPECT_TRUE(t->isEmpty());
    t->cancelRange();
    EXPECT_EQ(t->recordCount(), 6);
}

TEST_F(TableTest, EventsRunInOrderAndAbortLeavesTheRecordInEdit)
{
    auto t = openTable();
    fill(*t);
    QStringList log;
    bool refuse = true;
    t->events.beforeInsert = [&](Dataset&) { log << "beforeInsert"; };
    t->events.onNewRecord = [&](Dataset& d) {
        log << "onNewRecord";
        d.fieldByName("CISLOMR").setAsString("NEW");
    };
    t->events.afterInsert = [&](Dataset&) { log << "afterInsert"; };
    t->events.beforePost = [&](Dataset&) {
        log << "beforePost";
        if (refuse)
            throw Abort{};
    };
    t->events.afterPost = [&](Dataset&) { log << "afterPost"; };
    t->events.beforeDelete = [&](Dataset&) { log << "beforeDelete"; throw Abort{}; };
    t->events.afterScroll = [&](Dataset&) { log << "afterScroll"; };

    t->append();
    EXPECT_EQ(t->fieldByName("CISLOMR").asString(), "NEW");
    EXPECT_FALSE(t->modified());  // values set by onNewRecord do not count as the user's change
    t->fieldByName("RIADOK").setAsInteger(5);
    EXPECT_THROW(t->post(), Abort);
    EXPECT_EQ(t->state(), DsState::Insert);
    refuse = false;
    t->post();
    EXPECT_EQ(t->state(), DsState::Browse);
    EXPECT_EQ(log, QStringList({"beforeInsert", "onNewRecord", "afterInsert", "beforePost", "beforePost", "afterPost"}));
    log.clear();
    EXPECT_THROW(t->remove(), Abort);
    EXPECT_EQ(t->physicalRecordCount(), 7);
    t->first();
    EXPECT_EQ(log, QStringList({"beforeDelete", "afterScroll"}));
}

TEST_F(TableTest, RecordLockIsHeldFromEditToPostOrCancel)
{
    auto t = openTable();
    fill(*t);
    Table second(&database, "DENNIK");
    second.open();
    t->first();
    second.first();
    t->edit();
    EXPECT_TRUE(second.isRecordLocked(1));
    try {
        second.edit();
        FAIL() << "a second cursor edited a locked record";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        EXPECT_EQ(e.message(), "Dáta sú uzamknuté iným užívateľom.");
    }
    t->fieldByName("NAZOV").setAsString("Káva");
    t->post();
    EXPECT_FALSE(second.isRecordLocked(1));
    second.edit();  // reads the record again under the lock
    EXPECT_EQ(second.fieldByName("NAZOV").asString(), "Káva");
    second.cancel();
    t->edit();
    t->cancel();
    second.edit();
    second.cancel();
}

TEST_F(TableTest, FiltersBookmarksAndLocate)
{
    auto t = openTable();
    fill(*t);
    t->setFilter("AKTIVNI = 'True' and SUMA > 1");
    t->setFiltered(true);
    EXPECT_EQ(column(*t, "NAZOV"), QStringList({"Čaj", "Ábel", "Šalát"}));
    EXPECT_EQ(t->recordCount(), 3);
    t->events.onFilterRecord = [](Dataset& d, bool& accept) { accept = d.fieldByName("NAZOV").asString() != "Ábel"; };
    EXPECT_EQ(column(*t, "NAZOV"), QStringList({"Čaj", "Šalát"}));
    t->setFiltered(false);
    EXPECT_EQ(t->recordCount(), 6);

    EXPECT_TRUE(t->locate("NAZOV", Value("ces"), LocateCaseInsensitive | LocatePartialKey));
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Cesnak");
    const Bookmark b = t->bookmark();
    EXPECT_FALSE(t->locate("NAZOV", Value("ces")));
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Cesnak");  // a failed locate stays
    EXPECT_TRUE(t->locate("CISLOMR;RIADOK", {"A1", 10}));
    t->gotoBookmark(b);
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Cesnak");
    EXPECT_EQ(t->lookup("CISLOMR;RIADOK", {"A2", 1}, "NAZOV").toString(), "Šalát");
    EXPECT_EQ(t->fieldByName("NAZOV").asString(), "Cesnak");  // lookup does not move
    EXPECT_TRUE(t->lookup("NAZOV", {"nič"}, "SUMA").isNull());
}

TEST_F(TableTest, MasterDetailCalculatedAndLookupFields)
{
    auto detail = openTable();
    fill(*detail);
    DbfFile::create(dir.file("DOKLADY.DBF"), {{"CISLOMR", 'C', 10, 0}, {"POPIS", 'C', 30, 0}}, CodePage::Cp852);
    Table master(&database, "Doklady.dbf");
    master.open();
    master.appendRecord({"A1", "Prvý doklad"});
    master.appendRecord({"B7", "Druhý doklad"});
    master.appendRecord({"C0", "Bez riadkov"});
    master.first();

    DataSource ms(&master);
    detail->close();
    detail->setIndexName("CMR_RIAD");
    detail->addCalculatedField("DVOJNAS", FieldType::Float);
    detail->addLookupField("POPISDOK", FieldType::String, LookupDef{&master, "CISLOMR", "CISLOMR", "POPIS"});
    int calcs = 0;
    detail->events.onCalcFields = [&](Dataset& d) {
        ++calcs;
        d.fieldByName("DVOJNAS").setAsFloat(d.fieldByName("SUMA").asFloat() * 2);
    };
    detail->setMasterSource(&ms, "CISLOMR");
    detail->open();
    EXPECT_EQ(detail->recordCount(), 3);
    EXPECT_DOUBLE_EQ(detail->fieldByName("DVOJNAS").asFloat(), -6.5);
    EXPECT_EQ(detail->fieldByName("POPISDOK").asString(), "Prvý doklad");
    master.next();
    EXPECT_EQ(column(*detail, "RIADOK"), QStringList({"1", "2"}));
    EXPECT_EQ(master.fieldByName("POPIS").asString(), "Druhý doklad");  // the lookup did not move the master
    master.next();
    EXPECT_TRUE(detail->isEmpty());
    EXPECT_GT(calcs, 0);
    detail->setMasterSource(nullptr, {});
    EXPECT_EQ(detail->recordCount(), 6);
}

TEST_F(TableTest, DisabledControlsHearOneChangeAtTheEnd)
{
    auto t = openTable();
    fill(*t);
    struct Counter : DataLink {
        int events = 0;
        void dataEvent(DataEvent, Field*) override { ++events; }
    } link;
    DataSource src(t.get());
    src.addLink(&link);
    link.events = 0;
    t->disableControls();
    for (t->first(); !t->eof(); t->next()) {
    }
    EXPECT_EQ(link.events, 0);
    t->enableControls();
    EXPECT_EQ(link.events, 1);
}

TEST_F(TableTest, MissingAndDamagedTablesGiveClearErrors)
{
    Table missing(&database, "NIEJE");
    try {
        missing.open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableNotFound);
        EXPECT_TRUE(e.fileName().endsWith("NIEJE.dbf"));
    }
    QByteArray bytes = dir.read("DENNIK.DBF");
    bytes[4] = char(50);  // fifty records claimed, none present
    dir.write("ZLA.DBF", bytes);
    QFile::copy(dir.file("DENNIK.DBT"), dir.file("ZLA.DBT"));
    Table bad(&database, "ZLA");
    try {
        bad.open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::DamagedFile);
        EXPECT_TRUE(e.message().contains("počet záznamov"));
    }
    EXPECT_EQ(dir.read("ZLA.DBF"), bytes);  // nothing written
}

TEST_F(TableTest, RebindingTheDatabaseClosesItsTables)
{
    auto t = openTable();
    fill(*t);
    EXPECT_TRUE(t->active());
    database.setFolder(dir.file("ine"));
    EXPECT_FALSE(t->active());
}

}  // namespace

namespace {

TEST_F(TableTest, DisplayFormatsExclusiveOpenAndBinaryMemos)
{
    auto t = openTable();
    fill(*t);
    Field& suma = t->fieldByName("SUMA");
    suma.displayFormat = "###,##0.00;; ";
    t->setRecNo(4);
    EXPECT_EQ(suma.displayText(), QString("1") + QChar(0xA0) + "234" + QChar(0xA0) + "567,89");
    t->setRecNo(3);
    EXPECT_EQ(suma.displayText(), " ");
    t->fieldByName("DATUM").displayFormat = "d.m.yyyy";
    EXPECT_EQ(t->fieldByName("DATUM").displayText(), "31.12.2023");

    QByteArray binary;
    for (int i = 0; i < 1500; ++i)
        binary.append(char(i % 256));
    t->edit();
    t->fieldByName("POZN").setAsBytes(binary);
    t->post();
    EXPECT_EQ(t->fieldByName("POZN").asBytes(), binary);

    Table exclusive(&database, "DENNIK");
    exclusive.setExclusive(true);
    try {
        exclusive.open();
        FAIL() << "opened exclusively while another cursor has the table open";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableBusy);
    }
    t->close();
    exclusive.open();
    EXPECT_THROW(t->open(), DbError);
    exclusive.close();
    t->open();
    t->setRecNo(3);
    EXPECT_EQ(t->fieldByName("POZN").asBytes(), binary);
}

}  // namespace
