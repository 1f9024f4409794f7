#include "ucteka/core/dateutils.h"
#include "ucteka/core/econverterror.h"
#include "ucteka/core/folderutils.h"
#include "ucteka/core/programpaths.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/table.h"
#include "db/dbffile.h"
#include "db/session.h"
#include "tests/support/fakeoutsideprograms.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace core;

namespace {

class ProgramPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = QDir(dir.path()).canonicalPath() + u'/';
        paths.setProgramFolder(root);
        paths.setSession(&session);
    }

    testsupport::TempFolder dir;
    QString root;
    db::Session session;
    ProgramPaths paths;
};

TEST_F(ProgramPathsTest, ResolvesEveryCode)
{
    paths.setCurrentFirm(3);
    const std::pair<int, const char*> cases[] = {
        {1, "DATA0001/"},          {10000, "DATA10000/"},     {0, "DATA00/"},          {-1, ""},
        {-2, "DATASPOL/"},         {-3, "DATA00/DATAS/"},     {-4, "DATA00/DATAT/"},   {-5, "PRENOS/"},
        {-6, "PRENOS/OBRAZKY/"},   {-7, "DATAZAL/"},          {-8, "TMP/"},            {-9, "DOKLADY/"},
        {-10, "DATA0003/"},        {-11, "DAT_0003/"},        {-12, "DATAZAL/ZAL0003/MAIL/"},
        {-13, "DATA0003/"},        {-14, "Predlohy/"},        {-15, "DATA00/DATAD/"},  {-16, "DATA0003/EET/"},
    };
    for (const auto& [code, folder] : cases)
        EXPECT_EQ(paths.DataFolderPath(code), root + folder) << code;
    EXPECT_EQ(paths.DataFolderPath(-17), "");
    EXPECT_EQ(paths.PicturesFolderPath(-10), root + "DATA0003/OBRAZKY/");
}

TEST_F(ProgramPathsTest, CreatesOnlyTheTransferAndMailFolders)
{
    paths.setCurrentFirm(3);
    paths.DataFolderPath(-10);
    EXPECT_FALSE(QFileInfo::exists(root + "DATA0003"));
    EXPECT_TRUE(QFileInfo(paths.DataFolderPath(-12)).isDir());
    EXPECT_EQ(paths.DataFolderPath(-12), root + "DATAZAL/ZAL0003/MAIL/");   // second call, same text
    EXPECT_TRUE(QFileInfo(paths.DataFolderPath(-5)).isDir());
}

TEST_F(ProgramPathsTest, FindsExistingFoldersWhateverTheirCase)
{
    QDir(root).mkpath("Data0007/eet");
    paths.setCurrentFirm(7);
    EXPECT_EQ(paths.DataFolderPath(7), root + "Data0007/");
    EXPECT_EQ(paths.DataFolderPath(-16), root + "Data0007/eet/");
}

TEST_F(ProgramPathsTest, ReportsAFolderItCannotCreate)
{
    testsupport::ScriptedDialogs dialogs;
    paths.setDialogs(&dialogs);
    QFile(root + "PRENOS").open(QIODevice::WriteOnly);   // a file where the folder belongs
    dialogs.expectMessage(ui::MsgDlgType::Error, "Nepodarilo sa vytvoriť adresár", ui::ModalResult::OK);
    EXPECT_EQ(paths.DataFolderPath(-5), root + "PRENOS/");
}

TEST_F(ProgramPathsTest, PrivateFolderCodeFollowsTheSession)
{
    paths.setCurrentFirm(2);
    const QString priv = root + "TMP/PRIV0000/";
    QDir().mkpath(priv);
    ASSERT_TRUE(session.setPrivateDir(priv));
    EXPECT_EQ(paths.DataFolderPath(-13), priv);
    session.setPrivateDir({});
    QDir(priv).removeRecursively();
    EXPECT_EQ(paths.DataFolderPath(-13), root + "DATA0002/");
}

TEST_F(ProgramPathsTest, UserIniFile)
{
    paths.InitUserIniPath(root + "config");
    EXPECT_EQ(paths.UserIniFileName(), root + "config/Zelk/Ucteka/UCTEKA_U.INI");
    EXPECT_TRUE(QFileInfo(root + "config/Zelk/Ucteka").isDir());
    paths.InitUserIniPath("");
    EXPECT_EQ(paths.UserDataFolder(), root + "DATA00/");
    EXPECT_EQ(paths.UserIniFileName(), root + "DATA00/UCTEKA_U.INI");
}

TEST_F(ProgramPathsTest, MakePrivateFolderTakesTheFirstFreeOne)
{
    paths.setCurrentFirm(5);
    paths.setCurrentUserId(2);
    QDir(root).mkpath("TMP/PRIV0000");
    QDir(root).mkpath("TMP/priv0001");
    const QString made = MakePrivateFolder(paths, true);
    EXPECT_EQ(made, root + "TMP/PRIV0002/");
    QFile note(root + "TMP/PRIV0002.txt");
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(note.readAll());
    EXPECT_TRUE(text.contains("<FIRMA>  5")) << text.toStdString();
    EXPECT_TRUE(text.contains("<ID_UZIV>   2")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("<PC>   "));
}

TEST_F(ProgramPathsTest, PrivateFolderInUseWhileASessionHoldsIt)
{
    const QString priv = root + "TMP/PRIV0000/";
    QDir().mkpath(priv);
    EXPECT_FALSE(PrivateFolderInUse(priv));
    ASSERT_TRUE(session.setPrivateDir(priv));
    EXPECT_TRUE(PrivateFolderInUse(priv));
    session.setPrivateDir({});
    EXPECT_FALSE(PrivateFolderInUse(priv));
}

TEST_F(ProgramPathsTest, FolderChecks)
{
    testsupport::ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckFolderWritable(root, true, dialogs));
    EXPECT_TRUE(QDir(root).entryList({"*.TMP"}, QDir::Files).isEmpty());   // the probe is gone
    dialogs.expectExactMessage(ui::MsgDlgType::Error, "Adresár \"" + root + "nie\" je neplatný.", ui::ModalResult::OK);
    EXPECT_FALSE(CheckFolderWritable(root + "nie", true, dialogs));
    EXPECT_FALSE(CheckFolderExists(root + "nie", false, dialogs));

    dialogs.expectExactMessage(ui::MsgDlgType::Error, "Neplatný DOS-ový názov cesty (obsahuje medzeru).",
                               ui::ModalResult::OK);
    EXPECT_FALSE(IsDosPath("/data/moja firma", dialogs));
    EXPECT_TRUE(IsDosPath("/data/firma", dialogs));

    testsupport::FakeOutsidePrograms programs;
    OpenFolderOrFail(root + "a b", dialogs);
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].program, "xdg-open");
    EXPECT_EQ(programs.started()[0].arguments, QStringList{root + "a b"});   // one argument, blanks and all
    programs.fail("xdg-open", sys::OutsideProgram::NoHandler);
    dialogs.expectExactMessage(ui::MsgDlgType::Error, "Nepodarilo sa otvoriť priečinok aplikácie !",
                               ui::ModalResult::OK);
    OpenFolderOrFail(root, dialogs);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ProgramPathsTest, FileNamesAndDeletingByMask)
{
    EXPECT_EQ(ReplaceBadFileChars("a/b.c", u'_'), "a_b_c");
    EXPECT_EQ(ReplaceBadFileChars("a/b.c", u'*'), "abc");
    EXPECT_EQ(ReplaceBadFileChars(QString("x\ty%z"), u'-'), "x-y-z");

    for (const char* name : {"a.tmp", "B.TMP", "c.dbf"})
        QFile(root + name).open(QIODevice::WriteOnly);
    QDir(root).mkdir("d.tmp");
    DeleteFilesByMask(root, "*.tmp");
    EXPECT_FALSE(QFileInfo::exists(root + "a.tmp"));
    EXPECT_FALSE(QFileInfo::exists(root + "B.TMP"));
    EXPECT_TRUE(QFileInfo::exists(root + "c.dbf"));
    EXPECT_TRUE(QFileInfo(root + "d.tmp").isDir());   // folders are left alone

    paths.setCurrentFirm(4);
    QDir(root).mkpath("DATA0004");
    const QString name = TempTableName(paths, "PRIKAZ");
    EXPECT_TRUE(name.startsWith("PRI"));
    EXPECT_TRUE(name.endsWith(".dbf"));
    EXPECT_FALSE(IsFileLocked(root + "DATA0004/nothing.dbf"));
}

TEST_F(ProgramPathsTest, TableFieldsAndDataVersion)
{
    paths.setCurrentFirm(1);
    QDir(root).mkpath("DATA0001");
    const QString firm = root + "DATA0001/";
    EXPECT_THROW(ReadDataVersion(paths, -1), db::DbError);   // no VER.DBF

    db::DbfFile::create(firm + "VER.DBF", {{"VERZIA", 'C', 20, 0}}, db::CodePage::Cp852);
    DataVersion empty = ReadDataVersion(paths, -1);
    EXPECT_EQ(empty.build, 0);
    EXPECT_EQ(empty.version, "");
    EXPECT_THROW(WriteTableField(paths, 1, "ver.dbf", "VERZIA", "1.44(1150)"), db::DbError);   // no record

    {
        db::Database database;
        database.setFolder(firm);
        db::Table ver(&database, "VER");
        ver.open();
        ver.appendRecord({db::Value(QString())});
    }
    WriteTableField(paths, 1, "ver.dbf", "VERZIA", "1.44(1150)");
    EXPECT_EQ(ReadTableField(paths, 1, "Ver.DBF", "VERZIA"), "1.44(1150)");
    const DataVersion v = ReadDataVersion(paths, 1);
    EXPECT_EQ(v.build, 1150);
    EXPECT_EQ(v.version, "1.44");
    EXPECT_EQ(v.stored, "1.44(1150)");

    WriteTableField(paths, 1, "ver.dbf", "VERZIA", "poškodené");
    EXPECT_THROW(ReadDataVersion(paths, 1), EConvertError);
    EXPECT_EQ(ReadTableField(paths, 1, "missing.dbf", "VERZIA"), "");
    EXPECT_THROW(ReadTableField(paths, 1, "ver.dbf", "NIE"), db::DbError);
}

}  // namespace
