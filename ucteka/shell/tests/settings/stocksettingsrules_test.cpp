#include "ucteka/shell/settings/stocksettingsrules.h"

#include <gtest/gtest.h>

using shell::StockSettingsRules;

namespace {

QStringList texts(const std::vector<StockSettingsRules::Choice>& l)
{
    QStringList t;
    for (const auto& c : l)
        t << c.text;
    return t;
}

}  // namespace

TEST(StockSettingsRules, RoundingListsFollowDecimalsCurrencyAndCountry)
{
    EXPECT_EQ(texts(StockSettingsRules::roundingListA(2, false)),
              (QStringList{"0,01", "0,10", "1,00"}));
    EXPECT_EQ(texts(StockSettingsRules::roundingListA(2, true)),
              (QStringList{"0,01", "0,10", "0,50", "1,00"}));
    EXPECT_EQ(texts(StockSettingsRules::roundingListA(4, false)),
              (QStringList{"0,01", "0,10", "1,00", "0,001", "0,0001"}));
    EXPECT_EQ(texts(StockSettingsRules::roundingListA(6, false)),
              (QStringList{"0,01", "0,10", "1,00", "0,001", "0,0001", "0,00001", "0,000001"}));
    EXPECT_EQ(texts(StockSettingsRules::roundingListB(3, false, true)),
              (QStringList{"0,01", "0,05", "0,10", "1,00", "0,001"}));
    EXPECT_EQ(texts(StockSettingsRules::roundingListB(3, false, false)),
              (QStringList{"0,01", "0,10", "1,00", "0,001"}));
    // The codes are the data module's rounding codes.
    const auto b = StockSettingsRules::roundingListB(6, true, true);
    EXPECT_EQ(b[1].code, 8);
    EXPECT_EQ(b[3].code, 9);
    EXPECT_EQ(b.back().code, 6);
}

TEST(StockSettingsRules, LoweringTouchesOnlyDecimalCodesFinerThanTheDefault)
{
    const struct {
        int code, decimals, expected;
    } cases[] = {{6, 4, 4}, {5, 4, 4}, {4, 4, 4}, {3, 4, 3}, {2, 2, 2}, {0, 2, 0},
                 {8, 4, 8},   // 0,05 is no decimal count
                 {9, 2, 9}};  // nor is 0,50
    for (const auto& c : cases)
        EXPECT_EQ(StockSettingsRules::loweredRounding(c.code, c.decimals), c.expected)
            << c.code << " for " << c.decimals;
}

TEST(StockSettingsRules, CompositeCardChoices)
{
    using C = StockSettingsRules::Composite;
    const C vybrana = StockSettingsRules::composite(0, 1, false);
    EXPECT_FALSE(vybrana.polEnabled);
    EXPECT_FALSE(vybrana.rozkladEnabled);
    EXPECT_EQ(vybrana.rozklad, false);
    const C polozky = StockSettingsRules::composite(1, 0, false);
    EXPECT_FALSE(polozky.polEnabled);
    EXPECT_EQ(polozky.rozklad, true);
    // On creation the stored value of "Iba jej položky" stays as it is.
    EXPECT_FALSE(StockSettingsRules::composite(1, 0, true).rozklad.has_value());
    const C vsetkoKarta = StockSettingsRules::composite(2, 0, false);
    EXPECT_TRUE(vsetkoKarta.polEnabled);
    EXPECT_FALSE(vsetkoKarta.rozkladEnabled);
    EXPECT_EQ(vsetkoKarta.rozklad, false);
    const C vsetkoPolozky = StockSettingsRules::composite(2, 1, false);
    EXPECT_TRUE(vsetkoPolozky.rozkladEnabled);
    EXPECT_FALSE(vsetkoPolozky.rozklad.has_value());
}

TEST(StockSettingsRules, MovementEditRights)
{
    auto r = StockSettingsRules::editRightsOnShow(1, 1, -1, true);
    EXPECT_TRUE(r.main);
    EXPECT_TRUE(r.printedEnabled);
    EXPECT_TRUE(r.printed);
    EXPECT_FALSE(r.postedEnabled);
    r = StockSettingsRules::editRightsOnShow(0, 0, 1, false);   // a user under a main password
    EXPECT_FALSE(r.printedEnabled);
    EXPECT_FALSE(r.postedEnabled);
    EXPECT_TRUE(r.posted);

    EXPECT_EQ(StockSettingsRules::dependentItem(true, true, false), 1);
    EXPECT_EQ(StockSettingsRules::dependentItem(true, false, false), 0);
    EXPECT_EQ(StockSettingsRules::dependentItem(false, false, true), -1);
    EXPECT_FALSE(StockSettingsRules::dependentItem(false, true, false).has_value());
}

TEST(StockSettingsRules, IntrastatDutyFrom2022IsFullOnlyInSlovakia)
{
    const auto sk22 = StockSettingsRules::intrastatDuty(true, QDate(2022, 1, 1));
    ASSERT_EQ(sk22.size(), 1u);
    EXPECT_EQ(sk22[0].code, 1);
    EXPECT_TRUE(sk22[0].text.startsWith(QStringLiteral("Príjem - úplné hlásenie,")));
    EXPECT_EQ(StockSettingsRules::intrastatDuty(true, QDate(2021, 12, 31)).size(), 4u);
    EXPECT_EQ(StockSettingsRules::intrastatDuty(false, QDate(2023, 1, 1)).size(), 4u);
    EXPECT_FALSE(StockSettingsRules::fullReportOnly(true, QDate()));
    EXPECT_EQ(StockSettingsRules::eanPrefix(QStringLiteral("859 - Česko")), QStringLiteral("859"));
}
