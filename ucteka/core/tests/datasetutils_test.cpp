#include "ucteka/core/datasetutils.h"
#include "ucteka/core/systemutils.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace core;

namespace {

// A currency codebook and one table that uses its codes.
class DatasetUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::DbfFile::create(dir.file("MENY.DBF"), {{"MENA", 'C', 3, 0}, {"NAZOV", 'C', 20, 0}}, db::CodePage::Cp852);
        db::DbfFile::create(dir.file("KURZY.DBF"), {{"MENA", 'C', 3, 0}, {"KURZ", 'N', 12, 4}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        meny = std::make_unique<db::Table>(&database, "MENY");
        meny->open();
        for (const char* code : {"CZK", "EUR", "USD"})
            meny->appendRecord({db::Value(code), db::Value(QString("mena ") + code)});
        meny->addIndex("MENA", "UPPER(MENA)");
        meny->setIndexName("");
        meny->first();
        db::Table kurzy(&database, "KURZY");
        kurzy.open();
        kurzy.appendRecord({db::Value("USD"), db::Value(0.9)});
    }

    testsupport::TempFolder dir;
    db::Database database;
    std::unique_ptr<db::Table> meny;
};

TEST_F(DatasetUtilsTest, LocateByIndexKeepsItsPlaceWithoutAMatch)
{
    meny->locate("MENA", db::Value("CZK"));
    EXPECT_TRUE(LocateByIndex(*meny, "MENA", "MENA", LocatePartial, {db::Value("EU")}));
    EXPECT_EQ(meny->fieldByName("MENA").asString(), "EUR");
    EXPECT_EQ(meny->indexName(), "");   // the table's own order is back

    EXPECT_FALSE(LocateByIndex(*meny, "MENA", "MENA", 0, {db::Value("EU")}));
    EXPECT_EQ(meny->fieldByName("MENA").asString(), "EUR");
    EXPECT_TRUE(LocateByIndex(*meny, "mena", "MENA", LocateIgnoreCase, {db::Value("USD")}));
    EXPECT_EQ(meny->fieldByName("MENA").asString(), "USD");
}

TEST_F(DatasetUtilsTest, IsKeyDuplicate)
{
    meny->locate("MENA", db::Value("EUR"));
    meny->edit();
    EXPECT_FALSE(IsKeyDuplicate(*meny, "MENA", {db::Value("EUR")}));   // its own key
    meny->fieldByName("MENA").setAsString("USD");
    EXPECT_TRUE(IsKeyDuplicate(*meny, "MENA", {db::Value("USD")}));
    EXPECT_EQ(meny->fieldByName("MENA").asString(), "USD");              // the edit buffer stays
    EXPECT_EQ(meny->state(), db::DsState::Edit);
    meny->cancel();

    meny->append();
    EXPECT_TRUE(IsKeyDuplicate(*meny, "MENA", {db::Value("CZK")}));
    EXPECT_FALSE(IsKeyDuplicate(*meny, "MENA", {db::Value("GBP")}));
    meny->cancel();
}

TEST_F(DatasetUtilsTest, HasDetailRecords)
{
    const std::vector<DetailKey> details = {{"CHYBA.DBF", {"MENA"}}, {"KURZY.DBF", {"MENA"}}};
    EXPECT_TRUE(HasDetailRecords(database, {db::Value("USD")}, details));
    EXPECT_FALSE(HasDetailRecords(database, {db::Value("EUR")}, details));
    // A value is a parameter, never part of the statement.
    EXPECT_FALSE(HasDetailRecords(database, {db::Value("' OR 1=1 --")}, details));
}

TEST_F(DatasetUtilsTest, UserFullName)
{
    db::DbfFile::create(dir.file("NASTUZIV.DBF"),
                        {{"ID_UZIV", 'N', 3, 0}, {"MENO", 'C', 20, 0}, {"PRIEZV", 'C', 20, 0}}, db::CodePage::Cp852);
    {
        db::Table t(&database, "NastUziv");
        t.open();
        t.appendRecord({db::Value(1), db::Value(""), db::Value("")});
        t.appendRecord({db::Value(2), db::Value("Ján"), db::Value("Novák")});
    }
    db::Table users(&database, "NastUziv");   // closed: opened on demand
    EXPECT_EQ(UserFullName(users, 2), "Ján Novák");
    EXPECT_EQ(UserFullName(users, 1), "Správca");
    EXPECT_EQ(UserFullName(users, 0), "");
    EXPECT_EQ(UserFullName(users, 9), "");
}

TEST(SystemUtils, FileListsAndNames)
{
    testsupport::TempFolder dir;
    for (const char* name : {"a.txt", "b.txt", "c.xml"})
        dir.write(name, "x");
    QStringList list;
    ListFiles(dir.path(), QDir::Files, {"*.txt", "*.xml"}, list);
    EXPECT_EQ(list, QStringList({"a.txt", "b.txt", "c.xml"}));

    QStringList known = {"a.txt", "gone.txt"};
    DiffFileList(dir.path(), QDir::Files, {"*.txt"}, known, false);
    EXPECT_EQ(known, QStringList({"gone.txt"}));
    known = {"a.txt"};
    DiffFileList(dir.path(), QDir::Files, {"*.txt"}, known, true);
    EXPECT_EQ(known, QStringList({"b.txt"}));

    const QString name = UniqueRandomFileName(dir.file("exp"), "xml");
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_TRUE(QFileInfo(name).fileName().contains(QRegularExpression("^exp_\\d{7}\\.xml$")));
    EXPECT_EQ(AddPathDelimiter("/a"), "/a/");
    EXPECT_EQ(AddPathDelimiter("/a/"), "/a/");
}

TEST(SystemUtils, ANameThatIsNotUtf8StopsTheListingNamingTheFolder)
{
    testsupport::TempFolder dir;
    dir.write("a.txt", "x");
    dir.writeRaw("ko\xE8ka.txt", "x");   // "kočka" in Latin-2
    QStringList list;
    try {
        ListFiles(dir.path(), QDir::Files, {"*.txt"}, list);
        ADD_FAILURE() << "listed " << list.join(", ").toStdString();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(dir.path()))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("ko\\xe8ka.txt")) << e.message().toStdString();
    }
}

TEST(SystemUtils, RaiseUnexpectedAbortsSilentlyAfterItsMessage)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectExactMessage(ui::MsgDlgType::Error, "Neočakávaná situácia: stav X", ui::ModalResult::OK);
    EXPECT_THROW(RaiseUnexpected(dialogs, "stav X"), db::Abort);
}

}  // namespace
