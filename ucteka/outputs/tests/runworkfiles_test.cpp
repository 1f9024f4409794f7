// The run's work tables: reserved exclusively, held while the run lives, removed at its end,
// and the sweep of leftovers that passes over what a live run holds.

#include "ucteka/outputs/runworkfiles.h"

#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace outputs;
using testsupport::TempFolder;

namespace {

QStringList filesIn(const TempFolder& t)
{
    return QDir(t.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(RunWorkFiles, ReservesAndRemovesItsOwnFiles)
{
    TempFolder t;
    RunWorkFiles run;
    run.reserve(t.path());
    ASSERT_TRUE(run.isReserved());
    EXPECT_TRUE(run.runName().startsWith(QStringLiteral("_T")));
    EXPECT_EQ(run.MenoDbf(), QLatin1Char('"') + run.runName() + QStringLiteral(".dbf\""));
    EXPECT_TRUE(QFileInfo::exists(run.pathOf('T', ".tmp")));
    // The run and the descendant's siblings make their tables.
    for (const auto& [letter, ext] : std::initializer_list<std::pair<char, const char*>>{
             {'T', ".dbf"}, {'D', ".dbf"}, {'D', ".mdx"}, {'H', ".dbf"}})
        t.write(QFileInfo(run.pathOf(QLatin1Char(letter), QString::fromLatin1(ext))).fileName(), "x");
    t.write("FIRNAST.DBF", "firm");
    run.remove();
    EXPECT_EQ(filesIn(t), QStringList{"FIRNAST.DBF"});
}

TEST(RunWorkFiles, SweepPassesOverLiveRunsAndTheHtmlOutput)
{
    TempFolder t;
    t.write("_T1.dbf", "dead run");
    t.write("_D1.mdx", "dead run");
    t.write("_E77.dbf", "dead run");
    t.write("_F1.dbf", "not swept");
    t.write("_Xyz.txt", "not swept");
    t.write("FIRNAST.DBF", "firm");
    RunWorkFiles live;
    live.reserve(t.path());
    const QString liveD = QFileInfo(live.pathOf('D', ".dbf")).fileName();
    t.write(liveD, "live sibling");
    t.write(live.runName() + ".htm", "this run's page");

    int locks = 0, unlocks = 0;
    const int removed = RunWorkFiles::sweep(t.path(), live.runName() + ".htm", [&] { return ++locks > 0; },
                                            [&] { ++unlocks; });
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(unlocks, 1);
    const QStringList left = filesIn(t);
    EXPECT_TRUE(left.contains(liveD));
    EXPECT_TRUE(left.contains(live.runName() + ".tmp"));
    EXPECT_TRUE(left.contains(live.runName() + ".htm"));
    EXPECT_TRUE(left.contains("_F1.dbf"));
    EXPECT_TRUE(left.contains("_Xyz.txt"));
    EXPECT_FALSE(left.contains("_T1.dbf"));

    // Once the run ended, a later sweep takes its leftovers too.
    live.remove();
    RunWorkFiles::sweep(t.path(), {}, {}, {});
    EXPECT_FALSE(filesIn(t).contains(live.runName() + ".htm"));
}

TEST(RunWorkFiles, RefusedFirmLockSkipsTheSweep)
{
    TempFolder t;
    t.write("_T1.dbf", "x");
    bool unlocked = false;
    EXPECT_EQ(RunWorkFiles::sweep(t.path(), {}, [] { return false; }, [&] { unlocked = true; }), 0);
    EXPECT_TRUE(QFileInfo::exists(t.file("_T1.dbf")));
    EXPECT_FALSE(unlocked);
}
