#include "../shellfixture.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/shell/mainclosing.h"
#include "ucteka/shell/mainwindowtools.h"

#include "db/memdataset.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

using shell::MainClosing;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class MainClosingTest : public shelltest::ShellFixture {
protected:
    MainClosing closing(int stav, TTypAgendy active)
    {
        MainClosing::Hooks h;
        h.stavOkien = [this, stav] { return stavNow >= 0 ? stavNow : stav; };
        h.aktivnyForm = [active] { return active; };
        h.closeAgenda = [this] {
            ++agendaClosed;
            stavNow = 0;
        };
        h.maximised = [] { return false; };
        h.geometry = [] { return QRect(11, 22, 900, 700); };
        h.backupAtExit = [this] {
            ++backups;
            return backupOk;
        };
        return MainClosing(dm(), ctx().firms, dialogs, h);
    }
    QString crashMarker() { return dm().paths().DataFolderPath(1) + QStringLiteral("zelkcr.in"); }
    void setFirPrPr(const char* field, bool on)
    {
        dm().FirPrPr.edit();
        dm().FirPrPr[QString::fromLatin1(field)].setAsBoolean(on);
        dm().FirPrPr.post();
    }
    void setFirNast(const char* field, bool on)
    {
        dm().FirNast.edit();
        dm().FirNast[QString::fromLatin1(field)].setAsBoolean(on);
        dm().FirNast.post();
    }

    int stavNow = -1;
    int agendaClosed = 0;
    int backups = 0;
    bool backupOk = true;
};

}  // namespace

TEST_F(MainClosingTest, AnOpenEditorRefusesTheClose)
{
    dialogs.expectMessage(MsgDlgType::Information, QString::fromUtf8("Pred ukončením programu je nutné zatvoriť agendy !"),
                          ModalResult::OK);
    EXPECT_FALSE(closing(2, agFVed).FormCloseQuery());
    EXPECT_TRUE(dm().FirNast.active());
}

TEST_F(MainClosingTest, NoToTheQuestionKeepsTheProgramButTheAgendaIsRemembered)
{
    setFirPrPr("QEXIT", true);
    dialogs.expectMessage(MsgDlgType::Confirmation, QString::fromUtf8("Ukončiť program?"), ModalResult::No);
    EXPECT_FALSE(closing(1, agAD).FormCloseQuery());
    EXPECT_EQ(agendaClosed, 1);
    EXPECT_EQ(dm().NastUziv["AGENDALAST"].asInteger(), agAD);
    EXPECT_TRUE(QFileInfo::exists(crashMarker()));
}

TEST_F(MainClosingTest, ACleanCloseStoresThePlacementAndRemovesTheMarker)
{
    auto c = closing(0, agNO);
    EXPECT_TRUE(c.FormCloseQuery());
    EXPECT_FALSE(QFileInfo::exists(crashMarker()));
    EXPECT_FALSE(dm().FirNast.active());
    db::Table& firmy = ctx().firms->Firmy;
    ASSERT_TRUE(ctx().firms->locateFirm(1));
    EXPECT_EQ(firmy["LEFT"].asFloat(), 11);
    EXPECT_EQ(firmy["WIDTH"].asFloat(), 900);
}

// Every post forces its table to disk; an end that changes nothing writes nothing, so the
// program does not wait on the disk before it ends.
TEST_F(MainClosingTest, AnUnchangedPlacementIsNotWrittenAgain)
{
    std::map<QString, int> posts;
    for (db::Table* t : {&dm().FirPrPr, &ctx().firms->Firmy, &dm().NastUziv}) {
        auto previous = t->events.afterPost;
        t->events.afterPost = [&posts, t, previous](db::Dataset& ds) {
            ++posts[t->tableName()];
            if (previous)
                previous(ds);
        };
    }
    const auto place = [](db::Table& t, int left) {
        t.edit();
        t["LEFT"].setAsFloat(left);
        t["TOP"].setAsFloat(22);
        t["WIDTH"].setAsFloat(900);
        t["HEIGHT"].setAsFloat(700);
        t.post();
    };
    ASSERT_TRUE(ctx().firms->locateFirm(1));
    place(dm().FirPrPr, 11);   // where the window stands
    place(ctx().firms->Firmy, 5);   // elsewhere
    dm().NastUziv.edit();
    dm().NastUziv["AGENDALAST"].clear();
    dm().NastUziv.post();
    posts.clear();

    EXPECT_TRUE(closing(0, agNO).FormCloseQuery());
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[ctx().firms->Firmy.tableName()], 1);
    ASSERT_TRUE(ctx().firms->locateFirm(1));
    EXPECT_EQ(ctx().firms->Firmy["LEFT"].asFloat(), 11);
}

TEST_F(MainClosingTest, ABackupAtExitThatFailsRefusesTheClose)
{
    setFirNast("AUTOZALEND", true);
    backupOk = false;
    EXPECT_FALSE(closing(0, agNO).FormCloseQuery());
    EXPECT_EQ(backups, 1);
    backupOk = true;
    EXPECT_TRUE(closing(0, agNO).FormCloseQuery());

    // Ending through the firm window skips the question, placement and backup.
}

TEST_F(MainClosingTest, EndingThroughTheFirmWindowSkipsQuestionAndBackup)
{
    setFirPrPr("QEXIT", true);
    setFirNast("AUTOZALEND", true);
    auto c = closing(0, agNO);
    c.ending = true;
    EXPECT_TRUE(c.FormCloseQuery());
    EXPECT_EQ(backups, 0);
    EXPECT_FALSE(QFileInfo::exists(crashMarker()));
}

TEST(BackupPruningTest, KeepsTheNewestSevenDays)
{
    testsupport::TempFolder tmp;
    const QDir dir(tmp.path());
    const QDate today(2026, 12, 17);
    for (int i = 1; i <= 9; ++i) {
        const QString day = QStringLiteral("202612%1").arg(i, 2, 10, QLatin1Char('0'));
        dir.mkpath(day);
        QFile(dir.filePath(day + "/10_20_30.vur")).open(QIODevice::WriteOnly);
    }
    dir.mkpath("20261217");   // today's folder does not count
    QFile(dir.filePath("20261201/note.txt")).open(QIODevice::WriteOnly);   // other content survives
    MainClosing::PruneBackups(tmp.path(), today);
    EXPECT_TRUE(dir.exists("20261201"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("20261201/10_20_30.vur")));
    EXPECT_FALSE(dir.exists("20261202"));
    EXPECT_TRUE(dir.exists("20261203"));
    EXPECT_TRUE(dir.exists("20261217"));

    // Seven left: nothing more goes.
    MainClosing::PruneBackups(tmp.path(), today);
    EXPECT_TRUE(dir.exists("20261203"));
    EXPECT_EQ(MainClosing::backupFolderName(7), "ZAL0007");
}

TEST(VatChoicesTest, ValidRowsGiveTheirLinesInTemplateOrder)
{
    db::MemDataset t;
    t.fieldDefs().add("TYPSADZBY", db::FieldType::String, 2);
    t.fieldDefs().add("PLATNOSTOD", db::FieldType::Date);
    t.fieldDefs().add("PLATNOSTDO", db::FieldType::Date);
    t.fieldDefs().add("SADZBADPH", db::FieldType::Float);
    t.createDataSet();
    const QDate today(2026, 12, 17);
    auto row = [&](const char* type, double rate, QDate to) {
        t.append();
        t["TYPSADZBY"].setAsString(type);
        t["PLATNOSTOD"].setAsDate(QDate(2025, 1, 1));
        t["PLATNOSTDO"].setAsDate(to);
        t["SADZBADPH"].setAsFloat(rate);
        t.post();
    };
    row("O", 0, QDate(2099, 1, 1));
    row("M", 0, QDate(2099, 1, 1));
    row("Z", 23, QDate(2099, 1, 1));
    row("N", 19, QDate(2099, 1, 1));
    row("X", 20, today.addDays(-1));   // expired yesterday
    QStringList rates;
    const auto choices = shell::MainWindowTools::vatChoices(t, today, &rates);
    ASSERT_EQ(choices.size(), 6);
    EXPECT_EQ(choices[0].text, QString::fromUtf8("oslobodené"));
    EXPECT_EQ(choices[1].text, QString::fromUtf8("mimo DPH"));
    EXPECT_EQ(choices[2].text, QString::fromUtf8("23% zo základu"));
    EXPECT_EQ(choices[3].text, QString::fromUtf8("23% zo základu + DPH"));
    EXPECT_TRUE(choices[3].CiastSDPH);
    EXPECT_EQ(choices[5].Poradie, 6);
    EXPECT_EQ(rates.size(), 4);
}
