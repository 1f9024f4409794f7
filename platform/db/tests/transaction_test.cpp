#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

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

TEST_F(TransactionTest, KilledProcessLeavesNothingHalfWritten)
{
    {
        dbtest::PeerProcess peer({"txn", dir.path(), "FAKVY"});
        ASSERT_EQ(peer.reply(), "ready");
        peer.kill();
    }
    ASSERT_NE(dir.read("FAKVY.DBF"), original);  // the peer did write
    Database again(nullptr, dir.path());
    again.open();  // replays the journal the peer left
    Table t(&again, "FAKVY");
    t.open();
    EXPECT_EQ(t.physicalRecordCount(), 3);
    EXPECT_EQ(names(t), QStringList({"prvá", "druhá", "tretia"}));
    EXPECT_TRUE(QDir(dir.path()).entryList({"~txn_*"}).isEmpty());
}

}  // namespace
