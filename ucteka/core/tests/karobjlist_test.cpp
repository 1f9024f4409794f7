#include "ucteka/core/karobjlist.h"

#include <gtest/gtest.h>

namespace {

TEST(KarObjList, RepeatedLookupSearchesOnceAndInsertForgetsTheHit)
{
    TRKarObj a, b;
    TKarObjList list;
    list.AddOrSet("B", &b);
    list.AddOrSet("A", &a);   // shifts B's index
    EXPECT_EQ(list.ValueOf("B"), &b);
    const int before = list.searchCount();
    EXPECT_EQ(list.ValueOf("B"), &b);
    EXPECT_EQ(list.searchCount(), before);
    EXPECT_EQ(list.ValueOf("b"), &b);          // keys compare without case
    EXPECT_EQ(list.ValueOf("C"), nullptr);

    TRKarObj c;
    list.AddOrSet("0", &c);                    // after an insert the old index would be wrong
    EXPECT_EQ(list.ValueOf("b"), &b);
    EXPECT_EQ(list.ValueOf("A"), &a);
}

TEST(KarObjList, AddOrSetReplacesAndCursorWalks)
{
    TRKarObj a, a2, b;
    TKarObjList list;
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_FALSE(list.MoveNext());
    list.AddOrSet("a", &a);
    list.AddOrSet("A", &a2);
    list.AddOrSet("b", &b);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.ValueOf("a"), &a2);
    EXPECT_EQ(list.Current(), nullptr);
    ASSERT_TRUE(list.MoveNext());
    EXPECT_EQ(list.Current(), &a2);
    ASSERT_TRUE(list.MoveNext());
    EXPECT_EQ(list.Current(), &b);
    EXPECT_FALSE(list.MoveNext());
    EXPECT_EQ(list.Current(), &b);
    list.Clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_FALSE(list.ContainsKey("a"));
}

}  // namespace
