#include "db/batchmove.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/lockfile.h"
#include "db/query.h"
#include "db/table.h"
#include "db/tablefiles.h"
#include "db/transaction.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace db;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("FAKVY.DBF"), {{"NAZOV", 'C', 20, 0}, {"SUMA", 'N', 10, 2}, {"POZN", 'M', 10, 0}}, CodePage::Cp852);
        DbfFile::create(dir.file("FAKVYPOL.DBF"), {{"NAZOV", 'C', 20, 0}, {"RIADOK", 'N', 4, 0}}, CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        Table t(&database, "FAKVY");
        t.open();
        t.appendRecord({"prvá", 1.0, "poznámka"});
        t.appendRecord({"druhá", 2.0});
        t.appendRecord({"tretia", 3.0});
        original = dir.read("FAKVY.DBF");
    }

    static QStringList names(Table& t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("NAZOV").asString();
        return out;
    }

    testsupport::TempFolder dir;
    Database database;
    QByteArray original;
};

TEST_F(TransactionTest, RollbackRestoresEveryTableAndReleasesLocks)
{
    Table head(&database, "FAKVY");
    Table items(&database, "FAKVYPOL");
    head.open();
    items.open();
    head.addIndex("NAZOV", "NAZOV");
    head.setIndexName("NAZOV");
    database.startTransaction();
    ASSERT_TRUE(head.findKey({"druhá"}));
    head.edit();
    head.fieldByName("NAZOV").setAsString("zmenená");
    head.fieldByName("POZN").setAsString("nová poznámka");
    head.post();
    Table other(&database, "FAKVY");
    other.open();
    other.setRecNo(2);
    EXPECT_TRUE(other.isRecordLocked(2));  // held until the transaction ends
    ASSERT_TRUE(head.findKey({"prvá"}));
    head.remove();
    head.appendRecord({"štvrtá", 4.0});
    items.appendRecord({"riadok", 1});
    items.appendRecord({"riadok", 2});
    EXPECT_EQ(names(head), QStringList({"štvrtá", "tretia", "zmenená"}));

    database.rollback();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(names(head), QStringList({"druhá", "prvá", "tretia"}));
    EXPECT_EQ(items.recordCount(), 0);
    EXPECT_EQ(items.physicalRecordCount(), 0);  // appended rows are given back
    EXPECT_FALSE(other.isRecordLocked(2));
    head.setIndexName("");
    head.first();
    EXPECT_EQ(head.fieldByName("POZN").asString(), "poznámka");
    EXPECT_TRUE(QDir(dir.path()).entryList({"~txn_*"}).isEmpty());
}

TEST_F(TransactionTest, CommitKeepsTheChangesAndDropsTheJournal)
{
    Table t(&database, "FAKVY");
    t.open();
    database.startTransaction();
    t.first();
    t.edit();
    t.fieldByName("SUMA").setAsFloat(10);
    t.post();
    t.appendRecord({"nová", 5.0});
    EXPECT_EQ(QDir(dir.path()).entryList({"~txn_*"}).size(), 1);
    database.commit();
    EXPECT_TRUE(QDir(dir.path()).entryList({"~txn_*"}).isEmpty());
    EXPECT_EQ(t.recordCount(), 4);
    t.first();
    EXPECT_DOUBLE_EQ(t.fieldByName("SUMA").asFloat(), 10.0);
    EXPECT_FALSE(t.isRecordLocked(1));
    EXPECT_THROW(database.commit(), DbError);
}

TEST_F(TransactionTest, ABulkChangeHoldsEveryRecordUntilItEnds)
{
    DbfFile::create(dir.file("BULK.DBF"), {{"N", 'N', 6, 0}}, CodePage::Cp852);
    const QString path = dir.file("BULK.DBF");
    {
        Table t(&database, "BULK");
        t.open();
        for (int i = 1; i <= 1500; ++i)
            t.appendRecord({i});
    }
    auto peerAsks = [&](int recno) { return dbtest::PeerProcess::ask({"record", path, QString::number(recno)}); };
    ASSERT_GT(1200u, Transaction::lockSpanThreshold);
    {
        // While another user holds a record the locks stay single.
        dbtest::PeerProcess holder({"record", path, "1500"});
        ASSERT_EQ(holder.reply(), "locked");
        database.startTransaction();
        EXPECT_EQ(Query(&database, "UPDATE BULK SET N = -N WHERE N <= 1200").execSql(), 1200);
        EXPECT_EQ(peerAsks(1200), "refused");
        EXPECT_EQ(peerAsks(1300), "locked");
        database.commit();
    }
    database.startTransaction();
    EXPECT_EQ(Query(&database, "UPDATE BULK SET N = -N WHERE N < 0").execSql(), 1200);
    EXPECT_EQ(peerAsks(1300), "refused");   // one lock of every record
    database.commit();
    EXPECT_EQ(peerAsks(1), "locked");
    EXPECT_EQ(peerAsks(1300), "locked");
}

// A process killed in the middle of a transaction: whatever opens one of its tables first
// undoes the transaction before anything is read, so every door shows all or nothing.
TEST_F(TransactionTest, AKilledTransactionIsUndoneByWhicheverDoorOpensFirst)
{
    const auto tableNames = [&](Database* db) {
        Table t(db, db ? QString("FAKVY") : dir.file("FAKVY.DBF"));
        t.open();
        EXPECT_EQ(t.physicalRecordCount(), 3);
        return names(t);
    };
    const std::pair<const char*, std::function<QStringList()>> doors[] = {
        {"database", [&] {
             Database again(nullptr, dir.path());
             again.open();
             return tableNames(&again);
         }},
        {"table on a path", [&] { return tableNames(nullptr); }},
        {"SQL", [&] {
             Database again(nullptr, dir.path());
             Query q(&again, "SELECT NAZOV FROM FAKVY");
             QStringList out;
             for (q.open(); !q.eof(); q.next())
                 out << q.field(0).asString();
             return out;
         }},
        {"dbftool", [&] {
             QProcess tool;
             tool.start(QStringLiteral(DB_TOOL), {"list", dir.file("FAKVY.DBF")});
             EXPECT_TRUE(tool.waitForFinished(10000));
             QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
             QStringList out;
             for (int i = 1; i + 1 < lines.size(); ++i)
                 out << lines[i].section('|', 0, 0);
             return out;
         }},
        // Another process is replaying the journal: the opener waits until it is done.
        {"table while another process replays", [&] {
             const QStringList journals = QDir(dir.path()).entryList({"~txn_*"});
             EXPECT_EQ(journals.size(), 1);
             dbtest::PeerProcess replayer({"header", dir.file(journals.value(0)), "300"});
             EXPECT_EQ(replayer.reply(), "locked");
             return tableNames(nullptr);
         }},
    };
    for (const auto& [door, read] : doors) {
        SCOPED_TRACE(door);
        {
            dbtest::PeerProcess peer({"txn", dir.path(), "FAKVY"});
            ASSERT_EQ(peer.reply(), "ready");
            peer.kill();
        }
        ASSERT_NE(dir.read("FAKVY.DBF"), original);  // the peer did write
        EXPECT_EQ(read(), QStringList({"prvá", "druhá", "tretia"}));
        EXPECT_TRUE(QDir(dir.path()).entryList({"~txn_*"}).isEmpty());
    }
}

// Appends reach the header, which is all other processes go by, once: when the transaction
// commits, when the statement or the batch move ends. Until then the header counts none.
TEST_F(TransactionTest, AppendsReachTheHeaderOnceAtTheEnd)
{
    const auto header = [&] {
        const QByteArray h = dir.read("FAKVYPOL.DBF");
        return std::pair{quint8(h[DbfFile::OffRecordCount]), quint8(h[DbfFile::OffChangeStamp])};
    };
    Table t(&database, "FAKVYPOL");
    t.open();
    const auto start = header();
    database.startTransaction();
    for (int i = 0; i < 50; ++i)
        t.appendRecord({"riadok", i});
    EXPECT_EQ(t.recordCount(), 50);
    EXPECT_EQ(header(), start);
    database.commit();
    EXPECT_EQ(header(), std::pair(quint8(50), quint8(start.second + 1)));

    EXPECT_EQ(Query(&database, "INSERT INTO FAKVYPOL (NAZOV, RIADOK) SELECT NAZOV, SUMA FROM FAKVY").execSql(), 3);
    EXPECT_EQ(header(), std::pair(quint8(53), quint8(start.second + 2)));
    Table source(&database, "FAKVY");
    EXPECT_EQ(BatchMove(source, t, BatchMove::Mode::Append, {"RIADOK=SUMA", "NAZOV"}).execute(), 3);
    EXPECT_EQ(header(), std::pair(quint8(56), quint8(start.second + 3)));
}

// Two processes that each keep a table's header for their transaction and want the other's
// would wait for each other for ever: the wait ends in a busy error, and nothing is lost.
TEST_F(TransactionTest, WaitingForAHeaderWhileKeepingOneEndsInABusyError)
{
    dbtest::PeerProcess peer({"txnappend", dir.path(), "FAKVYPOL", "1"});
    ASSERT_EQ(peer.reply(), "started");
    ASSERT_EQ(peer.nextLine(10000), "ready");
    LockFile::setLongHeaderWait(std::chrono::milliseconds(200));
    Table head(&database, "FAKVY");
    Table items(&database, "FAKVYPOL");
    head.open();
    items.open();
    database.startTransaction();
    head.appendRecord({"štvrtá", 4.0});
    try {
        items.appendRecord({"riadok", 1});
        ADD_FAILURE() << "appended to a table whose header another transaction keeps";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableBusy);
    }
    database.rollback();
    LockFile::setLongHeaderWait(std::chrono::seconds(20));
    EXPECT_EQ(names(head), QStringList({"prvá", "druhá", "tretia"}));
    peer.kill();
}

// What the recovery gives back of a killed transaction's appends (journal: the first append,
// and at commit the last one before the header counts them): never a record another process
// counted after the kill, always every record of ours past the count.
TEST_F(TransactionTest, RecoveryGivesBackOnlyTheKilledTransactionsAppends)
{
    const QString path = dir.file("FAKVYPOL.DBF");
    struct Case {
        const char* name;
        bool committing;     // the journal says the count takes them in
        char countOnDisk;    // what the header says at the kill (and after)
        QStringList left;
    };
    const Case cases[] = {
        {"killed before the commit", false, 1, {"r1"}},
        {"killed before the commit; another process appended over two", false, 3, {"r1", "r2", "r3"}},
        {"killed after the count was written", true, 5, {"r1"}},
        {"killed between the journal's word and the count", true, 1, {"r1"}},
        {"as before, and another process appended over two", true, 3, {"r1", "r2", "r3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        DbfFile::forget(path);
        DbfFile::create(path, {{"NAZOV", 'C', 20, 0}, {"RIADOK", 'N', 4, 0}}, CodePage::Cp852);
        {
            Table t(&database, "FAKVYPOL");
            t.open();
            for (int i = 1; i <= 5; ++i)
                t.appendRecord({QString("r%1").arg(i), i});
        }
        DbfFile::forget(path);
        QByteArray bytes = dir.read("FAKVYPOL.DBF");
        bytes[DbfFile::OffRecordCount] = c.countOnDisk;
        dir.writeRaw("FAKVYPOL.DBF", bytes);
        QByteArray journal;
        const auto entry = [&](char kind, char recno) {
            journal += kind;
            journal += QByteArray("\x0C\x00" "FAKVYPOL.DBF", 14);
            journal += QByteArray(1, recno) + QByteArray(3, '\0');
        };
        entry('P', 2);
        if (c.committing)
            entry('C', 5);
        dir.writeRaw("~txn_1_dead.jnl", journal);
        EXPECT_EQ(Transaction::recover(dir.path()), 1);
        Table t(&database, "FAKVYPOL");
        t.open();
        EXPECT_EQ(names(t), c.left);
        const QByteArray after = dir.read("FAKVYPOL.DBF");
        const int header = quint8(after[8]) | quint8(after[9]) << 8, length = quint8(after[10]);
        for (int r = int(c.left.size()) + 1; r <= 5 && header + r * length <= after.size(); ++r)
            EXPECT_EQ(after[header + (r - 1) * length], '*') << "record " << r;
        t.close();
        DbfFile::forget(path);
    }
}

// Records appended by a transaction and given back, by its rollback or by the recovery after
// the process was killed among the appends, stay deleted whatever comes next: the repair that
// counts the file by its size, the engine's reader, or an outside reader that reads every
// record in the file.
TEST_F(TransactionTest, GivenBackAppendsStayDeadForRepairsAndOutsideReaders)
{
    const QString path = dir.file("FAKVYPOL.DBF");
    const auto rollBack = [&] {
        Table t(&database, "FAKVYPOL");
        t.open();
        database.startTransaction();
        for (int i = 0; i < 10; ++i)
            t.appendRecord({"vrátený", i});
        database.rollback();
    };
    const auto killAmongAppends = [&](int afterMs) {
        dbtest::PeerProcess peer({"txnappend", dir.path(), "FAKVYPOL", "2000"});
        EXPECT_EQ(peer.reply(), "started");
        QThread::msleep(afterMs);
        peer.kill();
    };
    // The transaction's records are all written, its count not yet.
    const auto killBeforeTheCount = [&] {
        dbtest::PeerProcess peer({"txnappend", dir.path(), "FAKVYPOL", "10"});
        EXPECT_EQ(peer.reply(), "started");
        EXPECT_EQ(peer.nextLine(10000), "ready");
        EXPECT_EQ(dir.read("FAKVYPOL.DBF")[DbfFile::OffRecordCount], 1);   // others see none of them
        peer.kill();
    };
    struct Case {
        const char* name;
        bool othersOpen;   // another process has the table open meanwhile, so the file stays as long
        std::function<void()> giveBack;
    };
    const Case cases[] = {
        {"rollback", false, rollBack},
        {"rollback while another process has the table open", true, rollBack},
        {"killed at once", false, [&] { killAmongAppends(0); }},
        {"killed among the appends", true, [&] { killAmongAppends(5); }},
        {"killed before its count", false, killBeforeTheCount},
        {"killed before its count, the table open elsewhere", true, killBeforeTheCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Table t(&database, "FAKVYPOL");
            t.open();
            t.appendRecord({"stály", 1});
        }
        {
            std::optional<dbtest::PeerProcess> holder;
            if (c.othersOpen) {
                holder.emplace(QStringList{"hold", path});
                EXPECT_EQ(holder->reply(), "locked");
            }
            c.giveBack();
            Database again(nullptr, dir.path());
            again.open();   // recovers after a kill
        }
        TableFiles::repairRecordCount(path);
        {
            Table t(&database, "FAKVYPOL");
            t.open();
            EXPECT_EQ(names(t), QStringList{"stály"});
        }
        // Every record the file holds, counted or not, as an outside reader sees it.
        const QByteArray bytes = dir.read("FAKVYPOL.DBF");
        const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8;
        const int length = quint8(bytes[10]) | quint8(bytes[11]) << 8;
        ASSERT_GT(bytes.size(), header + length);
        EXPECT_EQ(bytes[header], ' ');
        for (int at = header + length; at + length <= bytes.size(); at += length)
            EXPECT_EQ(bytes[at], '*') << "record " << (at - header) / length + 1 << " of " << (bytes.size() - header) / length;
        QFile::remove(path);
        DbfFile::create(path, {{"NAZOV", 'C', 20, 0}, {"RIADOK", 'N', 4, 0}}, CodePage::Cp852);
    }
}

}  // namespace
