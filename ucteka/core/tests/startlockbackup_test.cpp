#include "ucteka/core/autobackup.h"
#include "ucteka/core/eoserror.h"
#include "ucteka/core/firststartlock.h"
#include "ucteka/core/ibackuprunner.h"
#include "ucteka/core/iupgrademanager.h"
#include "ucteka/core/outsideprograms.h"
#include "ucteka/core/processes.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/core/windowtitles.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/lockfile.h"
#include "db/locktable.h"
#include "db/table.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Holds a byte-range lock on its own open file description, as another program would.
class ForeignLock {
public:
    ForeignLock(const QString& path, qint64 offset)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        fl.l_len = 1;
        locked_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
    }
    ~ForeignLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

class CountingRunner : public IBackupRunner {
public:
    bool RunBackup(int kind) override
    {
        kinds.push_back(kind);
        return succeed;
    }
    std::vector<int> kinds;
    bool succeed = true;
};

TEST(FirstStartLock, RefusesOnlyWhileAnotherProgramUpgrades)
{
    testsupport::TempFolder dir;
    ProgramPaths paths(dir.path());
    testsupport::ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckFirstStartLock(paths, dialogs));   // no file

    const QString file = dir.file("zamok.tmp");
    {
        ForeignLock other(file, db::LockFile::TableLockOffset);
        ASSERT_TRUE(other.locked());
        dialogs.expectExactMessage(ui::MsgDlgType::Information,
                                   "Prebieha prvé spustenie novej verzie programu ďalším uživateľom.\n\r"
                                   "Počkajte pokiaľ neprebehne prechod na novú verziu a spustite program znovu.\n\r"
                                   "V prípade problémov kontaktujte dodávateľa.",
                                   ui::ModalResult::OK);
        EXPECT_FALSE(CheckFirstStartLock(paths, dialogs));
        FirstStartLock mine(paths.programFolder());
        EXPECT_FALSE(mine.acquire());
    }
    // Left behind by a program that died: no longer blocks the start.
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(CheckFirstStartLock(paths, dialogs));

    FirstStartLock upgrade(paths.programFolder());
    ASSERT_TRUE(upgrade.acquire());
    upgrade.release();
    EXPECT_FALSE(QFileInfo::exists(file));
}

class AutoBackupTest : public ::testing::Test {
protected:
    AutoBackupContext context(bool on)
    {
        return AutoBackupContext{on, dir.path(), &dialogs, &runner};
    }
    testsupport::TempFolder dir;
    testsupport::ScriptedDialogs dialogs;
    CountingRunner runner;
};

TEST_F(AutoBackupTest, OffLeavesTheLockTableAlone)
{
    EXPECT_TRUE(AutoBackupBeforeChange(context(false)));
    EXPECT_TRUE(runner.kinds.empty());
    EXPECT_FALSE(QFileInfo::exists(dir.file("FirLoc.DB")));
}

TEST_F(AutoBackupTest, BacksUpAloneAndReleasesTheFirm)
{
    db::LockTable ownRead(dir.path(), "FirLoc.DB");   // this program has the firm open
    ownRead.open();
    ASSERT_TRUE(ownRead.tryLock(db::LockKind::Read));
    EXPECT_TRUE(AutoBackupBeforeChange(context(true)));
    EXPECT_EQ(runner.kinds, std::vector<int>{1});
    EXPECT_EQ(ownRead.lockCount(db::LockKind::Write), 0);
    EXPECT_EQ(db::LockFile::acquire(ownRead.path())->tableLockCount(db::LockKind::Write), 0);

    runner.succeed = false;
    EXPECT_THROW(AutoBackupBeforeChange(context(true)), db::Abort);
    EXPECT_EQ(db::LockFile::acquire(ownRead.path())->tableLockCount(db::LockKind::Write), 0);
}

TEST_F(AutoBackupTest, FirmLockedByAnotherUser)
{
    ForeignLock other(dir.file("FirLoc.DB"), db::LockFile::TableLockOffset);
    ASSERT_TRUE(other.locked());
    const QString question = "Dáta sú uzamknuté iným užívateľom.\n\r\n\rPokračovať BEZ vytvorenia zálohy dát ?";
    dialogs.expectExactMessage(ui::MsgDlgType::Confirmation, question, ui::ModalResult::No);
    EXPECT_FALSE(AutoBackupBeforeChange(context(true)));
    dialogs.expectExactMessage(ui::MsgDlgType::Confirmation, question, ui::ModalResult::Yes);
    EXPECT_TRUE(AutoBackupBeforeChange(context(true)));
    EXPECT_TRUE(RunAutoBackup(0, context(true)));   // without asking
    EXPECT_TRUE(runner.kinds.empty());
}

TEST_F(AutoBackupTest, BackupAgeReminder)
{
    db::DbfFile::create(dir.file("NASTPRG.DBF"),
                        {{"TESTZALOHY", 'L', 1, 0}, {"DATZALOHY", 'D', 8, 0}, {"DNIODZAL", 'N', 4, 0}},
                        db::CodePage::Cp852);
    db::Database database;
    database.setFolder(dir.path());
    db::Table nastPrg(&database, "NastPrg");
    nastPrg.open();
    nastPrg.appendRecord({db::Value(true), db::Value(QDate(2024, 3, 1)), db::Value(7)});

    const QDate today(2024, 3, 11);
    CheckBackupAge(&nastPrg, true, today, dialogs);     // developer mode: nothing
    CheckBackupAge(nullptr, false, today, dialogs);
    dialogs.expectExactMessage(ui::MsgDlgType::Warning,
                               "Od vykonania poslednej zálohy dát uplynulo už 10 dní !\r\nJe vhodné urobiť zálohu dát !",
                               ui::ModalResult::OK);
    CheckBackupAge(&nastPrg, false, today, dialogs);
    CheckBackupAge(&nastPrg, false, QDate(2024, 3, 8), dialogs);   // within the allowed days

    nastPrg.edit();
    nastPrg.fieldByName("DATZALOHY").setAsDate(QDate(1990, 1, 1));
    nastPrg.post();
    dialogs.expectExactMessage(ui::MsgDlgType::Warning,
                               "Nie je možné určiť počet dní od vykonania poslednej zálohy dát !\r\n"
                               "Je VHODNÉ urobiť zálohu dát !",
                               ui::ModalResult::OK);
    CheckBackupAge(&nastPrg, false, today, dialogs);

    nastPrg.close();
    ProgramPaths paths(dir.path());
    QDir(dir.path()).mkdir("DATA0001");
    QFile::rename(dir.file("NASTPRG.DBF"), dir.file("DATA0001/NASTPRG.DBF"));
    SetBackupDateToday(paths, 1, today);
    db::Database firm;
    firm.setFolder(dir.file("DATA0001"));
    db::Table check(&firm, "NastPrg");
    check.open();
    EXPECT_EQ(check.fieldByName("DATZALOHY").asDate(), today);
}

TEST(Processes, RunsWithoutAShellAndReportsFailures)
{
    testsupport::TempFolder dir;
    EXPECT_EQ(RunProcessAndWait("/bin/sh", {"-c", "exit 3"}, {}), 3);
    // An argument is one argument, whatever it holds.
    RunAndWait("/usr/bin/touch", {dir.file("a; rm -rf x")});
    EXPECT_TRUE(QFileInfo::exists(dir.file("a; rm -rf x")));
    EXPECT_EQ(RunProcessAndWait("/bin/sh", {"-c", "pwd > out.txt"}, dir.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.file("out.txt")));
    EXPECT_THROW(RunAndWait(dir.file("no-such-program"), {}), EOSError);
}

TEST(WindowTitles, TitleAndCaption)
{
    struct Case {
        ModuleSwitches modules;
        const char* title;
    };
    const Case cases[] = {
        {{true, true, false, true, true, true}, "Zelk Jednoduché účtovníctvo + sklad"},
        {{true, false, true, false, false, false}, "Zelk Podvojné účtovníctvo"},
        {{false, false, false, true, true, false}, "Zelk Fakturácia + sklad"},
        {{false, false, false, false, true, true}, "Zelk Sklad"},
        {{false, false, false, false, false, true}, "Zelk Evidencia majetku"},
        {{}, "Zelk Kniha jázd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.modules), QString::fromUtf8(c.title));
    EXPECT_EQ(MainCaption("Zelk Sklad", 3, "Firma s.r.o.", QDate(2024, 3, 5), QDate(2024, 1, 1), QDate(2024, 12, 31)),
              "Zelk Sklad~3-Firma s.r.o.~Účt.dátum: 05.03.2024~Účt.obdobie: 01.01.2024-31.12.2024");
}

TEST(OutsidePrograms, LookUpsAndUpdateHandOff)
{
    EXPECT_TRUE(IsAcrobatRegistered([](const QString& mime) { return mime == "application/pdf" ? "okular.desktop" : ""; }));
    EXPECT_FALSE(IsExcelInstalled([](const QString&) { return QString(); }));
    EXPECT_EQ(AcrobatReaderVersion({"9.0", "11.0", "DC"}), "11");
    EXPECT_EQ(AcrobatReaderVersion({}), "0");

    struct Manager : IUpgradeManager {
        QStringList calls;
        void setLanguage(const QString& l) override { calls << "lang " + l; }
        void setProductName(const QString&) override {}
        void setVersion(int a, int b, int c) override { calls << QString("ver %1.%2.%3").arg(a).arg(b).arg(c); }
        void setEnabledUpgradeModes(int m) override { calls << QString("modes %1").arg(m); }
        void StartUpgradeWizard() override { calls << "wizard"; }
        void StartSilentCheck() override { calls << "silent"; }
    } manager;
    StartUpdateCheck(manager, true, true, {1, 44, 1150});
    EXPECT_EQ(manager.calls, QStringList({"lang CZ", "ver 1.44.1150", "modes 3", "silent"}));
}

}  // namespace
