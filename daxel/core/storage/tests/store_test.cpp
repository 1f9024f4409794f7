// The document store over real tables: how values are cut into quoted parts, read back,
// and how the typed exchanges treat odd stored texts.
#include "daxel/core/storage/dbfdataconnection.h"
#include "daxel/core/storage/dbfstore.h"
#include "daxel/core/storage/memstr.h"
#include "storagefixture.h"
#include "tests/support/scripteddialogs.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

using namespace daxel;

namespace {

class StoreTest : public daxeltest::StorageTest {
protected:
    int saveNew(const std::vector<std::pair<QString, QString>>& values)
    {
        std::vector<Item> items;
        for (const auto& [name, value] : values)
            items.push_back({name, QString(), value});
        return StorageTest::saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("Doc"), items);
    }

    QString load(int fileId, const QString& name, const QString& def = QStringLiteral("default"))
    {
        auto store = newStore();
        EXPECT_TRUE(store->OpenDocument(fileId, true));
        store->Open(true);
        store->CurrentName = name;
        QString value = def;
        store->Exchange(QString(), value);
        store->Close();
        return value;
    }
};

TEST(MemStr, KeysAreCaseInsensitiveAndSplitBack)
{
    TMemStr items;
    items.Add(QStringLiteral("r01 "), QStringLiteral("Text"), QStringLiteral("\"a\""), 0);
    items.Add(QStringLiteral("pr1"), QString(), QStringLiteral("\"b\""), 0);
    EXPECT_EQ(items.KeyAt(0), QStringLiteral("pr1..0"));
    EXPECT_EQ(items.KeyAt(1), QStringLiteral("r01.Text.0"));
    QString value;
    EXPECT_TRUE(items.Find(QStringLiteral("R01"), QStringLiteral("TEXT"), value, 0));
    EXPECT_EQ(value, QStringLiteral("\"a\""));
    EXPECT_THROW(items.Add(QStringLiteral("R01"), QStringLiteral("text"), QString(), 0), std::invalid_argument);
    QString name, key;
    int part = -1;
    items.GetItem(1, name, value, part, key);
    EXPECT_EQ(name, QStringLiteral("r01"));
    EXPECT_EQ(key, QStringLiteral("Text"));
    EXPECT_EQ(part, 0);
    TMemStr copy;
    items.CopyTo(copy);
    EXPECT_TRUE(copy.SameAs(items));
    copy.SetValue(0, QStringLiteral("\"c\""));
    EXPECT_FALSE(copy.SameAs(items));
}

TEST_F(StoreTest, ValuesRoundTripInQuotedParts)
{
    const int width = 254 - 2;
    const QString exact(width, u'x');
    const QString longer = exact + u'y';
    const int id = saveNew({{QStringLiteral("empty"), QString()},
                            {QStringLiteral("blanks"), QStringLiteral("  a  ")},
                            {QStringLiteral("exact"), exact},
                            {QStringLiteral("longer"), longer},
                            {QStringLiteral("czech"), QStringLiteral("Čťžýáí")}});
    ASSERT_GE(id, 101);
    ASSERT_LE(id, 9999998);
    EXPECT_EQ(load(id, QStringLiteral("empty")), QString());   // not the caller's default
    EXPECT_EQ(load(id, QStringLiteral("blanks")), QStringLiteral("  a  "));
    EXPECT_EQ(load(id, QStringLiteral("exact")), exact);
    EXPECT_EQ(load(id, QStringLiteral("longer")), longer);
    EXPECT_EQ(load(id, QStringLiteral("czech")), QStringLiteral("Čťžýáí"));
    EXPECT_EQ(load(id, QStringLiteral("never")), QStringLiteral("default"));

    const QStringList rows = storedValues(QStringLiteral("DXVYKAZY"), id);
    EXPECT_EQ(rows.size(), 6);   // "longer" takes two parts
    EXPECT_TRUE(rows.contains(QStringLiteral("empty=\"\"")));
    EXPECT_TRUE(rows.contains(QStringLiteral("longer=\"y\"")));
    EXPECT_TRUE(storedValues(QStringLiteral("DXFILES"), id).isEmpty());
}

TEST_F(StoreTest, ShrinkingValuesAndItemsLeaveNoStaleRows)
{
    std::vector<std::pair<QString, QString>> values;
    for (int i = 0; i < 10; ++i)
        values.emplace_back(QStringLiteral("f%1").arg(i), QString(300, u'a'));   // two parts each
    const int id = saveNew(values);
    EXPECT_EQ(storedValues(QStringLiteral("DXVYKAZY"), id).size(), 20);

    auto store = newStore();
    ASSERT_TRUE(store->OpenDocument(id, false));
    store->Open(true);
    store->Close();
    ASSERT_TRUE(store->Open(false));
    for (int i = 0; i < 7; ++i) {
        store->CurrentName = QStringLiteral("f%1").arg(i);
        QString v = QStringLiteral("short");
        store->Exchange(QString(), v);
    }
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(storedValues(QStringLiteral("DXVYKAZY"), id).size(), 7);
    store.reset();
    EXPECT_EQ(load(id, QStringLiteral("f3")), QStringLiteral("short"));
    EXPECT_EQ(load(id, QStringLiteral("f8")), QStringLiteral("default"));

    // Within one open store, a value that became shorter drops its surplus parts.
    auto again = newStore();
    ASSERT_TRUE(again->OpenDocument(id, false));
    again->Open(false);
    again->CurrentName = QStringLiteral("g");
    QString longValue(300, u'b');
    again->Exchange(QStringLiteral("Text"), longValue);
    QString shortValue = QStringLiteral("c");
    again->Exchange(QStringLiteral("Text"), shortValue);
    EXPECT_EQ(again->Items.Count(), 1);
    again->Close();
}

TEST_F(StoreTest, TypedExchangesTreatOddStoredTexts)
{
    const int id = saveNew({{QStringLiteral("n"), QStringLiteral("abc")},
                            {QStringLiteral("b1"), QString()},
                            {QStringLiteral("b2"), QStringLiteral("x")},
                            {QStringLiteral("b3"), QStringLiteral("0")},
                            {QStringLiteral("d"), QStringLiteral("12.5")}});
    auto store = newStore();
    ASSERT_TRUE(store->OpenDocument(id, true));
    store->Open(true);
    store->CurrentName = QStringLiteral("n");
    int number = 7;
    store->ExchangeInt(QString(), number);
    EXPECT_EQ(number, 7);
    for (const auto& [name, expected] : {std::pair{u"b1", true}, std::pair{u"b2", true}, std::pair{u"b3", false}}) {
        store->CurrentName = QString::fromUtf16(name);
        EXPECT_EQ(store->ExchangeBoolValue(QString(), !expected), expected);
    }
    store->CurrentName = QStringLiteral("d");
    QString decimal;
    store->ExchangeDecimalText(QString(), QString(), decimal);
    EXPECT_EQ(decimal, QStringLiteral("12,5"));
    store->Close();
}

TEST_F(StoreTest, ExchangeOnAClosedStoreIsReported)
{
    auto store = newStore();
    dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("Neočakávaná situácia: TStore neni otevreny"),
                          ui::ModalResult::OK);
    QString v;
    store->Exchange(QString(), v);
}

TEST_F(StoreTest, CancelledNameSavesNothing)
{
    auto store = newStore();
    store->Open(false);
    store->CurrentName = QStringLiteral("a");
    QString v = QStringLiteral("1");
    store->Exchange(QString(), v);
    dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), std::nullopt);
    EXPECT_FALSE(store->Close());
    EXPECT_EQ(store->FileId, -1);
    EXPECT_TRUE(store->IsNew);
}

}  // namespace
