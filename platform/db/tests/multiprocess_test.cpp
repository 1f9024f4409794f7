// Two processes on one table: the change stamp makes a cursor see the other's writes at
// its next operation, and record locks keep them from overwriting each other.
#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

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

namespace {

// While another process appends 400,000 records one by one, every open of the table, through
// a cursor and through SQL, sees it whole: never a "damaged" verdict, never a record that is
// not complete.
TEST(MultiProcess, OpensDuringAppendsSeeTheTableWhole)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("POHYBY.DBF");
    DbfFile::create(path, {{"KOD", 'C', 10, 0}, {"SUMA", 'N', 10, 2}}, CodePage::Cp852);
    dbtest::PeerProcess appender({"appendmany", path, "400000"});
    ASSERT_EQ(appender.reply(), "started");
    int duringAppends = 0;
    for (int round = 0; round < 500 && !HasFailure(); ++round) {
        try {
            {
                Table t(nullptr, path);
                t.open();
                if (t.physicalRecordCount() > 0) {
                    t.last();
                    EXPECT_TRUE(t.fieldByName("KOD").asString().startsWith('R'));
                    EXPECT_DOUBLE_EQ(t.fieldByName("SUMA").asFloat(), 1.0);
                }
            }
            // Every statement opens the table anew; a whole scan now and then.
            Database database(nullptr, dir.path());
            Query first(&database, "SELECT KOD FROM POHYBY LIMIT 1");
            first.open();
            if (round % 25 == 0) {
                Query q(&database, "SELECT count(*), sum(SUMA), min(length(KOD)) FROM POHYBY");
                q.open();
                if (q.field(0).asInteger() > 0) {
                    EXPECT_DOUBLE_EQ(q.field(1).asFloat(), double(q.field(0).asInteger()));
                    EXPECT_GE(q.field(2).asInteger(), 2);
                }
            }
        } catch (const DbError& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
        duringAppends += appender.finished() ? 0 : 1;
    }
    EXPECT_EQ(duringAppends, 500);
    appender.kill();   // the rest of the appends prove nothing more
}

// Another program makes the file smaller while we scan it (cuts it, or copies a smaller
// table over it in place): the scan ends in a DbError that names the file, through a cursor
// and through SQL alike, and the process lives on.
TEST(MultiProcess, AScanOfAFileThatShrinksEndsInADbError)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("VELKA.DBF");
    const std::vector<FieldDef> fields{{"KOD", 'C', 10, 0}, {"SUMA", 'N', 10, 2}};
    DbfFile::create(dir.file("MALA.DBF"), fields, CodePage::Cp852);
    {
        Table t(nullptr, dir.file("MALA.DBF"));
        t.open();
        for (int i = 0; i < 10; ++i)
            t.appendRecord({QString("M%1").arg(i), 2});
    }
    DbfFile::create(path, fields, CodePage::Cp852);
    {
        Table t(nullptr, path);
        t.open();
        for (int i = 0; i < 60000; ++i)
            t.appendRecord({QString("V%1").arg(i), 1});
    }
    const QByteArray big = dir.read("VELKA.DBF");
    const int header = 32 + 32 * 2 + 1;

    struct Shrink {
        const char* name;
        QStringList peer;
        int recordsAfter;   // -1: the file left is damaged
    };
    const Shrink shrinks[] = {
        {"cut to half", {"shrink", path, QString::number(big.size() / 2), "100"}, -1},
        {"cut to its header", {"shrink", path, QString::number(header), "100"}, -1},
        {"copied over by a smaller table", {"overwrite", path, dir.file("MALA.DBF"), "100"}, 10},
    };
    // Each scans again and again, until the error or for ten seconds.
    QElapsedTimer timer;
    const auto going = [&] { return timer.elapsed() < 10000 || (ADD_FAILURE() << "no error", false); };
    const std::pair<const char*, std::function<void()>> scans[] = {
        {"cursor", [&] {
             Table t(nullptr, path);
             t.open();
             while (going())
                 for (t.first(); !t.eof(); t.next())
                     (void)t.fieldByName("SUMA").asFloat();
         }},
        {"SQL", [&] {
             Database database(nullptr, dir.path());
             Query q(&database, "SELECT sum(SUMA) FROM VELKA");
             while (going()) {
                 q.open();
                 q.close();
             }
         }},
    };
    for (const Shrink& s : shrinks) {
        for (const auto& [scanName, scan] : scans) {
            SCOPED_TRACE(std::string(s.name) + " / " + scanName);
            QFile::remove(path);
            dir.write("VELKA.DBF", big);
            dbtest::PeerProcess peer(s.peer);
            ASSERT_EQ(peer.reply(), "ready");
            timer.start();
            try {
                scan();
            } catch (const DbError& e) {
                EXPECT_TRUE(e.fileName().endsWith("VELKA.DBF")) << e.what();
            }
            EXPECT_EQ(peer.nextLine(5000), "done");
            peer.release();
            // Opened anew, the file is what the other program left.
            try {
                Table t(nullptr, path);
                t.open();
                EXPECT_EQ(t.recordCount(), s.recordsAfter);
            } catch (const DbError& e) {
                EXPECT_EQ(s.recordsAfter, -1) << e.what();
                EXPECT_EQ(e.code(), ErrorCode::DamagedFile) << e.what();
            }
        }
    }
}

}  // namespace
