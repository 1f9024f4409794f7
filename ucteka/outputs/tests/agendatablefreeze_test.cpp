#include "ucteka/outputs/agendatablefreeze.h"

#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/dbffile.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace outputs;

namespace {

// A journal header with a calculated partner name and its items linked by number.
class AgendaTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::DbfFile::create(dir.file("PENDE.DBF"),
                            {{"CISLO", 'N', 6, 0}, {"DATUM", 'D', 8, 0}, {"DRUH", 'C', 1, 0}, {"UCET", 'C', 6, 0},
                             {"ICO", 'C', 8, 0}},
                            db::CodePage::Cp852);
        db::DbfFile::create(dir.file("PENDEPOL.DBF"), {{"CISLO", 'N', 6, 0}, {"SUMA", 'N', 10, 2}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();

        header.setDatabase(&database);
        header.setTableName("PENDE");
        header.addCalculatedField("Firma", db::FieldType::String, 40);
        header.events.onCalcFields = [this](db::Dataset& ds) {
            db::Field& f = ds["Firma"];
            if (f.tag == FirmaLookupOn) {
                ++lookups;
                f.setAsString("Partner " + ds["ICO"].asString());
            }
        };
        header.open();
        // Numbers 1-4: (A, 10.1.), (A, 20.1.), (B, 5.1.), (B, 15.1.).
        header.appendRecord({1, QDate(2024, 1, 10), "A", "211000", "111"});
        header.appendRecord({2, QDate(2024, 1, 20), "A", "211000", "222"});
        header.appendRecord({3, QDate(2024, 1, 5), "B", "221000", "333"});
        header.appendRecord({4, QDate(2024, 1, 15), "B", "221000", "444"});
        header.addIndex("CISLO", "CISLO");
        header.addIndex("DATUM", "DATUM");
        header.addIndex("DRUHDATUM", "DRUH+DTOS(DATUM)");
        header.addIndex("UCETDATUM", "UCET+DTOS(DATUM)");
        header.setIndexName("CISLO");

        items.setDatabase(&database);
        items.setTableName("PENDEPOL");
        items.open();
        for (int cislo : {1, 1, 2, 3, 3, 3, 4})
            items.appendRecord({cislo, 10.0});
        items.addIndex("CISLO", "CISLO");
        items.setIndexName("CISLO");
        items.setMasterSource(&source, "CISLO");
    }

    int walk()
    {
        int n = 0;
        for (header.first(); !header.eof(); header.next())
            n += header["Firma"].asString().isEmpty() ? 0 : 1;
        return n;
    }

    testsupport::TempFolder dir;
    db::Database database;
    db::Table header, items;
    db::DataSource source{&header};
    int lookups = 0;
};

TEST_F(AgendaTables, JournalComesBackToItsEntryWithItsItemsLinked)
{
    ASSERT_TRUE(header.locate("CISLO", 3));
    const AgendaTableSet set = UcDeTables(header, items);
    FrozenAgendaTables state = ZrusEnable(set);
    EXPECT_TRUE(header.controlsDisabled());
    EXPECT_TRUE(items.controlsDisabled());
    EXPECT_EQ(items.masterSource(), &source);   // the journal's items stay linked

    lookups = 0;
    EXPECT_EQ(walk(), 0);   // no partner look-up during the walk
    EXPECT_EQ(lookups, 0);

    ObnovEnable(set, state);
    EXPECT_EQ(header["CISLO"].asInteger(), 3);
    EXPECT_EQ(header["Firma"].asString(), "Partner 333");
    EXPECT_FALSE(header.controlsDisabled());
    EXPECT_FALSE(items.controlsDisabled());
    ObnovEnable(set, state);   // a second restore changes nothing
    EXPECT_FALSE(header.controlsDisabled());
}

TEST_F(AgendaTables, CashJournalItemsLeaveTheirHeaderDuringTheWalk)
{
    ASSERT_TRUE(header.locate("CISLO", 2));
    EXPECT_EQ(items.recordCount(), 1);
    const AgendaTableSet set = PenDeTables(header, items, source);
    {
        AgendaTableFreeze freeze(set);
        EXPECT_EQ(items.masterSource(), nullptr);
        EXPECT_EQ(items.recordCount(), 7);   // not re-filtered by the walk
        walk();
        EXPECT_EQ(items.recordCount(), 7);
        header.locate("CISLO", 3);
    }
    EXPECT_EQ(items.masterSource(), &source);
    EXPECT_EQ(items.recordCount(), 3);   // follows the current header again
    EXPECT_EQ(header["Firma"].asString(), "Partner 333");
}

TEST_F(AgendaTables, GuardRestoresWhenTheWalkFails)
{
    const AgendaTableSet set = FakVyTables(header, items, items, source);
    try {
        AgendaTableFreeze freeze(set);
        throw std::runtime_error("walk failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(header.controlsDisabled());
    EXPECT_FALSE(items.controlsDisabled());   // switched off twice, on twice
    EXPECT_EQ(items.masterSource(), &source);
    EXPECT_EQ(header.findField("Firma")->tag, FirmaLookupOn);
}

TEST_F(AgendaTables, CashJournalAtTheStartDate)
{
    struct Case { const char* index; QDate start; bool atEnd; int cislo; const char* indexAfter; } cases[] = {
        {"CISLO", QDate(2024, 1, 12), false, 4, "datum"},       // nearest later date: 15.1.
        {"CISLO", QDate(2024, 1, 5), false, 3, "datum"},
        {"CISLO", QDate(2024, 2, 1), true, 0, "datum"},         // after the last record: at the end
        {"DRUHDATUM", QDate(2024, 1, 12), false, 2, "DRUHDATUM"},   // first in A10, A20, B5, B15 not earlier
        {"UCETDATUM", QDate(2024, 1, 15), false, 4, "UCETDATUM"},   // the exact date is located
        {"drUhDatum", QDate(2024, 2, 1), true, 0, "drUhDatum"},
        {"DATUM", QDate(2024, 1, 12), false, 1, "DATUM"},       // another index: left where it is
    };
    for (const auto& c : cases) {
        header.setIndexName(c.index);
        header.first();
        if (QString(c.index) == "DATUM")
            header.locate("CISLO", 1);
        NastavIndexPenDeNaDatum(header, c.start);
        EXPECT_EQ(header.indexName(), c.indexAfter);
        EXPECT_EQ(header.eof(), c.atEnd) << c.index << " " << qPrintable(c.start.toString());
        if (!c.atEnd) {
            EXPECT_EQ(header["CISLO"].asInteger(), c.cislo) << c.index << " " << qPrintable(c.start.toString());
        }
    }
}

}  // namespace
