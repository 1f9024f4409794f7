// Field items: how each kind normalises or refuses a text, when change events fire, and
// how a field set loads and saves through a document's store.
#include "daxel/core/fieldset/booleancfgitem.h"
#include "daxel/core/fieldset/cachedcfgstore.h"
#include "daxel/core/fieldset/currencycfgitem.h"
#include "daxel/core/fieldset/datecfgitem.h"
#include "daxel/core/storage/dbfdataconnection.h"
#include "daxel/core/storage/dbstore.h"
#include "daxel/core/storage/tests/storagefixture.h"
#include "tests/support/scripteddialogs.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace daxel;
using namespace daxel::cfg;

namespace {

TEST(CurrencyCfgItem, NormalisesRoundsAndRefuses)
{
    struct Case {
        const char* written;
        const char* stored;   // the value text afterwards (from "7")
        int maxLength;
    };
    const Case cases[] = {
        {"12.345", "12.35", 15}, {"-0.005", "-0.01", 15}, {"0.004", "0", 15},  {"abc", "7", 15},
        {"12345", "7", 4},       {"1234", "1234", 4},     {"10.50", "10.5", 15}, {"", "7", 15},
    };
    for (const Case& c : cases) {
        TMCfgStore store;
        TCurrencyCfgItem item(store, QStringLiteral("a"), common::Currency::FromInteger(7), c.maxLength, 2);
        item.WriteValueText(QString::fromUtf8(c.written));
        EXPECT_EQ(item.ReadValueText(), QString::fromUtf8(c.stored)) << c.written;
    }
    TMCfgStore store;
    TCurrencyCfgItem item(store, QStringLiteral("a"), {}, 15, 2);
    item.DecimalSeparator = u',';
    item.WriteValueText(QStringLiteral("1,5"));
    EXPECT_EQ(item.ReadValueText(), QStringLiteral("1.5"));
    EXPECT_EQ(item.GetAmount().raw(), 15000);
}

TEST(CfgItem, EventsFireOnlyOnARealChange)
{
    TMCfgStore store;
    TCurrencyCfgItem item(store, QStringLiteral("a"), common::Currency::FromInteger(10), 15, 2);
    QStringList events;
    item.OnBeforeChange = [&](TCfgItem& i) { events << QStringLiteral("before ") + i.ReadValueText(); };
    item.OnChange = [&](TCfgItem& i) { events << QStringLiteral("after ") + i.ReadValueText(); };
    item.WriteValueText(QStringLiteral("10.00"));   // normalises to the same "10"
    EXPECT_TRUE(events.isEmpty());
    item.WriteValueText(QStringLiteral("11"));
    EXPECT_EQ(events, QStringList({QStringLiteral("before 10"), QStringLiteral("after 11")}));
    item.SetValueQuiet(QStringLiteral("12"));
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(item.ReadValueText(), QStringLiteral("12"));
    EXPECT_TRUE(item.EventsEnabled);
}

TEST(CfgItem, OtherKinds)
{
    TMCfgStore store;
    TStringCfgItem cut(store, QStringLiteral("s3"), QStringLiteral("abcdef"), 3);
    EXPECT_EQ(cut.ReadValueText(), QStringLiteral("abc"));
    TStringCfgItem whole(store, QStringLiteral("s0"), QStringLiteral("abcdef"), 0);
    EXPECT_EQ(whole.ReadValueText(), QStringLiteral("abcdef"));

    TBooleanCfgItem flag(store, QStringLiteral("b"), false);
    flag.WriteValueText(QStringLiteral(" 1 "));
    EXPECT_EQ(flag.ReadValueText(), QStringLiteral("1"));
    flag.WriteValueText(QStringLiteral("2"));
    EXPECT_TRUE(flag.GetBool());

    TDateCfgItem date(store, QStringLiteral("d"), QDate());
    EXPECT_EQ(date.ReadValueText(), QString());          // the zero date reads empty
    date.WriteValueText(QStringLiteral("31.02.2024"));
    EXPECT_EQ(date.ReadValueText(), QString());
    date.WriteValueText(QStringLiteral("29.02.2024"));
    EXPECT_EQ(date.GetDate(), QDate(2024, 2, 29));
    date.AllowEmptyDate = true;
    date.SetDate(QDate());
    EXPECT_EQ(date.ReadValueText(), QString());
    EXPECT_EQ(date.GetDateText(), QString());
    date.SetDate(QDate(2024, 1, 5));
    date.SetDateText(QStringLiteral("  .  .    "));
    EXPECT_EQ(date.ReadValueText(), QString());
    EXPECT_EQ(date.EditMask(), QStringLiteral("!99/99/9999;1;_"));

    EXPECT_THROW(TBooleanCfgItem(store, QStringLiteral("b"), true), std::invalid_argument);
}

TEST(CfgItem, ComboSelection)
{
    const QStringList entries{QStringLiteral("001 - prvý"), QStringLiteral("002 - druhý"), QStringLiteral("iné")};
    EXPECT_EQ(ComboIndexFor(entries, QStringLiteral("002")), 1);
    EXPECT_EQ(ComboIndexFor(entries, QStringLiteral(" iné ")), 2);
    EXPECT_EQ(ComboIndexFor(entries, QStringLiteral("xyz")), 0);
    EXPECT_EQ(ComboIndexFor({}, QStringLiteral("xyz")), -1);
}

TEST(FieldSet, LoadsAndSavesThroughTheDocumentStore)
{
    testsupport::TempFolder dir;
    daxeltest::writeStorageTables(dir.path());
    testsupport::ScriptedDialogs dialogs;
    StartupSettings settings;
    settings.CountryVariant = 1;
    TDbfDataConnection connection(dir.path(), settings, dialogs, nullptr);

    int fileId = -1;
    {
        auto store = connection.CreateStore(QStringLiteral("FSDPFB24"));
        TVykazCfgParams fields(*store, dialogs);
        auto& amount = fields.CfgStore.Make<TCurrencyCfgItem>(QStringLiteral("r01"), common::Currency(), 15, 2);
        fields.CfgStore.Make<TStringCfgItem>(QStringLiteral("meno_text"), QStringLiteral(" Ján "), 40);
        dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("názov premennej r012345678901234567890 je dlhší ako 20 znakov"),
                              ui::ModalResult::OK);
        fields.CfgStore.Make<TBooleanCfgItem>(QStringLiteral("r012345678901234567890"), true);
        fields.LoadValues();
        amount.WriteValueText(QStringLiteral("123.456"));
        dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), QStringLiteral("DP"));
        fields.CfgStore.SaveAll();
        fileId = static_cast<TDbStore&>(*store).FileId;
    }
    auto store = connection.CreateStore(QStringLiteral("FSDPFB24"));
    ASSERT_TRUE(static_cast<TDbStore&>(*store).OpenDocument(fileId, false));
    TVykazCfgParams fields(*store, dialogs);
    auto& amount = fields.CfgStore.Make<TCurrencyCfgItem>(QStringLiteral("r01"), common::Currency(), 15, 2);
    auto& name = fields.CfgStore.Make<TStringCfgItem>(QStringLiteral("meno_text"), QString(), 40);
    auto& later = fields.CfgStore.Make<TStringCfgItem>(QStringLiteral("novy"), QStringLiteral("predvolené"), 40);
    bool fired = false;
    amount.OnChange = [&](TCfgItem&) { fired = true; };
    fields.LoadValues();
    EXPECT_EQ(amount.ReadValueText(), QStringLiteral("123.46"));
    EXPECT_EQ(name.ReadValueText(), QStringLiteral(" Ján "));
    EXPECT_EQ(later.ReadValueText(), QStringLiteral("predvolené"));   // not stored: the default stays
    EXPECT_FALSE(fired);
}

}  // namespace
