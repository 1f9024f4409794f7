// The settings registry and its table: keys, registering over stored texts, writing through.
#include "daxel/core/settings/dbfcfgstore.h"
#include "daxel/core/storage/dbfilenotfound.h"
#include "daxel/core/storage/tests/storagefixture.h"
#include "tests/support/scripteddialogs.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace daxel;
using namespace daxel::cfg;

namespace {

class CfgStoreTest : public ::testing::Test {
protected:
    void SetUp() override { daxeltest::writeStorageTables(dir.path(), {QStringLiteral("DXCFG.DBF")}); }

    QMap<QString, QString> rows()
    {
        db::Database database(nullptr, dir.path());
        db::Table t(&database, QStringLiteral("DXCFG"));
        t.open();
        QMap<QString, QString> out;
        for (t.first(); !t.eof(); t.next())
            out.insert(t.fieldByName(QStringLiteral("ITEMNAME")).asString(),
                       t.fieldByName(QStringLiteral("ITEMVALUE")).asString());
        return out;
    }

    void store(const QString& key, const QString& value)
    {
        db::Database database(nullptr, dir.path());
        db::Table t(&database, QStringLiteral("DXCFG"));
        t.open();
        t.appendRecord({db::Value(key), db::Value(value)});
    }

    testsupport::TempFolder dir;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(CfgStoreTest, KeysTakeTheLevelsWithTheirDotsBlanked)
{
    TCfgStore registry(dialogs);
    TCfgHandle handle(registry);
    handle.EnterLevel({QStringLiteral("J.Novak"), QStringLiteral("FSDPFB24")});
    EXPECT_EQ(TCfgStore::MakeKey(handle.path(), QStringLiteral("EditZoom")), QStringLiteral("J Novak.FSDPFB24.EditZoom"));
    EXPECT_EQ(TCfgStore::MakeKey({}, QStringLiteral("X")), QStringLiteral(".X"));

    handle.RegisterInteger(QStringLiteral("OpenYear"), 0);
    handle.WriteInteger(QStringLiteral("OpenYear"), 2024);
    handle.RegisterInteger(QStringLiteral("OpenYear"), 0);   // an existing value is kept
    EXPECT_EQ(handle.ReadInteger(QStringLiteral("OpenYear")), 2024);

    dialogs.expectExactMessage(ui::MsgDlgType::Error,
                               QStringLiteral("Neočakávaná situácia: CfgStore.LocateObject: klic J Novak.FSDPFB24.Nic nenalezen "),
                               ui::ModalResult::OK);
    EXPECT_FALSE(handle.ReadBoolean(QStringLiteral("Nic")));
}

TEST_F(CfgStoreTest, TableBackedRegistryReadsStoredTextsAndWritesThrough)
{
    store(QStringLiteral("J Novak.Bad"), QStringLiteral("abc"));
    store(QStringLiteral("J Novak.Good"), QStringLiteral("42"));
    store(QStringLiteral("J Novak.Flag"), QStringLiteral("x"));
    store(QStringLiteral("j novak.Good"), QStringLiteral("7"));   // keys are case-sensitive
    {
        TDbfCfgConnection connection(dir.path(), dialogs);
        auto registry = connection.CreateCfgStore();
        TCfgHandle handle(*registry);
        handle.EnterLevel({QStringLiteral("J.Novak")});
        handle.RegisterInteger(QStringLiteral("Bad"), 5);
        handle.RegisterInteger(QStringLiteral("Good"), 5);
        handle.RegisterBoolean(QStringLiteral("Flag"), false);
        handle.RegisterString(QStringLiteral("Text"), QStringLiteral("def"));
        EXPECT_EQ(handle.ReadInteger(QStringLiteral("Bad")), 5);
        EXPECT_EQ(handle.ReadInteger(QStringLiteral("Good")), 42);
        EXPECT_TRUE(handle.ReadBoolean(QStringLiteral("Flag")));
        EXPECT_EQ(handle.ReadString(QStringLiteral("Text")), QStringLiteral("def"));
        EXPECT_FALSE(rows().contains(QStringLiteral("J Novak.Text")));   // registering writes nothing

        handle.WriteBoolean(QStringLiteral("Flag"), false);
        EXPECT_EQ(rows().value(QStringLiteral("J Novak.Flag")), QStringLiteral("0"));
        handle.WriteInteger(QStringLiteral("Good"), -3);
        handle.WriteString(QStringLiteral("Text"), QStringLiteral("Čaj"));
    }
    const auto stored = rows();
    EXPECT_EQ(stored.value(QStringLiteral("J Novak.Good")), QStringLiteral("-3"));
    EXPECT_EQ(stored.value(QStringLiteral("j novak.Good")), QStringLiteral("7"));
    EXPECT_EQ(stored.value(QStringLiteral("J Novak.Text")), QStringLiteral("Čaj"));
    EXPECT_EQ(stored.size(), 5);
}

TEST_F(CfgStoreTest, MissingTableIsNamed)
{
    QFile::remove(dir.file(QStringLiteral("DXCFG.DBF")));
    TDbfCfgConnection connection(dir.path(), dialogs);
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("DXCFG nenájdená"), ui::ModalResult::OK);
    EXPECT_THROW(connection.CreateCfgStore(), EDbFileNotFound);
}

}  // namespace
