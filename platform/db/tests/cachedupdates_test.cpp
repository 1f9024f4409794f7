#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// A document and its lines edited in cached mode, written together.
class CachedUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("FAKPR.DBF"), {{"CISLO", 'C', 10, 0}, {"SUMA", 'N', 12, 2}}, CodePage::Cp852);
        DbfFile::create(dir.file("FAKPRPOL.DBF"), {{"CISLO", 'C', 10, 0}, {"RIADOK", 'N', 4, 0}, {"TEXT", 'C', 20, 0}}, CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        head.setTableName("FAKPR");
        lines.setTableName("FAKPRPOL");
        head.open();
        lines.open();
        lines.addIndex("CIS_RIAD", "CISLO+STR(RIADOK,4)");
        lines.setIndexName("CIS_RIAD");
        head.appendRecord({"F1", 10.0});
        lines.appendRecord({"F1", 1, "prvý"});
        lines.appendRecord({"F1", 2, "druhý"});
        lines.appendRecord({"F2", 1, "iný doklad"});
        originalHead = dir.read("FAKPR.DBF");
        originalLines = dir.read("FAKPRPOL.DBF");
    }

    QStringList texts(Table& t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("TEXT").asString();
        return out;
    }

    void editDocument()
    {
        head.setCachedUpdates(true);
        lines.setCachedUpdates(true);
        lines.setRange({"F1"}, {"F1"});
        head.first();
        head.edit();
        head.fieldByName("SUMA").setAsFloat(30);
        head.post();
        ASSERT_TRUE(lines.findKey({"F1", 1}));
        lines.remove();
        lines.appendRecord({"F1", 3, "tretí"});
        lines.appendRecord({"F1", 0, "nultý"});
        ASSERT_TRUE(lines.findKey({"F1", 2}));
        lines.edit();
        lines.fieldByName("TEXT").setAsString("druhý zmenený");
        lines.post();
    }

    testsupport::TempFolder dir;
    Database database;
    Table head{&database};
    Table lines{&database};
    QByteArray originalHead, originalLines;
};

TEST_F(CachedUpdatesTest, PendingChangesShowInTheCursorOnly)
{
    editDocument();
    EXPECT_EQ(texts(lines), QStringList({"nultý", "druhý zmenený", "tretí"}));
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_TRUE(lines.updatesPending());
    EXPECT_EQ(dir.read("FAKPRPOL.DBF"), originalLines);  // nothing written yet
    Table other(&database, "FAKPRPOL");
    other.open();
    EXPECT_EQ(texts(other), QStringList({"prvý", "druhý", "iný doklad"}));

    lines.cancelUpdates();
    head.cancelUpdates();
    EXPECT_EQ(texts(lines), QStringList({"prvý", "druhý"}));
    head.first();
    EXPECT_DOUBLE_EQ(head.fieldByName("SUMA").asFloat(), 10.0);
}

TEST_F(CachedUpdatesTest, ApplyWritesEveryTableInOneTransaction)
{
    editDocument();
    database.applyUpdates({&head, &lines});
    EXPECT_FALSE(lines.updatesPending());
    Table other(&database, "FAKPRPOL");
    other.open();
    other.setIndexName("CIS_RIAD");
    EXPECT_EQ(texts(other), QStringList({"nultý", "druhý zmenený", "tretí", "iný doklad"}));
    EXPECT_EQ(texts(lines), QStringList({"nultý", "druhý zmenený", "tretí"}));
    head.first();
    EXPECT_DOUBLE_EQ(head.fieldByName("SUMA").asFloat(), 30.0);
}

TEST_F(CachedUpdatesTest, AFailureOnTheSecondTableWritesNothing)
{
    editDocument();
    // Another cursor holds a line in edit: writing the lines fails after the header was written.
    Table holder(&database, "FAKPRPOL");
    holder.open();
    holder.setRecNo(2);
    holder.edit();
    EXPECT_THROW(database.applyUpdates({&head, &lines}), DbError);
    holder.cancel();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(dir.read("FAKPR.DBF").mid(32), originalHead.mid(32));  // the header's change was undone
    Table check(&database, "FAKPRPOL");
    check.open();
    EXPECT_EQ(texts(check), QStringList({"prvý", "druhý", "iný doklad"}));
    // The changes wait for another try.
    EXPECT_TRUE(lines.updatesPending());
    database.applyUpdates({&head, &lines});
    EXPECT_EQ(texts(lines), QStringList({"nultý", "druhý zmenený", "tretí"}));
}

}  // namespace
