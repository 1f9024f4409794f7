// The dBase directory and item files: copies, renames, deletes, the items table by form,
// missing tables, and the record lock that keeps a document to one user.
#include "daxel/core/storage/dbfdataconnection.h"
#include "daxel/core/storage/dbfdirectory.h"
#include "daxel/core/storage/dbffile.h"
#include "daxel/core/storage/dbfilenotfound.h"
#include "daxel/core/storage/dbfstore.h"
#include "storagefixture.h"
#include "tests/support/scripteddialogs.h"

#include "platform/db/database.h"
#include "platform/db/dbffile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace daxel;

namespace {

const QString kLockWarning = QStringLiteral("Záznam sa nepodarilo zamknúť.\nPravdepodobne je už používaný.");

class DbfStorageTest : public daxeltest::StorageTest {
protected:
    int saveNew(const QString& code, const QString& name, const QString& value = QStringLiteral("v"))
    {
        return StorageTest::saveNew(code, name, {{QStringLiteral("r01"), QStringLiteral("Text"), value}});
    }

    int rowsOf(const QString& table, int fileId) { return int(storedValues(table, fileId).size()); }

    std::vector<TDirRec> list(const QStringList& codes)
    {
        auto directory = connection.CreateDirectory();
        directory->Open();
        std::vector<TDirRec> entries;
        directory->FillList(entries, codes);
        return entries;
    }
};

TEST(ItemsTable, ByCountryAndYear)
{
    EXPECT_EQ(ItemsTableName(QStringLiteral("FSDPFB11")), QStringLiteral("DXFILES"));
    EXPECT_EQ(ItemsTableName(QStringLiteral("FSDPFB12")), QStringLiteral("DXVYKAZY"));
    EXPECT_EQ(ItemsTableName(QStringLiteral("FCDPFB20")), QStringLiteral("DXFILES"));
    EXPECT_EQ(ItemsTableName(QStringLiteral("NOCODE")), QStringLiteral("DXFILES"));
}

TEST_F(DbfStorageTest, ListIsSortedByNameThenCodeAndFilteredByCode)
{
    saveNew(QStringLiteral("FSDPP24"), QStringLiteral("Čerešne"));
    saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("Čerešne"));
    saveNew(QStringLiteral("FSDPFB23"), QStringLiteral("cesta"));
    saveNew(QStringLiteral("FSDPFB11"), QStringLiteral("Ábel"));
    const auto all = list({QStringLiteral("fsdpfb24"), QStringLiteral("FSDPP24"), QStringLiteral("FSDPFB23"),
                           QStringLiteral("FSDPFB11")});
    QStringList seen;
    for (const TDirRec& r : all)
        seen << r.Name + u'/' + r.FormCode;
    EXPECT_EQ(seen, QStringList({QStringLiteral("Ábel/FSDPFB11"), QStringLiteral("cesta/FSDPFB23"),
                                 QStringLiteral("Čerešne/FSDPFB24"), QStringLiteral("Čerešne/FSDPP24")}));
    EXPECT_EQ(list({QStringLiteral("FSDPFB23")}).size(), 1u);
    EXPECT_TRUE(list({}).empty());
}

TEST_F(DbfStorageTest, CopyGetsANewNumberAndLeavesTheSource)
{
    const int source = saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("Pôvodné"), QStringLiteral("one"));
    auto copy = newStore(QStringLiteral("FSDPFB24"));
    ASSERT_TRUE(copy->OpenDocument(source, true));
    EXPECT_TRUE(copy->IsNew);
    copy->Open(true);
    copy->Close();
    copy->Open(false);
    copy->CurrentName = QStringLiteral("r01");
    QString v = QStringLiteral("two");
    copy->Exchange(QStringLiteral("Text"), v);
    // The source's name is proposed.
    dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), QStringLiteral("Kópia"));
    ASSERT_TRUE(copy->Close());
    EXPECT_NE(copy->FileId, source);
    EXPECT_FALSE(copy->IsNew);
    QString title;
    copy->GetTitle(title);
    EXPECT_EQ(title, QStringLiteral("Kópia - Daňové priznanie fyzických osôb za rok 2024"));
    EXPECT_EQ(rowsOf(QStringLiteral("DXVYKAZY"), source), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("DXVYKAZY"), copy->FileId), 1);
    EXPECT_EQ(list({QStringLiteral("FSDPFB24")}).size(), 2u);
}

TEST_F(DbfStorageTest, RenameAndDeleteWithItems)
{
    const int id = saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("Staré"));
    auto directory = connection.CreateDirectory();
    directory->Open();
    ASSERT_TRUE(directory->Locate(id));
    ASSERT_TRUE(directory->LockCurrent());
    directory->Rename(QStringLiteral("Nové"));
    directory->UnlockCurrent();
    EXPECT_EQ(list({QStringLiteral("FSDPFB24")}).at(0).Name, QStringLiteral("Nové"));

    ASSERT_TRUE(directory->LockCurrent());
    directory->DeleteCurrent();
    EXPECT_EQ(rowsOf(QStringLiteral("DXVYKAZY"), id), 0);
    EXPECT_FALSE(directory->Exists(id));
    dialogs.expectExactMessage(ui::MsgDlgType::Warning, kLockWarning, ui::ModalResult::OK);
    EXPECT_FALSE(directory->Locate(id));
}

TEST_F(DbfStorageTest, CzechDeleteNeverTouchesTheLaterSlovakItems)
{
    const int id = saveNew(QStringLiteral("FCDPFB20"), QStringLiteral("CZ"));
    EXPECT_EQ(rowsOf(QStringLiteral("DXFILES"), id), 1);
    {
        db::Database database(nullptr, dir.path());
        db::Table t(&database, QStringLiteral("DXVYKAZY"));
        t.open();
        t.appendRecord({db::Value(id), db::Value("x"), db::Value(0), db::Value("\"y\"")});
    }
    StartupSettings czech;
    TDbfDataConnection czechConnection(dir.path(), czech, dialogs, nullptr);
    auto directory = czechConnection.CreateDirectory();
    directory->Open();
    ASSERT_TRUE(directory->Locate(id));
    directory->DeleteCurrent();
    EXPECT_EQ(rowsOf(QStringLiteral("DXFILES"), id), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("DXVYKAZY"), id), 1);
}

TEST_F(DbfStorageTest, TooLongItemNameIsReportedAndCut)
{
    QFile::remove(dir.file(QStringLiteral("DXFILES.DBF")));
    db::DbfFile::create(dir.file(QStringLiteral("DXFILES.DBF")),
                        {{"FILEID", 'N', 10, 0}, {"ITEMNAME", 'C', 15, 0}, {"PARTNO", 'N', 5, 0},
                         {"ITEMVALUE", 'C', 60, 0}},
                        db::CodePage::Cp1250);
    auto store = newStore(QStringLiteral("FSDPFB11"));
    store->Open(false);
    store->CurrentName = QStringLiteral("abcdefghijk");
    QString v = QStringLiteral("1");
    store->Exchange(QStringLiteral("Text"), v);
    dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), QStringLiteral("D"));
    dialogs.expectExactMessage(ui::MsgDlgType::Error,
                               QStringLiteral("Neočakávaná situácia: Prilis dlouhy ItemName - abcdefghijk.Text"),
                               ui::ModalResult::OK);
    ASSERT_TRUE(store->Close());
    db::Database database(nullptr, dir.path());
    db::Table t(&database, QStringLiteral("DXFILES"));
    t.open();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ITEMNAME")).asString(), QStringLiteral("abcdefghijk.Tex"));
}

TEST_F(DbfStorageTest, MissingTableIsNamedAndStopsTheStore)
{
    QFile::remove(dir.file(QStringLiteral("DXVYKAZY.DBF")));
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("DXVYKAZY nenájdená"), ui::ModalResult::OK);
    EXPECT_THROW(newStore(QStringLiteral("FSDPFB24")), EDbFileNotFound);
    // The older forms' table is still there.
    EXPECT_NO_THROW(newStore(QStringLiteral("FSDPFB11")));
}

TEST_F(DbfStorageTest, AnOpenDocumentIsLockedForAnotherProcess)
{
    const int id = saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("Zdieľaný"));
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral(STORE_PEER), {dir.path(), QStringLiteral("FSDPFB24"), QString::number(id)});
    ASSERT_TRUE(peer.waitForReadyRead(10000));
    ASSERT_EQ(peer.readLine().trimmed(), QByteArray("locked"));

    auto store = newStore(QStringLiteral("FSDPFB24"));
    dialogs.expectExactMessage(ui::MsgDlgType::Warning, kLockWarning, ui::ModalResult::OK);
    EXPECT_FALSE(store->OpenDocument(id, false));
    // A copy needs no lock.
    EXPECT_TRUE(newStore(QStringLiteral("FSDPFB24"))->OpenDocument(id, true));

    peer.write("\n");
    peer.closeWriteChannel();
    ASSERT_TRUE(peer.waitForFinished(10000));
    EXPECT_TRUE(store->OpenDocument(id, false));

    // And the other way round: while this process holds it, the peer is refused.
    QProcess second;
    second.start(QStringLiteral(STORE_PEER), {dir.path(), QStringLiteral("FSDPFB24"), QString::number(id)});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), QByteArray("refused"));
}

}  // namespace
