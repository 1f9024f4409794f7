// Tags kept between processes and the change log: whatever a process finds (a tag file of an
// older stamp, a damaged one, a log that wrapped, files left by writers killed mid-way, two
// processes writing the tag file at once), the tags it ends with order the records as a
// full rebuild does, and a look-up finds the same record.
#include "db/changelog.h"
#include "db/dbffile.h"
#include "db/memindex.h"
#include "db/tagcache.h"
#include "peer/peerprocess.h"
#include "peer/tagfixture.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>

using namespace db;
using dbtest::PeerProcess;
using Refresh = DbfFile::Refresh;

namespace {

std::vector<quint32> orderOf(const MemIndex& idx)
{
    std::vector<quint32> out;
    for (quint32 i = 0; i < idx.size(); ++i)
        out.push_back(idx.at(i));
    return out;
}

class TagCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("DENNIK.DBF");
        DbfFile::create(path, dbtest::fixtureLayout(), CodePage::Cp852);
        auto f = DbfFile::open(path);
        dbtest::FixtureRng rng(7);
        for (int i = 0; i < 3000; ++i)
            f->appendRecord(dbtest::fixtureRecord(*f, rng).data());
    }
    void TearDown() override
    {
        TagCache::waitForWrites();
        DbfFile::forget(path);
    }

    // The table as a process that opens it now sees it.
    std::shared_ptr<DbfFile> fresh()
    {
        TagCache::waitForWrites();
        DbfFile::forget(path);
        auto f = DbfFile::open(path);
        dbtest::declareFixtureTags(*f);
        return f;
    }

    // Every tag brought up to date; returns how the last one was.
    Refresh refreshAll(DbfFile& f)
    {
        f.sync();
        Refresh how = Refresh::None;
        for (const auto& tag : dbtest::fixtureTags()) {
            f.index(tag.first);
            how = f.lastRefresh();
        }
        return how;
    }

    QString peer(const QStringList& args)
    {
        return PeerProcess::ask(QStringList{QStringLiteral("tags"), path} + args);
    }

    // Each tag against one built from the records now: the same order, and a look-up of
    // every 97th key lands on the same record.
    void expectAsRebuilt(DbfFile& f, const char* where)
    {
        f.sync();
        for (const auto& [name, expression] : dbtest::fixtureTags()) {
            const MemIndex& got = f.index(name);
            const IndexDef& d = *f.indexDef(name);
            MemIndex want(d, KeyEncoder(f, d.parts, !d.unique));
            want.build(f);
            ASSERT_EQ(orderOf(got), orderOf(want)) << where << ", tag " << name.toStdString();
            for (quint32 o = 0; o < want.size(); o += 97) {
                const std::string key(want.keyOf(want.at(o)));
                const std::string prefix = key.substr(0, key.size() / 2);
                EXPECT_EQ(got.at(got.lowerBound(key)), want.at(want.lowerBound(key))) << where;
                EXPECT_EQ(got.at(got.lowerBound(prefix)), want.at(want.lowerBound(prefix))) << where;
            }
        }
    }

    testsupport::TempFolder dir;
    QString path;
};

TEST_F(TagCacheTest, ANewProcessTakesTheKeptTagsAndFollowsOtherWriters)
{
    EXPECT_EQ(refreshAll(*fresh()), Refresh::Built);
    TagCache::waitForWrites();
    EXPECT_TRUE(QFile::exists(dir.file("DENNIK.TGC")));
    auto older = fresh();
    EXPECT_EQ(refreshAll(*older), Refresh::FromCache);
    expectAsRebuilt(*older, "taken from the tag file");

    // Another process writes: the open tags read again only what it wrote, a new process
    // takes the tag file of the older stamp and does the same.
    ASSERT_EQ(peer({"write", "80", "1"}), "done");
    EXPECT_EQ(refreshAll(*older), Refresh::FollowedLog);
    expectAsRebuilt(*older, "after foreign writes");
    auto newer = fresh();
    EXPECT_EQ(refreshAll(*newer), Refresh::FromCache);
    expectAsRebuilt(*newer, "tag file of an older stamp");

    // A rolled-back transaction writes its records back: the log lists them again.
    ASSERT_EQ(peer({"rollback", "30", "2"}), "done");
    EXPECT_EQ(refreshAll(*older), Refresh::FollowedLog);
    expectAsRebuilt(*older, "after a rollback");

    // Our own writes keep the tags current and are logged for the others.
    dbtest::FixtureRng rng(3);
    for (int i = 0; i < 20; ++i)
        dbtest::fixtureWrite(*newer, rng);
    expectAsRebuilt(*newer, "after our writes");
    EXPECT_EQ(refreshAll(*older), Refresh::FollowedLog);
    expectAsRebuilt(*older, "after the other cursor's writes");
}

TEST_F(TagCacheTest, ADamagedOrForeignTagFileIsRebuilt)
{
    refreshAll(*fresh());
    TagCache::waitForWrites();
    const QString cache = dir.file("DENNIK.TGC");
    const QByteArray good = dir.read("DENNIK.TGC");
    ASSERT_GT(good.size(), 10000);

    struct Case {
        const char* what;
        std::function<QByteArray()> bytes;
        bool usable;   // some damage may fall on padding no checksum covers
    };
    dbtest::FixtureRng rng(11);
    std::vector<Case> cases{
        {"empty", [] { return QByteArray(); }, false},
        {"header only", [&] { return good.left(64); }, false},
        {"cut in the directory", [&] { return good.left(100); }, false},
        {"cut in half", [&] { return good.left(good.size() / 2); }, false},
        {"last byte missing", [&] { return good.left(good.size() - 1); }, false},
        {"another version", [&] { QByteArray b = good; b[8] = char(b[8] + 1); return b; }, false},
        {"a longer file", [&] { return good + QByteArray(8, 'x'); }, false},
    };
    for (int i = 0; i < 12; ++i) {
        const int at = int(rng.below(quint32(good.size())));
        cases.push_back({"a byte changed", [&good, at] { QByteArray b = good; b[at] = char(b[at] ^ 0x5A); return b; }, true});
    }
    for (const Case& c : cases) {
        TagCache::waitForWrites();   // the tags the last case built are kept first
        QFile::remove(cache);
        dir.write("DENNIK.TGC", c.bytes());
        auto f = fresh();
        const Refresh how = refreshAll(*f);
        if (!c.usable) {
            EXPECT_EQ(how, Refresh::Built) << c.what;
        }
        expectAsRebuilt(*f, c.what);
    }

    // A tag declared with another expression under the same name is not the kept one.
    TagCache::waitForWrites();
    dir.write("DENNIK.TGC", good);
    DbfFile::forget(path);
    auto f = DbfFile::open(path);
    IndexDef other;
    other.name = QStringLiteral("KOD");
    other.expression = QStringLiteral("UPPER(NAZOV)+KOD");
    other.parts = parseKeyExpression(other.expression, f->fieldDefs());
    f->declareIndex(other);
    MemIndex& idx = f->index(QStringLiteral("KOD"));
    EXPECT_EQ(f->lastRefresh(), Refresh::Built);
    MemIndex want(other, KeyEncoder(*f, other.parts));
    want.build(*f);
    EXPECT_EQ(orderOf(idx), orderOf(want));
}

TEST_F(TagCacheTest, ALogThatNoLongerReachesBackMeansARebuild)
{
    // A ring of 16 entries, which a log file of that size keeps.
    ChangeLog::discard(path);
    dir.write("DENNIK.TGL", QByteArray(int(ChangeLog::HeaderSize) + 16 * 8, '\0'));
    ASSERT_EQ(peer({"write", "1", "1"}), "done");
    auto older = fresh();
    EXPECT_EQ(refreshAll(*older), Refresh::Built);

    ASSERT_EQ(peer({"write", "10", "2"}), "done");
    EXPECT_EQ(refreshAll(*older), Refresh::FollowedLog);
    expectAsRebuilt(*older, "within the ring");
    {
        auto f = fresh();
        EXPECT_EQ(refreshAll(*f), Refresh::FromCache);
        expectAsRebuilt(*f, "tag file within the ring");
    }
    ASSERT_EQ(peer({"write", "40", "3"}), "done");   // wraps past both
    EXPECT_EQ(refreshAll(*older), Refresh::Built);
    expectAsRebuilt(*older, "past the ring");

    // A log removed (or written to by a program that does not log) is no log.
    ChangeLog::discard(path);
    ASSERT_EQ(peer({"write", "3", "4"}), "done");
    EXPECT_EQ(refreshAll(*older), Refresh::Built);
    expectAsRebuilt(*older, "log removed");
}

TEST_F(TagCacheTest, WritersKilledMidWayLeaveTagsThatMatchARebuild)
{
    auto older = fresh();
    refreshAll(*older);
    dbtest::FixtureRng rng(5);
    for (int round = 0; round < 6; ++round) {
        PeerProcess writer({QStringLiteral("tags"), path, QStringLiteral("writeloop"), QStringLiteral("0"),
                            QString::number(100 + round)});
        ASSERT_EQ(writer.reply(), "started");
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng.below(40)));
        writer.kill();
        // A record written just before the kill shows with the next stamp, which the next
        // writer publishes.
        ASSERT_EQ(peer({"write", "1", QString::number(200 + round)}), "done");
        expectAsRebuilt(*older, "open tags after a killed writer");
        auto f = fresh();
        expectAsRebuilt(*f, "tag file after a killed writer");
    }
}

TEST_F(TagCacheTest, TwoProcessesWritingTheTagFileAtOnceAndKilledLeaveItSound)
{
    refreshAll(*fresh());
    dbtest::FixtureRng rng(9);
    for (int round = 0; round < 3; ++round) {
        const QStringList loop{QStringLiteral("tags"), path, QStringLiteral("buildloop")};
        PeerProcess a(loop), b(loop);
        PeerProcess writer({QStringLiteral("tags"), path, QStringLiteral("writeloop"), QStringLiteral("0"),
                            QString::number(round)});
        ASSERT_EQ(a.reply(), "started");
        ASSERT_EQ(b.reply(), "started");
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + rng.below(200)));
        writer.kill();
        a.kill();
        b.kill();
        ASSERT_EQ(peer({"write", "1", QString::number(50 + round)}), "done");
        auto f = fresh();
        refreshAll(*f);
        expectAsRebuilt(*f, "after two tag file writers");
    }
    // The next writer of the tag file removes what the killed ones left.
    TagCache::discard(path);
    refreshAll(*fresh());
    TagCache::waitForWrites();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
}

TEST_F(TagCacheTest, AReadOnlyFolderWorksWithoutKeepingTags)
{
    fresh();
    ChangeLog::discard(path);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFile(dir.file("probe")).open(QIODevice::WriteOnly)) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "the folder stays writable (run as root)";
    }
    auto f = fresh();
    EXPECT_EQ(refreshAll(*f), Refresh::Built);
    TagCache::waitForWrites();
    expectAsRebuilt(*f, "read-only folder");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFile::exists(dir.file("DENNIK.TGC")));
}

}  // namespace
