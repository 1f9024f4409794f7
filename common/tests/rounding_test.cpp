#include "common/rounding.h"
#include "common/vatsettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace common;

namespace {

// Each test starts from a known firm; the routines read the process-wide settings.
class RoundingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VatSettings::process() = VatSettings{};
        VatSettings::process().defMena = QStringLiteral("EUR");
        VatSettings::process().newMena = QStringLiteral("EUR");
    }
    void TearDown() override { VatSettings::process() = VatSettings{}; }
    static VatSettings& cfg() { return VatSettings::process(); }
};

Currency pct(double p) { return Currency::FromDouble(p); }

}  // namespace

TEST_F(RoundingTest, RoundAmountModesAndCodes)
{
    struct Case { int dec, mode; double in, out; };
    const Case cases[] = {
        {2, 0, 1.005, 1.01}, {2, 0, 2.675, 2.68}, {2, 0, -2.675, -2.68}, {0, 0, -2.5, -3},
        {3, 0, 0.0005, 0.001},
        {2, 3, 0.125, 0.12}, {2, 3, 0.135, 0.14}, {2, 3, 1.455, 1.46}, {2, 3, 1.465, 1.46},
        {0, 3, 2.5, 2}, {0, 3, 3.5, 4}, {0, 3, -2.5, -2},
        {2, 1, 2.999, 2.99}, {2, 1, -2.999, -2.99}, {2, 1, 0.57, 0.57}, {2, 1, 8.2, 8.2},
        {2, 2, 2.001, 2.01}, {2, 2, -2.001, -2.01}, {2, 2, 0.07, 0.07}, {2, 2, 1.1, 1.1},
        {8, 0, 1.025, 1.05}, {8, 0, 1.024, 1.00}, {8, 1, 1.049, 1.00}, {8, 2, 1.001, 1.05},
        {9, 0, 1.25, 1.5}, {9, 0, 1.24, 1.0}, {9, 0, -1.25, -1.5},
        {2, 7, 1.005, 1.01},   // unknown mode acts as 0
        {0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundAmount(quint8(c.dec), quint8(c.mode), c.in), c.out)
            << "dec " << c.dec << " mode " << c.mode << " in " << c.in;

    // The scaled-back product, not the double nearest to 4.35; as money it is 4.3500.
    EXPECT_EQ(RoundAmount(2, 0, 4.35), 4.3500000000000005);
    EXPECT_EQ(RoundAmountCurrency(2, 0, 4.35).raw(), 43500);
    EXPECT_EQ(RoundToWhole(0, 2.5), 3);
    EXPECT_EQ(RoundToWhole(1, -2.9), -2);
}

TEST_F(RoundingTest, DecimalRoundHalvesAwayAndPassesNonFinite)
{
    EXPECT_EQ(DecimalRound(2.5, 0), 3.0);
    EXPECT_EQ(DecimalRound(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(DecimalRound(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(DecimalRound(1250, -2), 1300);
    EXPECT_TRUE(std::isnan(DecimalRound(std::nan(""), 2)));
    EXPECT_TRUE(std::isinf(DecimalRound(INFINITY, 2)));
}

TEST_F(RoundingTest, PercentagesAndReducedDeduction)
{
    const auto c6 = [](double v) { return Currency6::FromDouble(v); };
    EXPECT_EQ(MarkupPercent(c6(150), c6(120)).raw(), 250000);          // 25 %
    EXPECT_EQ(MarkupPercent(c6(100), c6(3)).raw(), 32333300);          // 3233.33 %
    EXPECT_EQ(MarkupPercent(c6(100), Currency6()).raw(), 0);
    EXPECT_EQ(MarginPercent(c6(3), c6(1)).raw(), 666600);              // 66.666.. toward zero
    EXPECT_EQ(MarginPercent(Currency6(), c6(1)).raw(), 0);

    const Currency vat = Currency::FromDouble(20);
    EXPECT_EQ(ReducedVatDeductionForPercent(2, 50, vat).raw(), 100000);
    EXPECT_EQ(ReducedVatDeductionForPercent(2, 33.333, vat).raw(), 66700);
    for (double p : {0.0, -5.0, 100.0, 99.991})
        EXPECT_EQ(ReducedVatDeductionForPercent(2, p, vat), vat) << p;
}

TEST_F(RoundingTest, ConversionByRate)
{
    cfg().konvKurz = 30.126;
    const Currency amount = Currency::FromDouble(1000);
    EXPECT_EQ(ConvertByRate2(amount).raw(), 331900);       // 33.1939 -> 33.19
    EXPECT_EQ(ConvertByRate4(amount).raw(), 331939);
    EXPECT_EQ(ConvertByRateDec(0, amount).raw(), 330000);
    cfg().konvKurz = 0;
    EXPECT_THROW(ConvertByRate2(amount), std::domain_error);
}

TEST_F(RoundingTest, SlovakVatFamily)
{
    // Changed over: two decimals; before the changeover one decimal.
    EXPECT_DOUBLE_EQ(VatFromGross(pct(20), 100), 16.67);
    EXPECT_DOUBLE_EQ(VatFromGross(pct(20), -100), -16.67);
    EXPECT_DOUBLE_EQ(NetFromGross(pct(20), 100), 83.33);
    EXPECT_DOUBLE_EQ(VatFromNet(pct(20), 10.01), 2.0);
    EXPECT_DOUBLE_EQ(VatFromNet(pct(20), -10.03), -2.01);
    cfg().newMena = QStringLiteral("SKK");
    EXPECT_DOUBLE_EQ(VatFromGross(pct(20), 100), 16.7);
    EXPECT_DOUBLE_EQ(VatFromNet(pct(19), 10.5), 2.0);
    EXPECT_DOUBLE_EQ(VatFromGross2(pct(20), 100), 16.67);
    EXPECT_DOUBLE_EQ(VatFromGrossDec(3, pct(20), 100), 16.667);
    EXPECT_DOUBLE_EQ(NetFromGrossDec(0, pct(20), 100), 83);
    EXPECT_DOUBLE_EQ(VatFromNetDec(3, pct(10), 1.2345), 0.123);
    EXPECT_DOUBLE_EQ(VatFromGrossPlain(2, pct(10), 110), 10);
}

TEST_F(RoundingTest, RateCapAt98Percent)
{
    const Currency over = Currency::fromRaw(980001);
    const Currency at = Currency::fromRaw(980000);
    for (bool czech : {false, true}) {
        cfg().country = czech ? CountryVariant::Czech : CountryVariant::Slovak;
        EXPECT_EQ(VatFromGross(over, 100), 0);
        EXPECT_EQ(VatFromNet(over, 100), 0);
        EXPECT_EQ(VatFromGross2(over, 100), 0);
        EXPECT_EQ(VatFromNet2(over, 100), 0);
        EXPECT_EQ(VatFromGrossDec(2, over, 100), 0);
        EXPECT_EQ(VatFromNetDec(2, over, 100), 0);
        EXPECT_EQ(VatFromGrossNoCoef(2, over, 100), 0);
        EXPECT_EQ(VatFromGrossPlain(2, over, 100), 0);
        EXPECT_EQ(NetFromGross(over, 100), 100);
        EXPECT_DOUBLE_EQ(VatFromNet2(at, 100), 98);
        EXPECT_DOUBLE_EQ(VatFromGrossPlain(2, at, 198), 98);
        EXPECT_DOUBLE_EQ(VatOnNetRate(2, Currency::FromDouble(150), 100), 150);  // no cap
    }
}

TEST_F(RoundingTest, CzechVatUsesFirmRoundingAndCoefficient)
{
    cfg().country = CountryVariant::Czech;
    cfg().zaokDph = 2;
    cfg().spZaokDph = 0;
    cfg().koefDph = true;
    EXPECT_DOUBLE_EQ(VatFromGross(pct(21), 121), 21.01);     // 121 x 0.1736 = 21.0056
    EXPECT_DOUBLE_EQ(VatFromGross(pct(21), -121), -21.01);
    cfg().spZaokDph = 1;
    EXPECT_DOUBLE_EQ(VatFromGross(pct(21), 121), 21.0);
    EXPECT_DOUBLE_EQ(VatFromGross(pct(21), -121), -21.0);
    EXPECT_DOUBLE_EQ(VatFromGrossDec(3, pct(21), 121), 21.005);
    EXPECT_DOUBLE_EQ(VatFromGrossNoCoef(2, pct(21), 121), 21.0);   // never the coefficient
    cfg().zaokDph = 0;
    cfg().spZaokDph = 2;
    EXPECT_DOUBLE_EQ(VatFromGross(pct(21), 121), 22);
    EXPECT_DOUBLE_EQ(VatFromNet(pct(21), 100.01), 22);
    EXPECT_DOUBLE_EQ(VatFromNet(pct(21), -100.01), -22);
    cfg().koefDph = false;
    cfg().zaokDph = 2;
    cfg().spZaokDph = 0;
    EXPECT_DOUBLE_EQ(VatFromGross(pct(21), 100), 17.36);     // 17.3553...
    EXPECT_DOUBLE_EQ(VatFromNet2(pct(21), 10.01), 2.1);
}

TEST_F(RoundingTest, NetPriceForRoundedGross)
{
    cfg().skDesMiest = 2;
    cfg().sZaokCien = 0;      // whole units
    cfg().skZaokCien = 0;
    // 8.30 net + 20 % = 9.96 gross -> 10 -> net 8.33
    EXPECT_EQ(NetPriceForRoundedGross(20, 8.30).raw(), 8330000);
}

TEST_F(RoundingTest, DistributeOverVatBases)
{
    const auto m = [](double v) { return Currency::FromDouble(v); };
    cfg().sadzbaDph1 = 10;
    cfg().sadzbaDph2 = 20;

    {   // nothing in the bases, or no spreading: all of it goes to Other
        for (quint8 method : {0, 1}) {
            Currency b0, b1, b2, other = m(50), v1, v2;
            DistributeOverVatBases(b0, b1, b2, other, v1, v2, m(1.5), method, false, true);
            EXPECT_EQ(other, m(48.5));
        }
        Currency b0 = m(10), b1, b2, other, v1, v2;
        DistributeOverVatBases(b0, b1, b2, other, v1, v2, m(1), 0, false, true);
        EXPECT_EQ(b0, m(10));
        EXPECT_EQ(other, m(-1));
    }
    {   // spread over net bases with VAT recomputed; the six values keep the total
        Currency b0 = m(100), b1 = m(100), b2 = m(100), other = m(0), v1 = m(10), v2 = m(20);
        const Currency before = b0 + b1 + b2 + other + v1 + v2;
        const Currency amount = m(33);
        DistributeOverVatBases(b0, b1, b2, other, v1, v2, amount, 1, false, true);
        EXPECT_EQ(b0 + b1 + b2 + other + v1 + v2, before - amount);
        EXPECT_EQ(b0, m(90));
        EXPECT_EQ(v1, m(9));
        EXPECT_EQ(v2, m(18));
    }
    {   // amounts with VAT: VAT from the new gross; the difference lands on the largest base
        Currency b0 = m(0), b1 = m(0), b2 = m(83.33), other = m(0), v1 = m(0), v2 = m(16.67);
        DistributeOverVatBases(b0, b1, b2, other, v1, v2, m(0.01), 1, true, true);
        EXPECT_EQ(b2 + v2, m(99.99));
        EXPECT_EQ(v2, m(16.67));
        EXPECT_EQ(b2, m(83.32));
    }
    {   // without recalculation the VAT stays and the bases absorb the change
        Currency b0 = m(0), b1 = m(50), b2 = m(0), other = m(0), v1 = m(5), v2 = m(0);
        DistributeOverVatBases(b0, b1, b2, other, v1, v2, m(5.5), 1, false, false);
        EXPECT_EQ(v1, m(5));
        EXPECT_EQ(b1, m(44.5));
    }
}

TEST_F(RoundingTest, VatRatePeriodIndex)
{
    struct Case { int y, m, d, sk, cz; };
    const Case cases[] = {
        {2024, 6, 1, 1, 1}, {2020, 1, 1, 1, 1}, {2019, 12, 31, 2, 1}, {2016, 1, 1, 4, 1},
        {2015, 12, 31, 5, 2}, {2007, 10, 1, 7, 4}, {2007, 9, 30, 8, 4}, {2004, 5, 1, 9, 6},
        {2004, 4, 30, 10, 7}, {1990, 1, 1, 10, 7},
    };
    for (const Case& c : cases) {
        cfg().country = CountryVariant::Slovak;
        EXPECT_EQ(VatRatePeriodIndex(QDate(c.y, c.m, c.d)), c.sk) << c.y << "-" << c.m << "-" << c.d;
        cfg().country = CountryVariant::Czech;
        EXPECT_EQ(VatRatePeriodIndex(QDate(c.y, c.m, c.d)), c.cz) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(VatRatePeriodIndex(QDate()), 0);
    EXPECT_EQ(VatRatePeriodIndex(QDate(1899, 12, 30)), 0);
}

TEST_F(RoundingTest, CurrencyQuestions)
{
    for (const char* code : {"_K", "_P", "_M", "_I", "_S", "_X"})
        EXPECT_TRUE(IsTaxTransferItemType(QString::fromLatin1(code)));
    for (const char* code : {"_k", "K", "", "_KX"})
        EXPECT_FALSE(IsTaxTransferItemType(QString::fromLatin1(code)));

    cfg().defMena = QStringLiteral("SKK");
    cfg().newMena = QStringLiteral("EUR");
    EXPECT_FALSE(IsNewCurrencyHome());
    EXPECT_EQ(HomeCurrencyCode(true), QStringLiteral("SKK"));
    EXPECT_TRUE(IsForeignCurrency(QStringLiteral("eur")));
    EXPECT_FALSE(IsForeignCurrency(QStringLiteral("skk")));
    EXPECT_FALSE(IsForeignCurrency(QString()));
    cfg().defMena = QStringLiteral("EUR");
    EXPECT_TRUE(IsNewCurrencyHome());
    EXPECT_EQ(HomeCurrencyCode(true), QStringLiteral("€"));
    EXPECT_EQ(HomeCurrencyCode(false), QStringLiteral("EUR"));
}
