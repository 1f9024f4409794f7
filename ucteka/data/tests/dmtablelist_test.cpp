#include "ucteka/data/dmtablelist.h"

#include <gtest/gtest.h>

using data::TDMTableList;

namespace {

TEST(DMTableListTest, OneEntryPerNameWithoutRegardToCase)
{
    int tdm = 0;
    int tdmf = 0;
    TDMTableList list;
    list.AddToList(QStringLiteral("USERFLD.DBF"), &tdm);
    list.AddToList(QStringLiteral("userfld.dbf"), &tdmf);   // the first owner stays
    list.AddToList(QStringLiteral("DOCFILE.DBF"), &tdm);
    EXPECT_EQ(list.count(), 2);
    ASSERT_NE(list.ExtractPairByTableName(QStringLiteral("UserFld.Dbf")), nullptr);
    EXPECT_EQ(list.ExtractPairByTableName(QStringLiteral("UserFld.Dbf"))->DM, &tdm);
    EXPECT_EQ(list.count(), 2);   // looking up leaves the item in place
    EXPECT_EQ(list.ExtractPairByTableName(QStringLiteral("USERFLD")), nullptr);

    list.RemoveFromList(QStringLiteral("userfld.DBF"));
    list.RemoveFromList(QStringLiteral("NIC.DBF"));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.ExtractPairByTableName(QStringLiteral("USERFLD.DBF")), nullptr);
}

TEST(DMTableListTest, TheProcessListAnswersWhichModuleOwnsAFile)
{
    int tdm = 0;
    TDMTableList::process().AddToList(QStringLiteral("eventStore.dbxml"), &tdm);
    EXPECT_EQ(TDMTableList::FindDataModuleByTableName(QStringLiteral("EVENTSTORE.DBXML")), &tdm);
    EXPECT_EQ(TDMTableList::FindDataModuleByTableName(QStringLiteral("nic.dbf")), nullptr);
    TDMTableList::process().RemoveFromList(QStringLiteral("eventStore.dbxml"));
    EXPECT_EQ(TDMTableList::FindDataModuleByTableName(QStringLiteral("eventStore.dbxml")), nullptr);
}

}  // namespace
