// The annual tax depreciation of asset cards, worked out by hand from each act, computed
// through the data module's rule the way the asset window and the year-end transfer use it.

#include "assetsfixture.h"

#include "db/dberror.h"

#include <gtest/gtest.h>

using assets::EOdpisError;
using assetstest::AssetsFirm;
using common::Currency;

namespace {

struct Card {
    const char* druhOdpisu;
    const char* skupina;
    double cenaZara;
    double zvysCeny;
    double cenaZost;
    double technZhRok;
    double neuplat1R;
    int pocetRokov;
    int rokZvysen;
    QDate datZara;
    QDate datVyra;
};

struct Case {
    const char* name;
    bool czech;
    Card card;
    double rocnyOdpis;   // < 0: none
    double sadzba;
    double neuplat1R;
};

// Period: calendar year 2025.
const Case kCases[] = {
    // Slovak act 595/2003, sec. 27: straight-line, group 1 = 4 years.
    {"SK R first year, months from March", false, {"R", "1", 10000, 0, 10000, 0, 0, 1, 0, QDate(2025, 3, 15), {}},
     2084, 25, 416},   // 2500 x 10/12 = 2083.33 -> 2084; 2500 - 2084 unclaimed
    {"SK R first year, whole year", false, {"R", "1", 10000, 0, 10000, 0, 0, 1, 0, QDate(2025, 1, 2), {}}, 2500, 25, 0},
    {"SK R first year before 2012 has no months' share", false,
     {"R", "1", 10000, 0, 10000, 0, 0, 1, 0, QDate(2011, 3, 1), {}}, 2500, 25, 0},
    {"SK R later year", false, {"R", "1", 10000, 0, 7916, 0, 416, 2, 0, QDate(2024, 3, 15), {}}, 2500, 25, 416},
    {"SK R after an increase", false, {"R", "1", 10000, 2000, 5416, 2000, 0, 3, 3, QDate(2023, 3, 1), {}}, 3000, 25, 0},
    {"SK R last year takes the residual only", false, {"R", "1", 10000, 0, 416, 0, 0, 5, 0, QDate(2021, 3, 1), {}},
     416, 25, 0},
    // Sec. 28: accelerated, group 2 = coefficients 6 / 7 / 6.
    {"SK Z first year", false, {"Z", "2", 12000, 0, 12000, 0, 0, 1, 0, QDate(2025, 1, 10), {}}, 2000, 6, 0},
    {"SK Z first year from July", false, {"Z", "2", 12000, 0, 12000, 0, 0, 1, 0, QDate(2025, 7, 1), {}}, 1000, 6, 1000},
    {"SK Z second year less the unclaimed part", false,
     {"Z", "2", 12000, 0, 11000, 0, 1000, 2, 0, QDate(2024, 7, 1), {}}, 3334, 7, 1000},   // 2 x 10000 / 6
    {"SK Z third year", false, {"Z", "2", 12000, 0, 6666, 0, 0, 3, 0, QDate(2023, 1, 10), {}}, 2667, 7, 0},   // 2 x 6666 / 5
    {"SK Z year of the increase", false, {"Z", "2", 12000, 1000, 6666, 1000, 0, 3, 3, QDate(2023, 1, 10), {}},
     2556, 6, 0},   // 2 x 7666 / 6 = 2555.33
    {"SK Z year after the increase", false, {"Z", "2", 12000, 1000, 5110, 0, 0, 4, 3, QDate(2022, 1, 10), {}},
     2044, 6, 0},   // 2 x 5110 / (6 - 1)
    {"SK disposed of before the year", false,
     {"R", "1", 10000, 0, 5000, 0, 0, 3, 0, QDate(2023, 1, 10), QDate(2024, 6, 30)}, 0, 25, 0},
    {"SK disposed of in the year keeps the annual depreciation", false,
     {"R", "1", 10000, 0, 5000, 0, 0, 3, 0, QDate(2023, 1, 10), QDate(2025, 6, 30)}, 2500, 25, 0},
    // Czech act 586/1992, sec. 31: straight-line, group 2 = 11 / 22.25 / 20 %.
    {"CZ R first year, no months' share", true, {"R", "2", 100000, 0, 100000, 0, 0, 1, 0, QDate(2025, 9, 1), {}},
     11000, 11, 0},
    {"CZ R later year", true, {"R", "2", 100000, 0, 89000, 0, 0, 2, 0, QDate(2024, 9, 1), {}}, 22250, 22.25, 0},
    {"CZ R after an increase", true, {"R", "2", 100000, 20000, 86750, 20000, 0, 3, 3, QDate(2023, 9, 1), {}},
     24000, 20, 0},
    {"CZ R rounded up to whole crowns", true, {"R", "1", 50001, 0, 50001, 0, 0, 1, 0, QDate(2025, 2, 1), {}},
     10001, 20, 0},   // 10000.20
    // Sec. 32: accelerated, group 2 = coefficients 5 / 6 / 5.
    {"CZ Z first year", true, {"Z", "2", 100000, 0, 100000, 0, 0, 1, 0, QDate(2025, 9, 1), {}}, 20000, 5, 0},
    {"CZ Z second year", true, {"Z", "2", 100000, 0, 80000, 0, 0, 2, 0, QDate(2024, 9, 1), {}}, 32000, 6, 0},
    {"CZ Z year of the increase", true, {"Z", "2", 100000, 10000, 48000, 10000, 0, 3, 3, QDate(2023, 9, 1), {}},
     23200, 5, 0},   // 2 x 58000 / 5
    {"CZ Z year after the increase", true, {"Z", "2", 100000, 10000, 34800, 0, 0, 4, 3, QDate(2022, 9, 1), {}},
     17400, 5, 0},   // 2 x 34800 / (5 - 1)
    {"CZ Z last year capped at the residual", true, {"Z", "2", 100000, 0, 10000, 0, 0, 6, 0, QDate(2020, 9, 1), {}},
     10000, 6, 0},   // 2 x 10000 / 1
    {"CZ disposed of in the year: half", true,
     {"R", "2", 100000, 0, 66750, 0, 0, 3, 0, QDate(2023, 9, 1), QDate(2025, 6, 30)}, 11125, 22.25, 0},
    {"CZ disposed of before the year", true,
     {"R", "2", 100000, 0, 66750, 0, 0, 3, 0, QDate(2023, 9, 1), QDate(2024, 12, 31)}, 0, 22.25, 0},
    {"CZ no year of depreciation yet", true, {"R", "2", 100000, 0, 100000, 0, 0, 0, 0, QDate(2025, 9, 1), {}}, -1, 0, 0},
};

void fill(db::Table& t, const Card& c)
{
    t[QStringLiteral("ID")].setAsString(QStringLiteral("1"));
    t[QStringLiteral("EVIDCISLO")].setAsString(QStringLiteral("0001"));
    t[QStringLiteral("DRUHODPISU")].setAsString(QString::fromLatin1(c.druhOdpisu));
    t[QStringLiteral("ODPISSKUP")].setAsString(QString::fromLatin1(c.skupina));
    t[QStringLiteral("CENAZARA")].setAsFloat(c.cenaZara);
    t[QStringLiteral("ZVYSCENY")].setAsFloat(c.zvysCeny);
    t[QStringLiteral("CENAZOST")].setAsFloat(c.cenaZost);
    t[QStringLiteral("TECHNZHROK")].setAsFloat(c.technZhRok);
    t[QStringLiteral("NEUPLAT_1R")].setAsFloat(c.neuplat1R);
    t[QStringLiteral("POCETROKOV")].setAsInteger(c.pocetRokov);
    t[QStringLiteral("ROKZVYSEN")].setAsInteger(c.rokZvysen);
    t[QStringLiteral("DATZARA")].setAsDate(c.datZara);
    t[QStringLiteral("DATVYRA")].setAsDate(c.datVyra);
}

TEST(DepreciationByLaw, HandWorkedCasesOfBothActs)
{
    AssetsFirm slovak(false);
    AssetsFirm czech(true);
    for (AssetsFirm* f : {&slovak, &czech})
        f->dmm->OtvorMajet(QStringLiteral("MV"));
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        AssetsFirm& f = k.czech ? czech : slovak;
        assets::TDMM& m = *f.dmm;
        // Filled with the rules off, as an import does; then the rule runs once.
        f.validacia = false;
        m.Majet.append();
        fill(m.Majet, k.card);
        f.validacia = true;
        m.MajetODPISSKUPChange();
        m.Majet.post();
        if (k.rocnyOdpis < 0) {
            EXPECT_TRUE(m.Majet[QStringLiteral("ROCNYODPIS")].isNull());
            continue;
        }
        EXPECT_DOUBLE_EQ(m.Majet[QStringLiteral("ROCNYODPIS")].asFloat(), k.rocnyOdpis);
        EXPECT_NEAR(m.Majet[QStringLiteral("ODPISSADZ")].asFloat(), k.sadzba, 0.001);
        EXPECT_DOUBLE_EQ(m.Majet[QStringLiteral("NEUPLAT_1R")].asFloat(), k.neuplat1R);
    }
}

TEST(DepreciationByLaw, ChangingTheGroupInTheWindowRecomputes)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    m.Majet.append();
    fill(m.Majet, {"R", "", 12000, 0, 12000, 0, 0, 1, 0, QDate(2025, 1, 5), {}});
    EXPECT_TRUE(m.Majet[QStringLiteral("ROCNYODPIS")].isNull());
    m.Majet[QStringLiteral("ODPISSKUP")].setAsString(QStringLiteral("2"));   // 1/6
    EXPECT_DOUBLE_EQ(m.Majet[QStringLiteral("ROCNYODPIS")].asFloat(), 2000);
    m.Majet[QStringLiteral("DRUHODPISU")].setAsString(QStringLiteral("z"));  // k1 = 6
    EXPECT_DOUBLE_EQ(m.Majet[QStringLiteral("ROCNYODPIS")].asFloat(), 2000);
    m.Majet[QStringLiteral("ODPISSKUP")].setAsString(QStringLiteral("3"));   // k1 = 8
    EXPECT_DOUBLE_EQ(m.Majet[QStringLiteral("ROCNYODPIS")].asFloat(), 1500);
    EXPECT_EQ(m.Majet[QStringLiteral("ODPISSADZM")].asInteger(), 8);
    // Method "N": not depreciated, the rate and the depreciation are cleared.
    m.Majet[QStringLiteral("DRUHODPISU")].setAsString(QStringLiteral("N"));
    EXPECT_TRUE(m.Majet[QStringLiteral("ROCNYODPIS")].isNull());
    EXPECT_TRUE(m.Majet[QStringLiteral("ODPISSADZ")].isNull());
    m.Majet.post();
}

TEST(DepreciationByLaw, TheRuleRunsOnlyWithValidationOrDuringTheTransfer)
{
    AssetsFirm f(true);
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    f.validacia = false;
    m.Majet.append();
    fill(m.Majet, {"R", "2", 100000, 0, 100000, 0, 0, 1, 0, QDate(2025, 9, 1), {}});
    m.MajetODPISSKUPChange();
    EXPECT_TRUE(m.Majet[QStringLiteral("ROCNYODPIS")].isNull());
    m.Majet.post();

    // The Czech year-end transfer: validation off, the flag set, a new year of depreciation.
    m.beziRocPrevMajet = true;
    m.Majet.edit();
    m.Majet[QStringLiteral("POCETROKOV")].setAsInteger(2);
    m.MajetODPISSKUPChange();
    m.Majet.post();
    EXPECT_DOUBLE_EQ(m.Majet[QStringLiteral("ROCNYODPIS")].asFloat(), 22250);

    m.OtvorMajet(QStringLiteral("MV"));   // the next opening clears the flag
    EXPECT_FALSE(m.beziRocPrevMajet);
}

TEST(DepreciationByLaw, BadGroupsAndCoefficientsAreRefusedAndNothingIsPosted)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    const int before = m.Majet.recordCount();

    // A group the rates do not hold (Slovak accelerated depreciation has groups 2 and 3 only).
    m.Majet.append();
    f.validacia = false;
    fill(m.Majet, {"Z", "5", 10000, 0, 10000, 0, 0, 1, 0, QDate(2025, 1, 5), {}});
    f.validacia = true;
    EXPECT_THROW(m.MajetODPISSKUPChange(), EOdpisError);
    EXPECT_TRUE(m.Majet[QStringLiteral("ROCNYODPIS")].isNull());
    EXPECT_THROW(m.Majet.post(), EOdpisError);
    m.Majet.cancel();
    EXPECT_EQ(m.Majet.recordCount(), before);

    // A coefficient of 0 in the rates table, and a year past the coefficient.
    ASSERT_TRUE(m.Odpisy.findKey({db::Value("Z"), db::Value("3")}));
    m.Odpisy.edit();
    m.Odpisy[QStringLiteral("SADZBA1MEN")].setAsInteger(0);
    m.Odpisy.post();
    m.Majet.append();
    f.validacia = false;
    fill(m.Majet, {"Z", "3", 10000, 0, 10000, 0, 0, 1, 0, QDate(2025, 1, 5), {}});
    f.validacia = true;
    try {
        m.MajetODPISSKUPChange();
        ADD_FAILURE() << "no refusal";
    } catch (const EOdpisError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("delenie nulou"))) << e.text().toStdString();
    }
    f.validacia = false;
    fill(m.Majet, {"Z", "2", 10000, 0, 3000, 0, 0, 8, 0, QDate(2018, 1, 5), {}});   // 7 - 7 = 0
    f.validacia = true;
    EXPECT_THROW(m.MajetODPISSKUPChange(), EOdpisError);
    m.Majet.cancel();
    EXPECT_EQ(m.Majet.recordCount(), before);
}

TEST(DepreciationByLaw, RoundUpGoesAwayFromZeroToWholeUnits)
{
    using assets::DepreciationRule;
    EXPECT_EQ(DepreciationRule::roundUp(Currency::fromRaw(20833333)), Currency::FromInteger(2084));
    EXPECT_EQ(DepreciationRule::roundUp(Currency::FromInteger(2500)), Currency::FromInteger(2500));
    EXPECT_EQ(DepreciationRule::roundUp(Currency::fromRaw(-15)), Currency::FromInteger(-1));
}

}  // namespace
