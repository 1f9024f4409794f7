#include "common/stringcfgitem.h"
#include "db/database.h"
#include "db/dbffile.h"
#include "db/query.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/dbcfgstore.h"

#include <gtest/gtest.h>

using namespace core;
using common::TStringCfgItem;

namespace {

// A firm folder with the settings table as the firm has it.
struct Firm {
    Firm()
    {
        db::DbfFile::create(dir.file("NASTAV.DBF"),
                            {{"USERID", 'N', 11, 0}, {"ITEMNAME", 'C', 20, 0}, {"PARTNO", 'N', 6, 0}, {"ITEMVALUE", 'C', 30, 0}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
    }
    QStringList rows()
    {
        db::Query q(&database, "SELECT USERID, ITEMNAME, PARTNO, ITEMVALUE FROM NASTAV ORDER BY USERID, ITEMNAME, PARTNO");
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QString("%1|%2|%3|%4").arg(q.field(0).asString(), q.field(1).asString().trimmed(), q.field(2).asString(),
                                              q.field(3).asString());
        return out;
    }
    testsupport::TempFolder dir;
    db::Database database;
};

TEST(DbCfgStoreTest, LongValueIsSplitIntoQuotedPartsAndJoinedBack)
{
    Firm f;
    TDbCfgStore s(&f.database, "NASTAV");
    s.setUserID(3);
    auto* t = new TStringCfgItem(s, "cfgText", "", 0);
    EXPECT_THROW(t->setValue("x"), common::ECfgError);   // not loaded: width unknown
    s.LoadCfgFromDatabase();
    EXPECT_EQ(s.valueWidth(), 30);

    const QString v = " " + QString(63, u'a') + " ";   // 65 characters, blanks at both ends
    t->setValue(v);
    const QStringList r = f.rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], "3|cfgText|0|\" " + QString(27, u'a') + "\"");
    EXPECT_EQ(r[2], "3|cfgText|2|\"" + QString(8, u'a') + " \"");

    t->setValue("");   // the old parts go
    EXPECT_EQ(f.rows(), QStringList({"3|cfgText|0|\"\""}));

    t->setValue(v);
    TDbCfgStore other(&f.database, "NASTAV");
    other.setUserID(3);
    auto* u = new TStringCfgItem(other, "CFGTEXT", "default", 0);
    other.LoadCfgFromDatabase();
    EXPECT_EQ(u->Value(), v);
}

TEST(DbCfgStoreTest, UsersAreKeptApartAndCopied)
{
    Firm f;
    TDbCfgStore s(&f.database, "NASTAV");
    auto* t = new TStringCfgItem(s, "cfgA", "", 0);
    EXPECT_THROW(s.DeleteUserCfgItems(1), common::ECfgError);
    s.setUserID(1);
    s.LoadCfgFromDatabase();
    t->setValue("one");
    s.CopyUserCfgItems(1, 2);
    s.CopyUserCfgItems(2, 2);   // copying onto itself keeps the rows
    QStringList ids;
    s.GetUserIDList(ids);
    ids.sort();
    EXPECT_EQ(ids, QStringList({"1", "2"}));
    s.DeleteUserCfgItems(1);
    EXPECT_EQ(f.rows(), QStringList({"2|cfgA|0|\"one\""}));
}

TEST(DbCfgStoreTest, RefusesLongIdentifiers)
{
    Firm f;
    TDbCfgStore s(&f.database, "NASTAV");
    EXPECT_THROW(new TStringCfgItem(s, QString(21, u'x'), "", 0), common::ECfgError);
    EXPECT_EQ(s.ItemCount(), 0);
    new TStringCfgItem(s, QString(20, u'x'), "", 0);
    EXPECT_EQ(s.ItemCount(), 1);
}

}  // namespace
