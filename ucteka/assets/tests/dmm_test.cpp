// The operations of the assets data module as the journals, statements, year-end transfer
// and conversions call them.

#include "assetsfixture.h"

#include "db/dberror.h"

#include <gtest/gtest.h>

using assetstest::AssetsFirm;
using common::Currency;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void addAsset(db::Table& t, const QString& id, const QString& evid, const QDate& zara, double rocny,
              const QString& druhOdpisu = QStringLiteral("R"), QDate vyra = {}, bool prerus = false)
{
    t.append();
    t[QStringLiteral("ID")].setAsString(id);
    t[QStringLiteral("EVIDCISLO")].setAsString(evid);
    t[QStringLiteral("TEXT")].setAsString(u("Karta ") + evid);
    t[QStringLiteral("DATZARA")].setAsDate(zara);
    t[QStringLiteral("DATVYRA")].setAsDate(vyra);
    t[QStringLiteral("DRUHODPISU")].setAsString(druhOdpisu);
    t[QStringLiteral("PRERUSODP")].setAsBoolean(prerus);
    t[QStringLiteral("ROCNYODPIS")].setAsFloat(rocny);
    t.post();
}

TEST(AssetsModule, OpeningFollowsTheUsersOrderAndStandsOnTheLastRecord)
{
    AssetsFirm f;
    int choice = 1;
    f.context.sortChoice = [&choice](TTypAgendy) { return choice; };
    f.dmm = std::make_unique<assets::TDMM>(*f.database, f.dialogs, f.validacia, f.context);
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    f.validacia = false;
    addAsset(m.Majet, QStringLiteral("1"), QStringLiteral("0002"), QDate(2024, 1, 1), 0);
    addAsset(m.Majet, QStringLiteral("2"), QStringLiteral("0001"), QDate(2025, 5, 1), 0);
    m.ZatvorMajet();
    EXPECT_FALSE(m.Majet.active());
    EXPECT_FALSE(m.Odpisy.active());

    m.beziRocPrevMajet = true;
    m.OtvorMajet(QStringLiteral("mv"));
    EXPECT_FALSE(m.beziRocPrevMajet);
    EXPECT_EQ(m.Majet.indexName(), QStringLiteral("DATZARA"));
    EXPECT_EQ(m.Majet[QStringLiteral("EVIDCISLO")].asString(), QStringLiteral("0001"));   // latest date
    for (db::Table* t : {&m.Odpisy, &m.MajHIST, &m.MajPrerO, &m.MajTZhod, &m.MajDanOd, &m.MajUctOd})
        EXPECT_TRUE(t->active()) << t->name.toStdString();
    EXPECT_FALSE(m.DMajet.active());
    m.ZatvorMajet();

    choice = 0;
    m.OtvorMajet(QStringLiteral("MV"));
    EXPECT_EQ(m.Majet.indexName(), QStringLiteral("EVIDCISLO"));
    EXPECT_EQ(m.Majet[QStringLiteral("EVIDCISLO")].asString(), QStringLiteral("0002"));

    m.OtvorMajet(QStringLiteral("CE"));
    m.OtvorMajet(QStringLiteral("MD"));
    EXPECT_TRUE(m.Ceniny.active() && m.CenPohyb.active() && m.DMajet.active());
    m.OtvorMajet(QStringLiteral("XX"));   // nothing else
    m.ZatvorMajet();
    EXPECT_FALSE(m.Ceniny.active() || m.CenPohyb.active() || m.DMajet.active() || m.Majet.active());
}

TEST(AssetsModule, TaxDepreciationRowOfAnAssetAndYear)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    {
        db::Table t(f.database.get(), QStringLiteral("MajDanOd.DBF"));
        t.open();
        t.appendRecord({db::Value("A1"), db::Value(2024), db::Value(2500.0), db::Value(7500.0)});
        t.appendRecord({db::Value("A1"), db::Value(2025), db::Value(2500.0), db::Value(5000.0)});
        t.appendRecord({db::Value("A10"), db::Value(2025), db::Value(99.0), db::Value(1.0)});
    }
    Currency odpis, zost;
    // Closed: opened for the look-up and closed again.
    EXPECT_TRUE(m.je_DanOdpis(QStringLiteral("A1"), 2025, odpis, zost));
    EXPECT_EQ(odpis, Currency::FromInteger(2500));
    EXPECT_EQ(zost, Currency::FromInteger(5000));
    EXPECT_FALSE(m.MajDanOd.active());
    m.OtvorMajet(QStringLiteral("MV"));
    EXPECT_FALSE(m.je_DanOdpis(QStringLiteral("A1"), 2023, odpis, zost));
    EXPECT_TRUE(odpis.isZero() && zost.isZero());
    EXPECT_FALSE(m.je_DanOdpis(QStringLiteral("A"), 2025, odpis, zost));   // no prefix match
    EXPECT_TRUE(m.MajDanOd.active());
}

TEST(AssetsModule, TechnicalImprovementsByYearWithTheFiscalYearShift)
{
    AssetsFirm f(false, QDate(2024, 7, 1));   // fiscal year July to June
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    f.validacia = false;
    addAsset(m.Majet, QStringLiteral("7"), QStringLiteral("0007"), QDate(2023, 2, 1), 0, QStringLiteral("R"),
             QDate(2025, 11, 30));
    auto tz = [&](const QDate& d, double v) {
        m.MajTZhod.appendRecord({db::Value("7"), db::Value(1), db::Value(d), db::Value("TZ"), db::Value(v)});
    };
    tz(QDate(2023, 1, 15), 1);      // before inclusion: never
    tz(QDate(2023, 3, 1), 10);
    tz(QDate(2024, 2, 1), 100);
    tz(QDate(2024, 8, 1), 1000);    // fiscal year 2025 when shifted
    tz(QDate(2025, 3, 1), 10000);
    tz(QDate(2025, 12, 1), 100000); // after disposal: never
    m.MajTZhod.appendRecord({db::Value("8"), db::Value(1), db::Value(QDate(2024, 3, 1)), db::Value("x"), db::Value(5.0)});

    Currency akt, sum;
    EXPECT_TRUE(m.je_TechZhodn(QStringLiteral("7"), 2024, 0, false, akt, sum));
    EXPECT_EQ(akt, Currency::FromInteger(1100));
    EXPECT_EQ(sum, Currency::FromInteger(10));
    EXPECT_TRUE(m.je_TechZhodn(QStringLiteral("7"), 2024, 0, true, akt, sum));
    EXPECT_EQ(akt, Currency::FromInteger(100));
    EXPECT_EQ(sum, Currency::FromInteger(10));
    EXPECT_TRUE(m.je_TechZhodn(QStringLiteral("7"), 2025, 0, true, akt, sum));
    EXPECT_EQ(akt, Currency::FromInteger(11000));
    EXPECT_EQ(sum, Currency::FromInteger(110));
    EXPECT_FALSE(m.je_TechZhodn(QStringLiteral("7"), 2026, 0, false, akt, sum));
    EXPECT_EQ(sum, Currency::FromInteger(11110));
    // One month of the year, the earlier months of the year counted as before.
    EXPECT_TRUE(m.je_TechZhodn(QStringLiteral("7"), 2025, 3, false, akt, sum));
    EXPECT_EQ(akt, Currency::FromInteger(10000));
    EXPECT_EQ(sum, Currency::FromInteger(1110));
}

TEST(AssetsModule, YearsTaxDepreciationTotalListsTheCardsLeftOut)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    f.validacia = false;
    addAsset(m.Majet, QStringLiteral("1"), QStringLiteral("0001"), QDate(2024, 3, 1), 2500.50);
    addAsset(m.Majet, QStringLiteral("2"), QStringLiteral("0002"), QDate(2025, 12, 31), 100);
    addAsset(m.Majet, QStringLiteral("3"), QStringLiteral("0003"), QDate(2026, 1, 1), 7);            // later period
    addAsset(m.Majet, QStringLiteral("4"), QStringLiteral("0004"), QDate(2020, 1, 1), 9, QStringLiteral("R"),
             QDate(2024, 12, 31));                                                                     // disposed
    addAsset(m.Majet, QStringLiteral("5"), QStringLiteral("0005"), QDate(2020, 1, 1), 11, QStringLiteral("R"), {},
             true);                                                                                    // interrupted
    addAsset(m.Majet, QStringLiteral("6"), QStringLiteral("0006"), QDate(2020, 1, 1), 13, QStringLiteral("n"));
    addAsset(m.Majet, QStringLiteral("7"), QStringLiteral("0007"), QDate(2020, 1, 1), 40, QStringLiteral("Z"),
             QDate(2025, 2, 1));                                                                       // disposed this year
    m.Majet.first();
    const QString here = m.Majet[QStringLiteral("EVIDCISLO")].asString();
    f.dialogs.expectMessage(MsgDlgType::Information, u("0003 Karta 0003 - nie je zaradená"), ModalResult::OK);
    EXPECT_EQ(m.VratSumarDanOdpisov(), Currency::FromDouble(2640.50));
    EXPECT_EQ(m.VynechaneKarty.size(), 4);
    EXPECT_TRUE(m.VynechaneKarty.join(u'|').contains(u("0004 Karta 0004 - vyradená")));
    EXPECT_TRUE(m.VynechaneKarty.join(u'|').contains(u("0005 Karta 0005 - prerušené odpisovanie")));
    EXPECT_TRUE(m.VynechaneKarty.join(u'|').contains(u("0006 Karta 0006 - neodpisuje sa")));
    EXPECT_EQ(m.Majet[QStringLiteral("EVIDCISLO")].asString(), here);   // the window's record stays
    EXPECT_EQ(f.dialogs.pending(), 0);

    // Closed tables are opened for the total and closed again; nothing left out, no message.
    m.ZatvorMajet();
    db::Table t(f.database.get(), QStringLiteral("Majet.DBF"));
    t.open();
    while (!t.isEmpty()) {
        t.first();
        t.remove();
    }
    t.close();
    EXPECT_EQ(m.VratSumarDanOdpisov(), Currency());
    EXPECT_FALSE(m.Majet.active());
}

TEST(AssetsModule, ValuablesCountsAreRecomputedFromTheirMovements)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    {
        db::Table cen(f.database.get(), QStringLiteral("CENINY.DBF"));
        cen.open();
        cen.appendRecord({db::Value(1), db::Value("Známky"), db::Value(0.9), db::Value(10), db::Value(10)});
        cen.appendRecord({db::Value(2), db::Value("Stravné lístky"), db::Value(4.5), db::Value(5), db::Value(3)});
        cen.appendRecord({db::Value(3), db::Value("Kolky"), db::Value(10.0), db::Value(2), db::Value(2)});
        db::Table mov(f.database.get(), QStringLiteral("CENPOHYB.DBF"));
        mov.open();
        mov.appendRecord({db::Value(1), db::Value(QDate(2025, 1, 5)), db::Value(4), db::Value(-1)});
        mov.appendRecord({db::Value(1), db::Value(QDate(2025, 2, 5)), db::Value(20), db::Value(1)});
        mov.appendRecord({db::Value(2), db::Value(QDate(2025, 2, 5)), db::Value(2), db::Value(-1)});
    }
    m.OtvorMajet(QStringLiteral("CE"));
    EXPECT_EQ(m.Ceniny[QStringLiteral("CISLO")].asInteger(), 3);   // on the last record

    int posts = 0;
    m.Ceniny.events.afterPost = [&posts](db::Dataset&) { ++posts; };
    EXPECT_TRUE(m.AktualizujPocetCE());
    EXPECT_EQ(posts, 1);   // only the valuable whose count differed
    const int expected[] = {26, 3, 2};
    for (int cislo = 1; cislo <= 3; ++cislo) {
        ASSERT_TRUE(m.Ceniny.findKey({db::Value(cislo)}));
        EXPECT_EQ(m.Ceniny[QStringLiteral("POCET")].asInteger(), expected[cislo - 1]);
    }
    // Calculated value and movement texts.
    ASSERT_TRUE(m.Ceniny.findKey({db::Value(1)}));
    EXPECT_DOUBLE_EQ(m.Ceniny[QStringLiteral("Celkom")].asFloat(), 23.4);
    m.CenPohyb.first();
    EXPECT_EQ(m.CenPohyb[QStringLiteral("DRUHPOHYBU")].displayText(), u("Výdaj"));
    m.CenPohyb.next();
    EXPECT_EQ(m.CenPohyb[QStringLiteral("DRUHPOHYBU")].displayText(), u("Príjem"));
}

TEST(AssetsModule, SmallAssetsTotalsAndKinds)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MD"));
    m.DMajet.append();
    m.DMajet[QStringLiteral("EVIDCISLO")].setAsString(QStringLiteral("0001"));
    m.DMajet[QStringLiteral("POCETZARA")].setAsInteger(5);
    m.DMajet[QStringLiteral("POCETVYRA")].setAsInteger(2);
    m.DMajet[QStringLiteral("CENAJ")].setAsFloat(33.33);
    m.DMajet[QStringLiteral("DRUH")].setText(QStringLiteral("nehm"));
    m.DMajet.post();
    EXPECT_DOUBLE_EQ(m.DMajet[QStringLiteral("PocetJAkt")].asFloat(), 3);
    EXPECT_DOUBLE_EQ(m.DMajet[QStringLiteral("Celkom")].asFloat(), 99.99);
    EXPECT_EQ(m.DMajet[QStringLiteral("DRUH")].asString(), QStringLiteral("N"));
    EXPECT_EQ(m.DMajet[QStringLiteral("DRUH")].displayText(), u("nehmotný"));
    m.DMajet.edit();
    m.DMajet[QStringLiteral("DRUH")].setText(QStringLiteral("x"));
    m.DMajet.post();
    EXPECT_EQ(m.DMajet[QStringLiteral("DRUH")].displayText(), u("hmotný"));
}

TEST(AssetsModule, RateMethodTextsOfTheRatesTable)
{
    AssetsFirm f;
    assets::TDMM& m = *f.dmm;
    m.OtvorMajet(QStringLiteral("MV"));
    ASSERT_TRUE(m.Odpisy.findKey({db::Value("Z"), db::Value("2")}));
    EXPECT_EQ(m.Odpisy[QStringLiteral("DRUH")].displayText(), u("zrýchlený"));
    ASSERT_TRUE(m.Odpisy.findKey({db::Value("R"), db::Value("4")}));
    EXPECT_EQ(m.Odpisy[QStringLiteral("DRUH")].displayText(), u("rovnomerný"));
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"zrýchlený", "Z"}, {"z", "Z"}, {"Zrých", "Z"}, {"rovnomerný", "R"}, {"x", "R"}, {"", "R"}};
    for (const auto& c : cases) {
        m.Odpisy.edit();
        m.Odpisy[QStringLiteral("DRUH")].setText(u(c.typed));
        EXPECT_EQ(m.Odpisy[QStringLiteral("DRUH")].asString(), QLatin1String(c.stored)) << c.typed;
        m.Odpisy.cancel();
    }
    // A posted change is on disk for another reader at once.
    m.Odpisy.edit();
    m.Odpisy[QStringLiteral("PZVYS")].setAsFloat(1.5);
    m.Odpisy.post();
    db::Table other(f.database.get(), QStringLiteral("ODPISY.DBF"));
    other.open();
    other.setIndexName(QStringLiteral("DRUHSKUP"));
    ASSERT_TRUE(other.findKey({db::Value("R"), db::Value("4")}));
    EXPECT_DOUBLE_EQ(other[QStringLiteral("PZVYS")].asFloat(), 1.5);
}

TEST(AssetsModule, EditRightsAbortSilentlyAlsoWithValidationOff)
{
    for (const bool rightsInForce : {true, false}) {
        SCOPED_TRACE(rightsInForce ? "rights module" : "older scheme");
        AssetsFirm f;
        assets::TDMM& m = *f.dmm;
        m.OtvorMajet(QStringLiteral("MV"));
        m.OtvorMajet(QStringLiteral("MD"));
        f.validacia = false;
        addAsset(m.Majet, QStringLiteral("1"), QStringLiteral("0001"), QDate(2024, 1, 1), 0);
        m.DMajet.appendRecord({db::Value("1"), db::Value(1), db::Value("0001")});
        f.rightsInForce = rightsInForce;
        if (rightsInForce)
            f.deniedCodes = {QStringLiteral("MV_EDIT")};
        else
            f.deniedAgendas = {int(agMV)};
        EXPECT_THROW(m.Majet.edit(), db::Abort);
        EXPECT_EQ(m.Majet.state(), db::DsState::Browse);
        m.DMajet.edit();   // the other register is allowed
        m.DMajet.cancel();
        if (rightsInForce)
            f.deniedCodes = {QStringLiteral("MD_EDIT")};
        else
            f.deniedAgendas = {int(agMD)};
        EXPECT_THROW(m.DMajet.edit(), db::Abort);
        m.Majet.edit();
        m.Majet.cancel();
        EXPECT_EQ(f.dialogs.pending(), 0);
    }
}

}  // namespace
