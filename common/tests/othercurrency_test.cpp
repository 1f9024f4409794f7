// Amounts in the other currency of the euro changeover, before and after it.

#include "common/othercurrency.h"

#include <gtest/gtest.h>

using common::Currency;
using common::Currency6;
using common::OtherCurrency;
using common::VatSettings;

namespace {

VatSettings settings(const char* defMena)
{
    VatSettings s;
    s.defMena = QString::fromLatin1(defMena);
    s.oldMena = QStringLiteral("SKK");
    s.newMena = QStringLiteral("EUR");
    s.konvKurz = 30.126;
    return s;
}

}  // namespace

TEST(OtherCurrency, BeforeTheChangeoverInTheNewCurrencyAfterItInTheOld)
{
    const auto before = OtherCurrency::of(settings("SKK"));
    const auto after = OtherCurrency::of(settings("EUR"));
    ASSERT_TRUE(before && after);
    // An edit showing 1 after the changeover: 30.126 with two decimals in the old currency.
    EXPECT_EQ(after->valueHint(1, 2), QStringLiteral("30,13 SKK"));
    EXPECT_EQ(before->moneyHint(Currency::FromInteger(100000), 2), QStringLiteral("3 319,39 EUR"));
    EXPECT_EQ(before->moneyHint(Currency::FromInteger(1000), 4), QStringLiteral("33,1939 EUR"));
    EXPECT_EQ(before->priceHint(Currency6::FromInteger(1), 6), QStringLiteral("0,033194 EUR"));
    // Two decimals of a price: rounded to money, divided, rounded again.
    EXPECT_EQ(before->priceHint(Currency6::fromRaw(12345678), 2), QStringLiteral("0,41 EUR"));
    // Decimals a hint does not show leave it as it was.
    EXPECT_FALSE(before->moneyHint(Currency::FromInteger(1), 1));
    EXPECT_FALSE(before->valueHint(1, 5));
    EXPECT_FALSE(before->priceHint(Currency6::FromInteger(1), 7));

    VatSettings czech = settings("CZK");
    czech.country = common::CountryVariant::Czech;
    EXPECT_FALSE(OtherCurrency::of(czech));
    VatSettings noRate = settings("SKK");
    noRate.konvKurz = 0;
    EXPECT_FALSE(OtherCurrency::of(noRate));
}
