#include "db/database.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace db;

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Lines of a few documents: texts that test the collation, a scaled amount, a blank date.
class MemDatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        define(ds);
        ds.createDataSet();
        fill(ds);
    }

    static void define(MemDataset& d)
    {
        d.name = "Riadky";
        d.fieldDefs().add("KOD", FieldType::String, 10);
        d.fieldDefs().add("POCET", FieldType::Integer);
        d.fieldDefs().add("NAZOV", FieldType::String, 20);
        d.fieldDefs().add("SUMA", FieldType::Float, 0, 2, 12);
        d.fieldDefs().add("DATUM", FieldType::Date);
        d.fieldDefs().add("AKTIVNY", FieldType::Boolean);
        d.indexDefs().add("DOK", "KOD;POCET", true);
        d.indexDefs().add("NAZOV", "NAZOV");
        d.indexDefs().add("NAZOV_CI", "NAZOV", false, {}, "NAZOV");
        MemIndexDef sumaDesc;
        sumaDesc.name = "SUMA_DESC";
        sumaDesc.fields = "SUMA";
        sumaDesc.descending = true;
        d.indexDefs().add(sumaDesc);
        d.indexDefs().add("KOD_NAZOV", "KOD;NAZOV", false, "NAZOV");
    }

    static void fill(MemDataset& d)
    {
        d.appendRecord({"A1", 2, "čaj", 10.5, QDate(2024, 3, 1), true});
        d.appendRecord({"A1", 1, "cukor", -3.25, QDate(2024, 1, 15), false});
        d.appendRecord({"B7", 1, "Cesnak", 0, QDate(2023, 12, 31), true});
        d.appendRecord({"A1", 10, "Ábel", 1234.5, QDate(2024, 3, 1), true});
        d.appendRecord({"B7", 2, "Dátum", 1, QDate(), false});
        d.appendRecord({"A2", 1, "Čaj", 2, QDate(2024, 2, 29), true});
    }

    static QStringList column(Dataset& d, const char* field)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(field).asString();
        return out;
    }

    MemDataset ds;
};

TEST_F(MemDatasetTest, OrdersFollowCollationCaseAndDirection)
{
    struct Case {
        const char* index;        // index name, or field names after '='
        QStringList names;
    };
    const Case cases[] = {
        {"", {"čaj", "cukor", "Cesnak", "Ábel", "Dátum", "Čaj"}},        // as added
        {"NAZOV", {"Ábel", "Cesnak", "cukor", "Čaj", "čaj", "Dátum"}},  // Č after C; case decides last
        {"NAZOV_CI", {"Ábel", "Cesnak", "cukor", "čaj", "Čaj", "Dátum"}},  // equal without case: as added
        {"SUMA_DESC", {"Ábel", "čaj", "Čaj", "Dátum", "Cesnak", "cukor"}},
        {"KOD_NAZOV", {"čaj", "cukor", "Ábel", "Čaj", "Dátum", "Cesnak"}},  // names descending in each document
        {"=DATUM;NAZOV", {"Dátum", "Cesnak", "cukor", "Čaj", "Ábel", "čaj"}},  // blank dates first
    };
    for (const Case& c : cases) {
        const QString index = c.index;
        if (index.startsWith('='))
            ds.setIndexFieldNames(index.mid(1));
        else
            ds.setIndexName(index);
        EXPECT_EQ(column(ds, "NAZOV"), c.names) << c.index;
    }

    // The order follows every write; the cursor stays on the row it wrote.
    ds.setIndexName("NAZOV");
    ASSERT_TRUE(ds.findKey({"Dátum"}));
    ds.edit();
    ds.fieldByName("NAZOV").setAsString("Aaron");
    ds.post();
    EXPECT_EQ(ds.recNo(), 1);
    ds.append();
    ds.fieldByName("KOD").setAsString("C1");
    ds.fieldByName("NAZOV").setAsString("Bager");
    ds.post();
    EXPECT_EQ(ds.recNo(), 3);
    ds.remove();
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "Cesnak");  // on the following row
    EXPECT_EQ(column(ds, "NAZOV"), QStringList({"Aaron", "Ábel", "Cesnak", "cukor", "Čaj", "čaj"}));
}

TEST_F(MemDatasetTest, KeysRangesAndPartialKeys)
{
    try {
        ds.findKey({"A1"});
        FAIL() << "a key search without an index";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::MissingIndex);
        EXPECT_EQ(e.message(), "Hľadanie podľa kľúča potrebuje index.");
    }
    ds.setIndexName("DOK");
    EXPECT_TRUE(ds.findKey({"A1", 10}));
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "Ábel");
    EXPECT_FALSE(ds.findKey({"A1", 3}));
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "Ábel");  // a failed search does not move
    EXPECT_TRUE(ds.findKey({"B7"}));                        // the first key field only
    EXPECT_EQ(ds.fieldByName("POCET").asInteger(), 1);
    EXPECT_FALSE(ds.findKey({"a1", 1}));                    // the index tells case
    ds.findNearest({"A1", 3});
    EXPECT_EQ(ds.fieldByName("POCET").asInteger(), 10);
    ds.findNearest({"a"});                                  // a partial text, any case
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "A1");
    EXPECT_EQ(ds.fieldByName("POCET").asInteger(), 1);
    ds.findNearest({"ZZ"});
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "B7");

    ds.setRange({"A1", 1}, {"A1", 9999});
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(column(ds, "POCET"), QStringList({"1", "2", "10"}));
    EXPECT_FALSE(ds.findKey({"B7", 1}));  // outside the range
    ds.setRange({"A1"}, {"A2"});          // partial bounds take whole documents
    EXPECT_EQ(ds.recordCount(), 4);
    ds.last();
    EXPECT_EQ(ds.recNo(), 4);
    ds.appendRecord({"A1", 5, "Nový"});   // a write inside the range shows at once
    EXPECT_EQ(ds.recordCount(), 5);
    ds.setRange({"C"}, {"D"});
    EXPECT_TRUE(ds.isEmpty());
    ds.cancelRange();
    EXPECT_EQ(ds.recordCount(), 7);

    // Without regard to case a key matches any case, with it only its own.
    ds.setIndexName("NAZOV_CI");
    EXPECT_TRUE(ds.findKey({"ČAJ"}));
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "A1");
    ds.setIndexName("NAZOV");
    EXPECT_FALSE(ds.findKey({"ČAJ"}));
    EXPECT_TRUE(ds.findKey({"Čaj"}));
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "A2");
    ds.setIndexName("SUMA_DESC");
    ds.setRange({100}, {1});              // bounds in the index's own direction
    EXPECT_EQ(column(ds, "NAZOV"), QStringList({"čaj", "Čaj", "Dátum"}));  // 10.5, 2, 1
}

TEST_F(MemDatasetTest, WritesAreCheckedAndConverted)
{
    ds.setIndexName("DOK");
    ds.append();
    ds.fieldByName("KOD").setAsString("A1");
    ds.fieldByName("POCET").setAsInteger(2);
    try {
        ds.post();
        FAIL() << "a repeated unique key was posted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
        EXPECT_EQ(e.message(), "Záznam s rovnakým kľúčom už existuje (index DOK).");
    }
    EXPECT_EQ(ds.state(), DsState::Insert);
    ds.fieldByName("POCET").setAsInteger(3);
    ds.fieldByName("SUMA").setAsFloat(1.005);  // the field's two decimals, half away from zero
    ds.fieldByName("DATUM").setAsString("29.2.2024");
    ds.post();
    EXPECT_DOUBLE_EQ(ds.fieldByName("SUMA").asFloat(), 1.01);
    EXPECT_EQ(ds.fieldByName("DATUM").asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(ds.fieldByName("AKTIVNY").isNull());

    struct Bad {
        const char* field;
        Value value;
        ErrorCode code;
    };
    const Bad bad[] = {
        {"KOD", "ABCDEFGHIJK", ErrorCode::FieldOverflow},
        {"POCET", "dva", ErrorCode::InvalidOperation},
        {"POCET", 3e10, ErrorCode::FieldOverflow},
        {"DATUM", "31.02.2024", ErrorCode::InvalidOperation},
    };
    ds.edit();
    for (const Bad& b : bad) {
        try {
            ds.fieldByName(b.field).setValue(b.value);
            ADD_FAILURE() << b.field << " took " << b.value.toString().toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), b.code) << b.field;
        }
    }
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "A1");  // a refused value leaves the old one
    ds.cancel();
}

TEST_F(MemDatasetTest, ClonesShareRowsButNotTheirCursor)
{
    ds.setIndexName("DOK");
    ds.setRange({"A1"}, {"A1"});
    ds.setFilter("SUMA > 0");
    ds.setFiltered(true);
    ds.last();

    MemDataset all;
    all.cloneCursor(ds, true);
    EXPECT_EQ(all.recordCount(), 6);
    EXPECT_EQ(column(all, "NAZOV").first(), "čaj");  // no index: as added
    MemDataset same;
    same.cloneCursor(ds, false);
    EXPECT_EQ(same.indexName(), "DOK");
    EXPECT_EQ(column(same, "NAZOV"), QStringList({"čaj", "Ábel"}));
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "Ábel");  // the source did not move
    MemDataset own;
    own.setIndexFieldNames("SUMA");
    own.cloneCursor(ds, false, true);
    EXPECT_EQ(column(own, "NAZOV").first(), "cukor");

    // Writes through any cursor reach every other, in its own order.
    all.setIndexName("NAZOV");
    all.appendRecord({"A1", 7, "Agát", 5});
    EXPECT_EQ(column(same, "NAZOV"), QStringList({"čaj", "Agát", "Ábel"}));
    ASSERT_TRUE(ds.findKey({"A1", 10}));
    ds.remove();
    EXPECT_EQ(all.recordCount(), 6);
    all.first();
    EXPECT_EQ(all.fieldByName("NAZOV").asString(), "Agát");
    EXPECT_EQ(own.changeCount(), 6);  // one log for all cursors; the removed row was never merged

    // A cursor whose row another removed goes on from that row's place.
    same.first();
    ASSERT_EQ(same.fieldByName("NAZOV").asString(), "čaj");
    ASSERT_TRUE(all.locate("NAZOV", "čaj"));
    all.remove();
    same.next();
    EXPECT_EQ(same.fieldByName("NAZOV").asString(), "Agát");

    ds.close();  // the clones keep the rows
    EXPECT_EQ(all.recordCount(), 5);
    all.emptyDataSet();
    own.first();
    EXPECT_TRUE(own.isEmpty());
}

TEST_F(MemDatasetTest, ChangeLogKeepsOriginalsUntilMerged)
{
    EXPECT_EQ(ds.changeCount(), 6);
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);
    EXPECT_TRUE(ds.fieldByName("NAZOV").oldValue().isNull());
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(ds.delta().empty());

    ds.setIndexName("DOK");
    ASSERT_TRUE(ds.findKey({"B7", 2}));
    const qint64 datum = ds.bookmark().id;
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 5);  // hidden, but still in the log
    EXPECT_FALSE(ds.bookmarkValid(Bookmark{datum}));

    ASSERT_TRUE(ds.findKey({"A1", 1}));
    const qint64 cukor = ds.bookmark().id;
    ds.edit();
    ds.fieldByName("NAZOV").setAsString("cukor trstinový");
    ds.post();
    ds.edit();
    ds.fieldByName("POCET").setAsInteger(4);
    EXPECT_EQ(ds.fieldByName("POCET").oldValue().toInt(), 1);
    ds.post();
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(ds.fieldByName("NAZOV").oldValue().toString(), "cukor");  // the value as of the merge

    ds.appendRecord({"C3", 1, "Nový", 7});
    const qint64 novy = ds.bookmark().id;
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);
    ds.appendRecord({"C3", 2, "Omyl"});
    ds.remove();  // a row the log never held leaves no trace
    EXPECT_EQ(ds.changeCount(), 3);

    const std::vector<DeltaRecord> d = ds.delta();
    ASSERT_EQ(d.size(), 3u);
    // In the order the rows were first changed, not by row.
    EXPECT_EQ(d[0].rowId, datum);
    EXPECT_EQ(d[0].kind, UpdateKind::Delete);
    EXPECT_EQ(d[0].oldValues[2].toString(), "Dátum");
    EXPECT_EQ(d[1].rowId, cukor);
    EXPECT_EQ(d[1].kind, UpdateKind::Modify);
    EXPECT_EQ(d[1].oldValues[2].toString(), "cukor");
    EXPECT_EQ(d[1].newValues[2].toString(), "cukor trstinový");
    EXPECT_EQ(d[1].newValues[1].toInt(), 4);
    EXPECT_TRUE(d[1].changed(1));
    EXPECT_FALSE(d[1].changed(0));
    EXPECT_EQ(d[2].rowId, novy);
    EXPECT_EQ(d[2].kind, UpdateKind::Insert);
    EXPECT_EQ(d[2].newValues[0].toString(), "C3");
    EXPECT_TRUE(d[2].oldValues[0].isNull());

    // A provider merges what it applied; the rest stays in the log.
    ds.mergeRow(novy);
    EXPECT_EQ(ds.changeCount(), 2);
    EXPECT_EQ(ds.rowStatus(novy), UpdateStatus::Unmodified);

    ASSERT_TRUE(ds.findKey({"A1", 4}));
    ds.revertRecord();
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "cukor");
    EXPECT_EQ(ds.fieldByName("POCET").asInteger(), 1);
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(ds.changeCount(), 1);

    ds.edit();
    ds.fieldByName("SUMA").setAsFloat(99);
    ds.post();
    ds.cancelUpdates();  // back to the merge: the deleted row returns, the merged insert stays
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(column(ds, "NAZOV"), QStringList({"cukor", "čaj", "Ábel", "Čaj", "Cesnak", "Dátum", "Nový"}));
    ASSERT_TRUE(ds.findKey({"A1", 1}));
    EXPECT_DOUBLE_EQ(ds.fieldByName("SUMA").asFloat(), -3.25);

    // A reverted insert leaves the cursor on the following row.
    ds.appendRecord({"A1", 3, "Zrušiť"});
    ds.revertRecord();
    EXPECT_EQ(ds.fieldByName("POCET").asInteger(), 10);
    EXPECT_EQ(ds.recordCount(), 7);

    ds.logChanges = false;
    ds.appendRecord({"D1", 1, "Bez záznamu"});
    ds.edit();
    ds.fieldByName("NAZOV").setAsString("Stále bez");
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(ds.fieldByName("NAZOV").oldValue().toString(), "Stále bez");
}

TEST_F(MemDatasetTest, DetailFollowsMasterByRange)
{
    MemDataset master;
    master.fieldDefs().add("KOD", FieldType::String, 10);
    master.fieldDefs().add("POPIS", FieldType::String, 30);
    master.createDataSet();
    master.appendRecord({"A1", "Prvý doklad"});
    master.appendRecord({"B7", "Druhý doklad"});
    master.appendRecord({"C0", "Bez riadkov"});
    master.first();

    DataSource ms(&master);
    ds.setIndexName("DOK");
    ds.setMasterSource(&ms, "KOD");
    EXPECT_EQ(column(ds, "POCET"), QStringList({"1", "2", "10"}));
    master.next();
    EXPECT_EQ(column(ds, "NAZOV"), QStringList({"Cesnak", "Dátum"}));
    ds.append();  // a new detail row takes the master's key
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "B7");
    ds.fieldByName("POCET").setAsInteger(3);
    ds.post();
    EXPECT_EQ(ds.recordCount(), 3);
    master.edit();
    master.fieldByName("KOD").setAsString("A1");  // a changed master key moves the detail at once
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "cukor");
    master.cancel();
    master.last();
    EXPECT_TRUE(ds.isEmpty());
    master.close();
    EXPECT_TRUE(ds.isEmpty());
    ds.setMasterSource(nullptr, {});
    EXPECT_EQ(ds.recordCount(), 7);

    MemDataset unordered;
    unordered.fieldDefs().add("KOD", FieldType::String, 10);
    master.open();
    unordered.setMasterSource(&ms, "KOD");
    EXPECT_THROW(unordered.createDataSet(), DbError);  // a detail needs an index
}

TEST_F(MemDatasetTest, LoadsEveryRowOfAnotherDataset)
{
    testsupport::TempFolder dir;
    DbfFile::create(dir.file("SKLAD.DBF"),
                    {{"KOD", 'C', 10, 0}, {"CENA", 'N', 12, 2}, {"POZN", 'M', 10, 0}}, CodePage::Cp852);
    Database database;
    database.setFolder(dir.path());
    Table t(&database, "SKLAD");
    t.open();
    t.appendRecord({"K2", 1.5, "dlhá poznámka"});
    t.appendRecord({"K1", 2.25, ""});
    t.appendRecord({"K1", 3, ""});
    t.first();
    t.next();

    MemDataset copy;  // no definitions: it takes the table's
    copy.loadFrom(t);
    EXPECT_EQ(copy.fieldCount(), 3);
    EXPECT_EQ(copy.fieldByName("CENA").dataType(), FieldType::Float);
    EXPECT_EQ(copy.fieldByName("KOD").size(), 10);
    EXPECT_EQ(column(copy, "KOD"), QStringList({"K2", "K1", "K1"}));
    copy.first();
    EXPECT_EQ(copy.fieldByName("POZN").asString(), "dlhá poznámka");
    EXPECT_EQ(copy.changeCount(), 0);
    EXPECT_EQ(copy.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(t.recNo(), 2);  // the source is back where it was

    // All or nothing: a load that repeats a unique key leaves the rows as they were.
    MemDataset unique;
    unique.fieldDefs().add("KOD", FieldType::String, 10);
    unique.indexDefs().add("KOD", "KOD", true);
    unique.createDataSet();
    unique.appendRecord({"K0"});
    EXPECT_THROW(unique.loadFrom(t), DbError);
    EXPECT_EQ(unique.recordCount(), 1);
    EXPECT_EQ(unique.changeCount(), 1);
}

TEST_F(MemDatasetTest, FiltersAndEventsRunThroughTheBase)
{
    ds.setFilter("AKTIVNY = 'True' and SUMA > 1");
    ds.setFiltered(true);
    EXPECT_EQ(column(ds, "NAZOV"), QStringList({"čaj", "Ábel", "Čaj"}));
    ds.events.onFilterRecord = [](Dataset& d, bool& accept) { accept = d.fieldByName("KOD").asString() != "A2"; };
    EXPECT_EQ(ds.recordCount(), 2);
    ds.setFiltered(false);

    QStringList log;
    bool refuse = true;
    ds.events.onNewRecord = [&](Dataset& d) {
        log << "onNewRecord";
        d.fieldByName("KOD").setAsString("N1");
    };
    ds.events.beforePost = [&](Dataset&) {
        log << "beforePost";
        if (refuse)
            throw Abort{};
    };
    ds.events.afterPost = [&](Dataset&) { log << "afterPost"; };
    ds.append();
    EXPECT_THROW(ds.post(), Abort);
    EXPECT_EQ(ds.state(), DsState::Insert);
    refuse = false;
    ds.post();
    EXPECT_EQ(log, QStringList({"onNewRecord", "beforePost", "beforePost", "afterPost"}));
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "N1");
    EXPECT_EQ(ds.recordCount(), 7);
}

TEST_F(MemDatasetTest, DefinitionsAndLifeCycle)
{
    ds.last();
    const Bookmark b = ds.bookmark();
    ds.setIndexName("NAZOV");
    ds.gotoBookmark(b);
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "Čaj");
    EXPECT_EQ(ds.recNo(), 4);
    ds.setRecNo(1);
    EXPECT_EQ(ds.fieldByName("NAZOV").asString(), "Ábel");

    EXPECT_THROW(ds.setIndexName("NIC"), DbError);
    EXPECT_EQ(ds.indexName(), "NAZOV");  // a refused order leaves the old one
    EXPECT_THROW(ds.fieldDefs().add("kod", FieldType::String, 5), DbError);
    try {
        ds.addIndex(MemIndexDef{"ZLY", "KOD;CENA", {}, {}});
        FAIL() << "an index over a missing field";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FieldNotFound);
        EXPECT_EQ(e.message(), "Index ZLY uvádza pole CENA, ktoré dataset nemá.");
    }
    MemIndexDef byKod{"KOD", "KOD", {}, {}};
    byKod.unique = true;
    EXPECT_THROW(ds.addIndex(byKod), DbError);  // the rows already repeat codes

    ds.emptyDataSet();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_FALSE(ds.bookmarkValid(b));
    ds.appendRecord({"X"});
    ds.close();  // closing drops the rows
    ds.open();
    EXPECT_TRUE(ds.isEmpty());

    ds.clearFields();
    EXPECT_FALSE(ds.active());
    EXPECT_EQ(ds.fieldCount(), 0);
    EXPECT_TRUE(ds.indexDefs().isEmpty());
    EXPECT_TRUE(ds.indexName().isEmpty());
    try {
        ds.createDataSet();
        FAIL() << "created without fields";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Riadky: dataset nemá definované polia.");
    }
}

}  // namespace
