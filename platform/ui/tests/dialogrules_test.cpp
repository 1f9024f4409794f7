// Period chooser, month names and file filters.

#include "ui/dialogrules.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

TEST(ChoosePeriodTable, ItemsAroundTheWorkingDate)
{
    const QStringList texts = periodChoiceTexts();
    ASSERT_EQ(texts.size(), 22);
    EXPECT_EQ(texts.at(1), QStringLiteral("Tento rok (celý)"));
    EXPECT_EQ(texts.at(7), QStringLiteral("Február"));
    EXPECT_EQ(texts.at(21), QStringLiteral("4. štvrťrok"));

    const QDate working(2024, 3, 15);
    struct Case {
        int index;
        QDate from, to;
    };
    const Case cases[] = {
        {0, {2024, 1, 1}, {2024, 3, 15}},  {1, {2024, 1, 1}, {2024, 12, 31}}, {2, {2023, 1, 1}, {2023, 12, 31}},
        {3, {2022, 1, 1}, {2022, 12, 31}}, {4, {2024, 3, 15}, {2024, 3, 15}}, {5, {2024, 3, 14}, {2024, 3, 14}},
        {7, {2024, 2, 1}, {2024, 2, 29}},  {17, {2024, 12, 1}, {2024, 12, 31}}, {18, {2024, 1, 1}, {2024, 3, 31}},
        {19, {2024, 4, 1}, {2024, 6, 30}}, {21, {2024, 10, 1}, {2024, 12, 31}},
    };
    for (const Case& c : cases) {
        const auto range = periodChoiceRange(c.index, working);
        ASSERT_TRUE(range) << c.index;
        EXPECT_EQ(range->first, c.from) << c.index;
        EXPECT_EQ(range->second, c.to) << c.index;
    }
    EXPECT_FALSE(periodChoiceRange(-1, working));
    EXPECT_FALSE(periodChoiceRange(22, working));
    // Yesterday of New Year's day is in the year before.
    EXPECT_EQ(periodChoiceRange(5, QDate(2024, 1, 1))->first, QDate(2023, 12, 31));
}

TEST(MonthNames, OutsideOneToTwelveIsEmpty)
{
    EXPECT_EQ(MonthName(1), QStringLiteral("Január"));
    EXPECT_EQ(MonthName(12), QStringLiteral("December"));
    EXPECT_TRUE(MonthName(0).isEmpty());
    EXPECT_TRUE(MonthName(13).isEmpty());
}

TEST(FileFilters, ProgramFilterAsQtNameFilters)
{
    EXPECT_EQ(qtNameFilters(QStringLiteral("Textové súbory (*.txt)|*.txt|Všetky súbory (*.*)|*.*")),
              QStringList({QStringLiteral("Textové súbory (*.txt *.TXT)"), QStringLiteral("Všetky súbory (*)")}));
    EXPECT_EQ(qtNameFilters(QStringLiteral("Faktúry|*.xml;*.isdoc")),
              QStringList({QStringLiteral("Faktúry (*.xml *.XML *.isdoc *.ISDOC)")}));
    EXPECT_TRUE(qtNameFilters(QStringLiteral("bez vzoru")).isEmpty());
}

}  // namespace
