#include "ucteka/core/listcurrvaluesintidx.h"
#include "ucteka/core/stringobject.h"

#include <gtest/gtest.h>
#include <limits>

using namespace core;
using common::Currency;

namespace {

Currency money(const char* text) { return *Currency::fromString(QString::fromLatin1(text)); }

TEST(MoneyLists, KeysSortWithoutCaseAndSumUnderOneItem)
{
    TListCurrValues list;
    list.AddValue(QStringLiteral("b"), money("1,25"));
    list.AddValue(QStringLiteral("A"), money("2"));
    list.AddValue(QStringLiteral("B"), money("0,0001"));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.strings(0), QStringLiteral("A"));
    EXPECT_EQ(list.ValueOfKey(QStringLiteral("b")), money("1,2501"));
    EXPECT_EQ(list.ValueOfKey(QStringLiteral("c")), Currency());
    list.Delete(0);
    EXPECT_EQ(list.ValueOfKey(QStringLiteral("a")), Currency());
    list.Clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(MoneyLists, IntegerAndMoneyKeysSortByValue)
{
    TListCurrValuesIntIdx list;
    list.AddValue(qint64(10), money("1"));
    list.AddValue(qint64(2), money("2"));
    list.AddValue(qint64(100), money("3"));
    list.AddValue(qint64(10), money("4"));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.strings(0), QStringLiteral("0000000002"));
    EXPECT_EQ(list.strings(2), QStringLiteral("0000000100"));
    bool found = false;
    EXPECT_EQ(list.FindValue(qint64(10), found), money("5"));
    EXPECT_TRUE(found);
    EXPECT_EQ(list.ValueOfIntKey(100), money("3"));
    EXPECT_EQ(list.FindValue(qint64(7), found), Currency());
    EXPECT_FALSE(found);

    TListCurrValuesIntIdx byRate;
    byRate.AddValue(money("20"), money("1"));
    byRate.AddValue(money("5,5"), money("1"));
    byRate.AddValue(money("20"), money("1"));
    ASSERT_EQ(byRate.count(), 2);
    EXPECT_EQ(byRate.strings(0), QStringLiteral("0000000000000005,5000"));
    EXPECT_EQ(byRate.FindValue(money("20"), found), money("2"));
    EXPECT_TRUE(found);
    EXPECT_EQ(TListCurrValues::CurrencyKeyText(Currency::fromRaw(std::numeric_limits<qint64>::min() + 1)),
              QStringLiteral("-922337203685477,5807"));
}

TEST(MoneyLists, OwnedObjectsAndDuplicates)
{
    TStringListObject<TStringObject> list;
    EXPECT_EQ(list.addObject(QStringLiteral("Č"), std::make_unique<TStringObject>(QStringLiteral("first"))), 0);
    EXPECT_EQ(list.addObject(QStringLiteral("d"), std::make_unique<TStringObject>(QStringLiteral("second"))), 1);
    EXPECT_EQ(list.addObject(QStringLiteral("c"), std::make_unique<TStringObject>(QStringLiteral("third"))), 0);
    EXPECT_EQ(list.addObject(QStringLiteral("č"), std::make_unique<TStringObject>(QStringLiteral("dup"))), 1);
    ASSERT_EQ(list.count(), 3);   // c, Č, d: Č is a letter of its own after C
    EXPECT_EQ(list.objects(1)->FValue, QStringLiteral("first"));
}

}  // namespace
