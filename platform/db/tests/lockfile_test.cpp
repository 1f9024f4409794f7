#include "db/dberror.h"
#include "db/lockfile.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace db;
using dbtest::PeerProcess;

namespace {

TEST(LockFile, OneObjectPerFileWhateverTheSpelling)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("FakVy.DBF"), QByteArray(40, '\0'));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.file(QStringLiteral("other.dbf"))).constData()), 0);

    const auto a = LockFile::acquire(path);
    EXPECT_EQ(LockFile::acquire(dir.file(QStringLiteral("fakvy.dbf"))), a);   // other letter case
    EXPECT_EQ(LockFile::acquire(dir.file(QStringLiteral("other.dbf"))), a);   // hard link
    EXPECT_FALSE(a->readOnly());
    EXPECT_GE(a->fd(), 0);

    try {
        LockFile::acquire(dir.file(QStringLiteral("missing.dbf")));
        FAIL() << "a missing file must not be created unasked";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableNotFound);
    }
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("missing.dbf"))));
    EXPECT_TRUE(LockFile::acquire(dir.file(QStringLiteral("new.db")), true));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("new.db"))));
}

TEST(LockFile, RecordLocksBetweenOwnersOfOneProcess)
{
    testsupport::TempFolder dir;
    const auto f = LockFile::acquire(dir.write(QStringLiteral("t.dbf"), QByteArray(40, '\0')));
    const int a = 0, b = 0;

    EXPECT_TRUE(f->tryLockRecord(5, &a));
    EXPECT_TRUE(f->tryLockRecord(5, &a));   // idempotent for the same cursor
    EXPECT_FALSE(f->tryLockRecord(5, &b));
    EXPECT_TRUE(f->isRecordLocked(5));
    EXPECT_TRUE(f->tryLockRecord(6, &b));
    EXPECT_TRUE(f->tryLockRecord(7, &a));

    f->unlockRecord(5, &b);                 // not b's: stays locked
    EXPECT_FALSE(f->tryLockRecord(5, &b));
    f->unlockRecord(5, &a);                 // one unlock releases the double lock
    EXPECT_FALSE(f->isRecordLocked(5));
    EXPECT_TRUE(f->tryLockRecord(5, &b));

    f->unlockAllRecords(&b);
    EXPECT_FALSE(f->isRecordLocked(5));
    EXPECT_FALSE(f->isRecordLocked(6));
    EXPECT_TRUE(f->holdsRecord(7, &a));
    EXPECT_THROW(f->tryLockRecord(0, &a), DbError);
}

TEST(LockFile, RecordLocksBetweenProcesses)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("t.dbf"), QByteArray(40, '\0'));
    const auto f = LockFile::acquire(path);
    const int me = 0;
    {
        PeerProcess peer({QStringLiteral("record"), path, QStringLiteral("7")});
        ASSERT_EQ(peer.reply(), QStringLiteral("locked"));
        EXPECT_TRUE(f->isRecordLocked(7));
        EXPECT_FALSE(f->isRecordLocked(8));
        EXPECT_FALSE(f->tryLockRecord(7, &me));
        EXPECT_TRUE(f->tryLockRecord(8, &me));
        EXPECT_EQ(PeerProcess::ask({QStringLiteral("record"), path, QStringLiteral("8")}), QStringLiteral("refused"));
    }
    EXPECT_TRUE(f->tryLockRecord(7, &me));   // the peer ended: its lock went with it
}

TEST(LockFile, RecordSpanIsOneLockOverManyRecords)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("t.dbf"), QByteArray(40, '\0'));
    const auto f = LockFile::acquire(path);
    const int a = 0, b = 0;
    auto peerAsks = [&](int recno) { return PeerProcess::ask({QStringLiteral("record"), path, QString::number(recno)}); };

    ASSERT_TRUE(f->tryLockRecord(12, &a));
    ASSERT_TRUE(f->tryLockRecord(21, &b));
    ASSERT_TRUE(f->tryLockRecord(25, &b));
    EXPECT_FALSE(f->tryLockRecordSpan(20, 30, &a));   // b holds records of it
    ASSERT_TRUE(f->tryLockRecordSpan(10, 20, &a));
    EXPECT_TRUE(f->tryLockRecord(15, &a));
    EXPECT_FALSE(f->tryLockRecord(15, &b));
    EXPECT_TRUE(f->holdsRecord(11, &a));
    EXPECT_TRUE(f->isRecordLocked(11));
    EXPECT_EQ(peerAsks(20), QStringLiteral("refused"));
    EXPECT_EQ(peerAsks(22), QStringLiteral("locked"));

    f->unlockRecord(12, &a);   // a record locked before the span goes with the span
    EXPECT_EQ(peerAsks(12), QStringLiteral("refused"));
    f->unlockRecordSpan(&a);
    EXPECT_FALSE(f->isRecordLocked(15));
    EXPECT_EQ(peerAsks(12), QStringLiteral("locked"));
    EXPECT_EQ(peerAsks(15), QStringLiteral("locked"));
    EXPECT_EQ(peerAsks(21), QStringLiteral("refused"));   // b's lock next to the span stays
    EXPECT_TRUE(f->holdsRecord(21, &b));
}

TEST(LockFile, OpenByteSharedAndExclusive)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("t.dbf"), QByteArray(40, '\0'));
    const auto f = LockFile::acquire(path);
    const int a = 0, b = 0;
    const QStringList peerShared{QStringLiteral("open"), path, QStringLiteral("shared")};
    const QStringList peerExclusive{QStringLiteral("open"), path, QStringLiteral("exclusive")};

    // Within the process: a second owner blocks sole use, sole use blocks a second owner.
    EXPECT_TRUE(f->tryOpenShared(&a));
    EXPECT_TRUE(f->tryOpenShared(&b));
    EXPECT_FALSE(f->tryOpenExclusive(&a));
    EXPECT_EQ(PeerProcess::ask(peerShared), QStringLiteral("locked"));
    EXPECT_EQ(PeerProcess::ask(peerExclusive), QStringLiteral("refused"));
    f->releaseOpen(&b);
    EXPECT_TRUE(f->tryOpenExclusive(&a));     // converts a's own shared open
    EXPECT_FALSE(f->tryOpenShared(&b));
    EXPECT_EQ(PeerProcess::ask(peerShared), QStringLiteral("refused"));
    f->releaseOpen(&a);
    EXPECT_FALSE(f->isOpenedBy(&a));

    // Another process has it open: we may share it, never have it alone.
    PeerProcess peer(peerShared);
    ASSERT_EQ(peer.reply(), QStringLiteral("locked"));
    EXPECT_FALSE(f->tryOpenExclusive(&a));
    EXPECT_TRUE(f->tryOpenShared(&a));
    EXPECT_FALSE(f->tryOpenExclusive(&a));
    peer.release();
    EXPECT_TRUE(f->tryOpenExclusive(&a));
}

TEST(LockFile, HeaderLockWaitsAcrossProcessesAndCounts)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("t.dbf"), QByteArray(40, '\0'));
    const auto f = LockFile::acquire(path);

    f->lockHeader();
    {
        HeaderLock again(*f);   // re-entrant in this thread
    }
    PeerProcess peer({QStringLiteral("header"), path}, 300);
    EXPECT_TRUE(peer.reply().isEmpty()) << "the peer got the header lock while we held it";
    f->unlockHeader();
    EXPECT_TRUE(peer.waitForReply(10000));
    EXPECT_EQ(peer.reply(), QStringLiteral("locked"));
}

}  // namespace
