#include "common/booleancfgitem.h"
#include "common/cachedcfgstore.h"
#include "common/currencycfgitem.h"
#include "common/datecfgitem.h"
#include "common/datetimecfgitem.h"
#include "common/integercfgitem.h"
#include "common/numberformat.h"
#include "common/stringcfgitem.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

// Records every SaveItem call.
struct MemStore : TCachedCfgStore {
    std::vector<std::pair<QString, QString>> saved;
    void SaveItem(const QString& ident, const QString& text) override { saved.emplace_back(ident, text); }
};

TEST(CfgItemTest, ChecksAndNormalisesTexts)
{
    MemStore s;
    auto* b = new TBooleanCfgItem(s, "B", false);
    EXPECT_FALSE(b->setText("true"));
    EXPECT_FALSE(b->setText("2"));
    EXPECT_TRUE(b->setText(" 1 "));
    EXPECT_EQ(b->text(), "1");

    auto* i = new TIntegerCfgItem(s, "I", 5, 3);
    EXPECT_FALSE(i->setText("1234"));
    EXPECT_FALSE(i->setText("x"));
    EXPECT_TRUE(i->setText("-12"));
    EXPECT_EQ(i->Value(), -12);
    auto* i0 = new TIntegerCfgItem(s, "I0", 0, 0);
    EXPECT_FALSE(i0->setText("1"));

    auto* t = new TStringCfgItem(s, "T", "", 0);
    t->setValue(QString(300, u'x'));
    EXPECT_EQ(t->Value().size(), 300);
    auto* t3 = new TStringCfgItem(s, "T3", "", 3);
    t3->setValue("abcdef");
    EXPECT_EQ(t3->Value(), "abc");
}

TEST(CfgItemTest, AmountsRoundHalfAwayAndStoreWithFullStop)
{
    MemStore s;
    auto* c = new TCurrencyCfgItem(s, "C", Currency::FromInteger(20), 15, 2);
    EXPECT_EQ(c->text(), "20");
    const QChar oldSep = NumberFormat::process().decimalSeparator;
    NumberFormat::process().decimalSeparator = u',';
    struct Case {
        const char* in;
        const char* held;
    } cases[] = {{"12.345", "12.35"}, {"-0.005", "-0.01"}, {"12,5", "12.5"}, {"1234.50", "1234.5"}};
    for (const Case& k : cases) {
        EXPECT_TRUE(c->setText(k.in)) << k.in;
        EXPECT_EQ(c->text(), k.held) << k.in;
    }
    EXPECT_FALSE(c->setText("abc"));
    EXPECT_EQ(c->text(), "1234.5");
    NumberFormat::process().decimalSeparator = oldSep;
}

TEST(CfgItemTest, DatesAndEmptyForms)
{
    MemStore s;
    auto* d = new TDateCfgItem(s, "D", QDate(2024, 3, 1));
    EXPECT_EQ(d->text(), "01.03.2024");
    EXPECT_FALSE(d->setText(""));
    d->AllowEmptyDate = true;
    EXPECT_TRUE(d->setText(" . . "));
    EXPECT_EQ(d->text(), "");
    EXPECT_EQ(d->Value(), TDateCfgItem::zeroDate());
    EXPECT_EQ(d->AsString(), "");
    EXPECT_FALSE(d->setText("31.02.2024"));

    auto* dt = new TDateTimeCfgItem(s, "DT", QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(dt->text(), "01.03.2024");
    dt->setValue(QDateTime(QDate(2024, 3, 1), QTime(7, 5, 9)));
    EXPECT_EQ(dt->text(), "01.03.2024 07:05:09");
    EXPECT_TRUE(dt->setText("2.3.2024 7:05"));
    EXPECT_EQ(dt->Value(), QDateTime(QDate(2024, 3, 2), QTime(7, 5)));
}

TEST(CfgItemTest, ChangeEventsReportingAndDefaults)
{
    MemStore s;
    auto* t = new TStringCfgItem(s, "T", "a", 10);
    EXPECT_TRUE(s.saved.empty());   // the default is assigned silently
    QStringList events;
    t->BeforeChange = [&](TCfgItem& i) { events << "before:" + i.text(); };
    t->AfterChange = [&](TCfgItem& i) { events << "after:" + i.text(); };
    t->setValue("b");
    EXPECT_EQ(events, QStringList({"before:a", "after:b"}));
    ASSERT_EQ(s.saved.size(), 1u);

    t->setValue("b");   // same value: nothing
    EXPECT_EQ(s.saved.size(), 1u);
    t->FUlozDefault = true;
    t->setValue("b");
    EXPECT_EQ(s.saved.size(), 2u);

    t->LocalConfig = true;
    t->setValue("c");
    EXPECT_EQ(s.saved.size(), 2u);
}

TEST(CfgItemTest, CacheKeepsOnlyLastValueAndFlushesWhenSwitchedOff)
{
    MemStore s;
    auto* t = new TStringCfgItem(s, "T", "", 10);
    auto* a = new TStringCfgItem(s, "A", "", 10);
    s.setCacheChanges(true);
    t->setValue("1");
    t->setValue("2");
    a->setValue("x");
    t->setValue("3");
    EXPECT_TRUE(s.saved.empty());
    s.setCacheChanges(false);
    ASSERT_EQ(s.saved.size(), 2u);
    EXPECT_EQ(s.saved[0], std::make_pair(QString("A"), QString("x")));
    EXPECT_EQ(s.saved[1], std::make_pair(QString("T"), QString("3")));
    EXPECT_FALSE(s.hasCachedChanges());
}

TEST(CfgStoreTest, LookupsDuplicatesAndAccessLog)
{
    MemStore s;
    new TStringCfgItem(s, "Meno", "", 10);
    auto* c = new TCurrencyCfgItem(s, "Suma", Currency(), 10, 2);
    EXPECT_THROW(new TStringCfgItem(s, "MENO", "", 10), ECfgError);
    EXPECT_EQ(s.ItemCount(), 2);
    EXPECT_EQ(s.find("meno")->Ident(), "Meno");
    EXPECT_EQ(s.FieldByName("Suma"), c);
    EXPECT_EQ(s.FieldByName("suma"), nullptr);   // exact comparison
    EXPECT_THROW(s.FieldByName("Meno"), ECfgError);
    EXPECT_THROW(s.FieldByNameStr("Suma"), ECfgError);

    s.AccLog_SetMode(TCfgAccLogMode::clmWriteChange);
    c->setText("5");
    s.AccLog_SetMode(TCfgAccLogMode::clmNone);
    c->setText("7");
    s.saved.clear();
    s.AccLog_Replay();
    EXPECT_EQ(c->text(), "5");
    ASSERT_EQ(s.saved.size(), 1u);
}

}  // namespace
