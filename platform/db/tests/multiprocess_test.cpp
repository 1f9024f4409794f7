// Two processes on one table: the change stamp makes a cursor see the other's writes at
// its next operation, and record locks keep them from overwriting each other.
#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

TEST(MultiProcess, CursorSeesTheOtherProcessesWritesAndLocks)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("ADRES.DBF");
    DbfFile::create(path, {{"ICO", 'C', 12, 0}, {"FIRMA", 'C', 40, 0}}, CodePage::Cp852);
    Database database(nullptr, dir.path());
    Table t(&database, "adres");
    t.open();
    t.addIndex("FIRMA", "UPPER(FIRMA)");
    t.setIndexName("FIRMA");
    t.appendRecord({"111", "Borovica s.r.o."});
    t.appendRecord({"222", "Agát a.s."});
    t.first();
    ASSERT_EQ(t.fieldByName("FIRMA").asString(), "Agát a.s.");

    EXPECT_EQ(dbtest::PeerProcess::ask({"append", path, "333", "Čerešňa v.o.s."}), "done");
    EXPECT_EQ(dbtest::PeerProcess::ask({"append", path, "444", "Akácia"}), "done");
    QStringList names;
    for (t.first(); !t.eof(); t.next())
        names << t.fieldByName("FIRMA").asString();
    EXPECT_EQ(names, QStringList({"Agát a.s.", "Akácia", "Borovica s.r.o.", "Čerešňa v.o.s."}));

    {
        // The peer holds record 1 in edit: our edit is refused, then sees its posted value.
        dbtest::PeerProcess peer({"edit", path, "1", "FIRMA", "Buk s.r.o."});
        ASSERT_EQ(peer.reply(), "locked");
        ASSERT_TRUE(t.findKey({"Borovica s.r.o."}));
        try {
            t.edit();
            FAIL() << "edited a record another process holds";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        }
        EXPECT_EQ(t.state(), DsState::Browse);
        peer.release();
    }
    EXPECT_TRUE(t.findKey({"Buk s.r.o."}));
    EXPECT_FALSE(t.findKey({"Borovica s.r.o."}));
    t.edit();
    EXPECT_EQ(t.fieldByName("ICO").asString(), "111");
    t.cancel();
    EXPECT_EQ(t.recordCount(), 4);
}

}  // namespace

#include "db/session.h"

namespace {

TEST(MultiProcess, PrivateFolderIsHeldByOneSession)
{
    testsupport::TempFolder dir;
    const QString folder = dir.file("TMP/PRIV0000");
    {
        Session mine;
        ASSERT_TRUE(mine.setPrivateDir(folder));
        EXPECT_TRUE(Session::privateDirInUse(folder));
        Session other;
        EXPECT_FALSE(other.setPrivateDir(folder));
    }
    EXPECT_FALSE(Session::privateDirInUse(folder));  // left behind by a session that ended
    {
        dir.write("TMP/PRIV0000/pdoxusrs.lck", {});
        dbtest::PeerProcess peer({"open", folder + "/pdoxusrs.lck", "shared"});
        ASSERT_EQ(peer.reply(), "locked");
        EXPECT_TRUE(Session::privateDirInUse(folder));
        Session mine;
        EXPECT_FALSE(mine.setPrivateDir(folder));
    }
}

}  // namespace

#include "db/query.h"

namespace {

TEST(MultiProcess, SqlRespectsTheOtherProcessesLocksAndAppends)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("POHYBY.DBF");
    DbfFile::create(path, {{"KOD", 'C', 10, 0}, {"SUMA", 'N', 10, 2}}, CodePage::Cp852);
    Database database(nullptr, dir.path());
    database.open();
    {
        Table t(&database, "POHYBY");
        t.open();
        for (int i = 0; i < 5; ++i)
            t.appendRecord({QString("A%1").arg(i), 1});
    }
    {
        dbtest::PeerProcess peer({"edit", path, "3", "KOD", "PEER"});
        ASSERT_EQ(peer.reply(), "locked");
        Query upd(&database, "UPDATE POHYBY SET SUMA = 2");
        try {
            upd.execSql();
            FAIL() << "updated a record another process holds";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        }
        Query sum(&database, "SELECT sum(SUMA) FROM POHYBY");
        sum.open();
        EXPECT_DOUBLE_EQ(sum.field(0).asFloat(), 5.0);  // no row was changed
    }
    // A statement holds the header only while it writes, and announces its writes when done.
    const auto stamp = [&] { return dir.read("POHYBY.DBF").mid(DbfFile::OffChangeStamp, 4); };
    const QByteArray before = stamp();
    EXPECT_EQ(Query(&database, "UPDATE POHYBY SET SUMA = 1").execSql(), 5);
    EXPECT_NE(stamp(), before);
    EXPECT_EQ(dbtest::PeerProcess::ask({"header", path}), "locked");
    // While the peer appends, every query sees whole records only.
    dbtest::PeerProcess appender({"appendmany", path, "3000"});
    ASSERT_EQ(appender.reply(), "started");
    int rounds = 0;
    for (; rounds < 200; ++rounds) {
        Query q(&database, "SELECT count(*), sum(SUMA), min(length(KOD)) FROM POHYBY");
        q.open();
        EXPECT_DOUBLE_EQ(q.field(1).asFloat(), double(q.field(0).asInteger()));
        EXPECT_GE(q.field(2).asInteger(), 2);
        if (q.field(0).asInteger() == 3005)
            break;
    }
}

}  // namespace
