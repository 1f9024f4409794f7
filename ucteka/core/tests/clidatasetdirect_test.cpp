// The record skeleton's Custom family in both modes (on a data module's table directly and on
// the in-memory rows), the in-use report over referring tables and the key uniqueness check.

#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/customqrydataset.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct Firm {
    Firm()
    {
        db::DbfFile::create(dir.file("SKUP.DBF"), {{"KOD", 'C', 4, 0}}, db::CodePage::Cp852);
        db::DbfFile::create(dir.file("SKKAR.DBF"), {{"KOD", 'C', 10, 0}, {"NAZOV", 'C', 20, 0}, {"SKUP", 'C', 4, 0},
                                                    {"CISLO", 'N', 6, 0}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
    }
    std::vector<QString> codes(const QString& table)
    {
        db::Table t(&database, table);
        t.open();
        std::vector<QString> r;
        for (t.first(); !t.eof(); t.next())
            r.push_back(t.fieldByName("KOD").asString());
        return r;
    }
    testsupport::TempFolder dir;
    db::Database database;
};

TEST(CliDataSetDirectTest, DirectModeEditsTheTableAndLeavesTheRowsEmpty)
{
    Firm f;
    db::Table cards(&f.database, "SKKAR");
    cards.open();
    cards.addIndex("KOD", "KOD");
    cards.setIndexName("KOD");
    TCustomQryDataSet ds(nullptr, &f.database, "SKKAR", true);
    ds.OrigDataSet = &cards;

    for (const char* kod : {"C", "A", "B"}) {
        ds.CustomAppend();
        cards.fieldByName("KOD").setAsString(kod);
        ds.CustomPost();
    }
    EXPECT_EQ(f.codes("SKKAR"), (std::vector<QString>{"C", "A", "B"}));
    EXPECT_FALSE(ds.active());               // the in-memory rows never carried the edits

    ASSERT_TRUE(ds.CustomFind({db::Value("B")}));
    ds.CustomEdit();
    cards.fieldByName("NAZOV").setAsString("bager");
    ds.CustomPost();
    EXPECT_EQ(ds.CustomUpdateStatus(), db::UpdateStatus::Unmodified);
    EXPECT_FALSE(ds.CustomFind({db::Value("X")}));

    cards.first();
    EXPECT_FALSE(ds.CustomBof() && ds.CustomEof());
    ds.CustomNext();
    ds.CustomNext();
    ds.CustomNext();
    EXPECT_TRUE(ds.CustomEof());
    ds.CustomPrior();                        // eof leaves the cursor on C, the last in KOD order
    EXPECT_EQ(cards.fieldByName("KOD").asString(), "B");
    ds.CustomDelete();
    EXPECT_EQ(f.codes("SKKAR"), (std::vector<QString>{"C", "A"}));
    EXPECT_TRUE(ds.CDSApplyRejectChanges(true));   // nothing to apply in this mode
}

TEST(CliDataSetDirectTest, DirectModeSavesAndRestoresEitherKindOfIndex)
{
    Firm f;
    db::Table cards(&f.database, "SKKAR");
    cards.open();
    cards.addIndex("KOD", "KOD");
    cards.addIndex("NAZOV", "NAZOV");
    TCliDataSet ds(nullptr, &f.database, "SKKAR", true);
    ds.OrigDataSet = &cards;

    cards.setIndexName("KOD");
    ds.CustomSetIndex("NAZOV");
    EXPECT_EQ(cards.indexName(), "NAZOV");
    ds.CustomResetIndex();
    EXPECT_EQ(cards.indexName(), "KOD");

    cards.setIndexFieldNames("SKUP;KOD");
    ds.CustomSetIndex("NAZOV");
    EXPECT_EQ(cards.indexName(), "NAZOV");
    ds.CustomResetIndex();
    EXPECT_EQ(cards.indexName(), "");
    EXPECT_EQ(cards.indexFieldNames(), "SKUP;KOD");
}

TEST(CliDataSetDirectTest, WithoutDirectModeTheRowsCarryTheEdits)
{
    Firm f;
    TCustomQryDataSet ds(nullptr, &f.database, "SKKAR");
    ds.OpenTable();
    ds.setIndexFieldNames("KOD");
    for (const char* kod : {"B", "A"}) {
        ds.CustomAppend();
        ds.fieldByName("KOD").setAsString(kod);
        ds.CustomPost();
    }
    EXPECT_EQ(ds.CustomUpdateStatus(), db::UpdateStatus::Inserted);
    EXPECT_TRUE(f.codes("SKKAR").empty());   // nothing reaches the table before the apply

    ds.CustomSetIndex("NAZOV;KOD");
    EXPECT_EQ(ds.indexFieldNames(), "NAZOV;KOD");
    ds.CustomResetIndex();
    EXPECT_EQ(ds.indexFieldNames(), "KOD");
    ASSERT_TRUE(ds.CustomFind({db::Value("B")}));
    ds.CustomPrior();
    EXPECT_EQ(ds.fieldByName("KOD").asString(), "A");
    ds.CustomPrior();
    EXPECT_TRUE(ds.CustomBof());

    EXPECT_TRUE(ds.CDSApplyRejectChanges(true));
    EXPECT_EQ(f.codes("SKKAR").size(), 2u);
}

TEST(CliDataSetDirectTest, DirectModeWithoutTableRaisesInsteadOfCrashing)
{
    Firm f;
    TCliDataSet ds(nullptr, &f.database, "SKKAR", true);
    EXPECT_THROW(ds.CustomAppend(), db::DbError);
    EXPECT_THROW(ds.CustomEof(), db::DbError);
    EXPECT_THROW(ds.CustomSetIndex("KOD"), db::DbError);
}

TEST(CliDataSetDirectTest, InUseListsReferringRowsFourThenFivePerLine)
{
    Firm f;
    TCustomQryDataSet groups(nullptr, &f.database, "SKUP");
    groups.foreignTables.push_back({"SKCHYBA", "Chyba", "SKUP", "CISLO", "KOD"});   // no such table: skipped
    groups.foreignTables.push_back({"SKKAR", "Karty", "SKUP", "CISLO", "KOD"});
    groups.OpenTable();

    struct Case {
        const char* group;
        std::vector<QString> numbers;
        const char* message;
    };
    const Case cases[] = {
        {"A", {"1", "2", "3", "4", "5", "6", "7"}, "Vyskyt v tabulkach:  Karty (7)\nKarty: 1, 2, 3, 4\n5, 6, 7\n"},
        {"B", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         "Vyskyt v tabulkach:  Karty (10)\nKarty: 1, 2, 3, 4\n5, 6, 7, 8, 9\n10\n"},
        {"C", {"", "2"}, "Vyskyt v tabulkach:  Karty (2)\nKarty: , 2\n"},   // a blank number keeps its comma
        {"D", {}, "Vyskyt v tabulkach: \n"},
    };
    {
        db::Table cards(&f.database, "SKKAR");
        cards.open();
        for (const Case& c : cases)
            for (const QString& n : c.numbers)
                cards.appendRecord({QString(c.group) + n, "", c.group, n.isEmpty() ? db::Value() : db::Value(n.toInt())});
    }
    for (const Case& c : cases) {
        groups.appendRecord({c.group});
        QString message;
        EXPECT_EQ(groups.IsInUse(message), !c.numbers.empty()) << c.group;
        EXPECT_EQ(message, c.message) << c.group;
    }
}

TEST(CliDataSetDirectTest, UniqueRowLooksPastFilterAndKnowsTheCurrentRecord)
{
    Firm f;
    TCustomQryDataSet ds(nullptr, &f.database, "SKKAR");
    ds.OpenTable();
    ds.appendRecord({"A", "auto"});
    ds.appendRecord({"B", "bager"});
    ds.setFilter("KOD = 'B'");
    ds.setFiltered(true);                    // A is hidden but still taken

    ASSERT_TRUE(ds.locate("KOD", db::Value("B")));
    EXPECT_TRUE(ds.IsUniqRow("KOD", {db::Value("B")}));
    EXPECT_FALSE(ds.IsUniqRow("KOD", {db::Value("A")}));

    ds.append();
    ds.fieldByName("KOD").setAsString("B");
    EXPECT_FALSE(ds.IsUniqRow("KOD", {db::Value("B")}));
    EXPECT_TRUE(ds.IsUniqRow("KOD", {db::Value("C")}));
    ds.cancel();
}

}  // namespace
