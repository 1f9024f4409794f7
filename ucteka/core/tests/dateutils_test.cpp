#include "ucteka/core/dateutils.h"
#include "ucteka/core/econverterror.h"

#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(DateUtils, MakingAndSteppingDates)
{
    QDate d(2001, 1, 1);
    EXPECT_FALSE(TryMakeDate(2100, 2, 29, d));
    EXPECT_EQ(d, QDate(2001, 1, 1));   // untouched on failure
    EXPECT_TRUE(TryMakeDate(2000, 2, 29, d));
    EXPECT_EQ(d, QDate(2000, 2, 29));
    EXPECT_FALSE(TryMakeDate(0, 1, 1, d));
    EXPECT_FALSE(TryMakeDate(10000, 1, 1, d));
    EXPECT_FALSE(TryMakeDate(2024, 13, 1, d));

    EXPECT_EQ(AddMonths(1, QDate(2024, 1, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(AddMonths(1, QDate(2024, 4, 30)), QDate(2024, 5, 30));
    EXPECT_EQ(AddMonths(1, QDate(2024, 1, 15)), QDate(2024, 2, 15));
    EXPECT_EQ(AddMonths(2, QDate(2023, 12, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(AddMonths(0, QDate(2024, 1, 31)), QDate(2024, 1, 31));
    EXPECT_EQ(DayOfYearNumber(QDate(2024, 12, 31)), 366);
    EXPECT_EQ(LastDayOfYear(QDate(2024, 5, 5)), QDate(2024, 12, 31));
    EXPECT_EQ(StartOfYear(QDate(2024, 5, 5)), QDate(2024, 1, 1));

    EXPECT_EQ(StrToDateDef("5.3.2024", {}), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDateDef("31.2.2024", QDate(1990, 1, 1)), QDate(1990, 1, 1));
    EXPECT_EQ(StrToDateDef("zajtra", QDate(1990, 1, 1)), QDate(1990, 1, 1));
}

TEST(DateUtils, ExpandDateTemplate)
{
    QString text;
    EXPECT_TRUE(ExpandDateTemplate("Zoznam_<yyyymmdd>.txt", text, QDate(2024, 3, 5)));
    EXPECT_EQ(text, "Zoznam_20240305.txt");
    EXPECT_TRUE(ExpandDateTemplate("bez datumu", text, QDate(2024, 3, 5)));
    EXPECT_EQ(text, "bez datumu");
    for (const char* bad : {"a<dd.mm.yyyy", "a>b", "a<>b"})
        EXPECT_FALSE(ExpandDateTemplate(bad, text, QDate(2024, 3, 5))) << bad;
}

TEST(DateUtils, TimeTexts)
{
    EXPECT_TRUE(IsBadTimeText("24:00", true, nullptr));
    EXPECT_TRUE(IsBadTimeText("12:60", true, nullptr));
    EXPECT_TRUE(IsBadTimeText("1:00", true, nullptr));
    EXPECT_FALSE(IsBadTimeText("07x15", true, nullptr));   // the separator is not examined
    EXPECT_FALSE(IsBadTimeText("23:59", true, nullptr));

    testsupport::ScriptedDialogs dialogs;
    dialogs.expectExactMessage(ui::MsgDlgType::Information, "'25:00' nie je platný čas", ui::ModalResult::OK);
    EXPECT_TRUE(IsBadTimeText("25:00", false, &dialogs));

    EXPECT_EQ(NextMinuteText("07:59"), "08:00");
    EXPECT_EQ(NextMinuteText("23:59"), "00:00");
    EXPECT_EQ(NextMinuteText("10:05"), "10:06");
    EXPECT_EQ(PrevMinuteText("08:00"), "07:59");
    EXPECT_EQ(PrevMinuteText("00:00"), "");
}

TEST(DateUtils, ParseVersionText)
{
    QString v = "1.44(1150)";
    EXPECT_EQ(ParseVersionText(v), 1150);
    EXPECT_EQ(v, "1.44");
    v = "2.05.0987";
    EXPECT_EQ(ParseVersionText(v), 987);
    EXPECT_EQ(v, "2.05");
    v = "3.7(12)";
    EXPECT_EQ(ParseVersionText(v), 12);
    EXPECT_EQ(v, "3.07");
    v = "x.44(1)";
    EXPECT_THROW(ParseVersionText(v), EConvertError);
}

}  // namespace
