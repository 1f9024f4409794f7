#include "db/dberror.h"
#include "db/locktable.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace db;
using dbtest::PeerProcess;

namespace {

const char* kindName(LockKind k)
{
    return k == LockKind::Read ? "read" : "write";
}

class LockTableTest : public ::testing::Test {
protected:
    // The peer's answer when it tries the kind on FirLoc.DB of the folder.
    QString peerTry(LockKind kind) const { return PeerProcess::ask(peerArgs(kind)); }
    QStringList peerArgs(LockKind kind) const
    {
        return {QStringLiteral("locktable"), dir.path(), QStringLiteral("FIRLOC.DB"), QString::fromLatin1(kindName(kind))};
    }

    testsupport::TempFolder dir;
};

TEST_F(LockTableTest, OpenCreatesTheFileOnceWhateverTheCase)
{
    LockTable a(dir.path(), QStringLiteral("FirLoc.DB"));
    a.open();
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("FirLoc.DB"))));
    LockTable b(dir.path(), QStringLiteral("FIRLOC.db"));
    b.open();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(b.path(), a.path());
    EXPECT_TRUE(b.tryLock(LockKind::Write));
}

TEST_F(LockTableTest, ReadersShareWritersAreAlone)
{
    struct Case {
        LockKind mine;
        LockKind peers;
        bool allowed;
    };
    const Case cases[] = {
        {LockKind::Read, LockKind::Read, true},
        {LockKind::Read, LockKind::Write, false},
        {LockKind::Write, LockKind::Read, false},
        {LockKind::Write, LockKind::Write, false},
    };
    const QString expected[] = {QStringLiteral("refused"), QStringLiteral("locked")};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.mine)) + " against " + kindName(c.peers));
        LockTable t(dir.path(), QStringLiteral("FirLoc.DB"));
        t.open();
        // Both directions: the peer tries against ours, we try against the peer's.
        ASSERT_TRUE(t.tryLock(c.mine));
        EXPECT_EQ(peerTry(c.peers), expected[c.allowed]);
        t.close();
        PeerProcess peer(peerArgs(c.peers));
        ASSERT_EQ(peer.reply(), QStringLiteral("locked"));
        t.open();
        EXPECT_EQ(t.tryLock(c.mine), c.allowed);
        EXPECT_EQ(t.lockCount(c.mine), c.allowed ? 1 : 0);
    }
}

TEST_F(LockTableTest, OwnReadTurnsIntoWriteAndBack)
{
    LockTable t(dir.path(), QStringLiteral("FirLoc.DB"));
    t.open();
    t.lock(LockKind::Read);
    t.lock(LockKind::Write);   // alone: the own read does not stand in the way
    EXPECT_EQ(peerTry(LockKind::Read), QStringLiteral("refused"));

    EXPECT_TRUE(t.tryUnlock(LockKind::Write));   // back to the shared read, not unlocked
    EXPECT_EQ(peerTry(LockKind::Read), QStringLiteral("locked"));
    EXPECT_EQ(peerTry(LockKind::Write), QStringLiteral("refused"));

    PeerProcess peer(peerArgs(LockKind::Read));
    ASSERT_EQ(peer.reply(), QStringLiteral("locked"));
    EXPECT_FALSE(t.tryLock(LockKind::Write));   // another program reads too
    EXPECT_EQ(t.lockCount(LockKind::Read), 1);  // the refused write left our read in place
    peer.release();
    EXPECT_EQ(peerTry(LockKind::Write), QStringLiteral("refused"));

    // The other order: a read taken under our own write neither weakens it nor survives
    // its release as more than a read.
    t.close();
    t.open();
    t.lock(LockKind::Write);
    t.lock(LockKind::Read);
    EXPECT_EQ(peerTry(LockKind::Read), QStringLiteral("refused"));
    t.unlock(LockKind::Write);
    EXPECT_EQ(peerTry(LockKind::Read), QStringLiteral("locked"));
    t.unlock(LockKind::Read);
    EXPECT_EQ(peerTry(LockKind::Write), QStringLiteral("locked"));
}

TEST_F(LockTableTest, LocksCountAcrossObjectsOfOneProgram)
{
    LockTable series(dir.path(), QStringLiteral("FirLoc.DB"));
    LockTable again(dir.path(), QStringLiteral("firloc.db"));
    series.open();
    again.open();

    series.lock(LockKind::Write);
    series.lock(LockKind::Write);   // the series lock re-enters
    again.lock(LockKind::Write);    // so does another object of this program
    EXPECT_EQ(series.lockCount(LockKind::Write), 2);

    series.unlock(LockKind::Write);
    again.unlock(LockKind::Write);
    EXPECT_EQ(peerTry(LockKind::Read), QStringLiteral("refused"));   // one take still held
    EXPECT_FALSE(again.tryUnlock(LockKind::Write));                  // not again's to give back
    EXPECT_THROW(again.unlock(LockKind::Write), DbError);
    series.unlock(LockKind::Write);
    EXPECT_EQ(peerTry(LockKind::Write), QStringLiteral("locked"));

    series.lock(LockKind::Write);
    series.lock(LockKind::Read);
    series.close();   // gives back what it held
    EXPECT_EQ(peerTry(LockKind::Write), QStringLiteral("locked"));
}

TEST_F(LockTableTest, RefusalsAreReportedAsBusy)
{
    LockTable t(dir.path(), QStringLiteral("FirLoc.DB"));
    EXPECT_THROW(t.tryLock(LockKind::Read), DbError);   // not open

    PeerProcess writer(peerArgs(LockKind::Write));
    ASSERT_EQ(writer.reply(), QStringLiteral("locked"));
    t.open();
    try {
        t.lock(LockKind::Read);
        FAIL() << "a read under another program's write lock";
    } catch (const DbError& e) {
        EXPECT_EQ(e.codeNumber(), 10243);
        EXPECT_EQ(e.message(), QStringLiteral("Dáta sú uzamknuté iným užívateľom."));
    }
    t.close();
    writer.release();

    // A program that has the file for sole use (deleting or rebuilding it) keeps openers out.
    PeerProcess owner({QStringLiteral("open"), t.path(), QStringLiteral("exclusive")});
    ASSERT_EQ(owner.reply(), QStringLiteral("locked"));
    try {
        t.open();
        FAIL() << "opened a lock table another program has alone";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableBusy);
    }
    EXPECT_FALSE(t.isOpen());
}

}  // namespace
