#include "ucteka/data/currencies.h"

#include "tests/support/scripteddialogs.h"
#include "templatefoldertest.h"

#include "common/vatsettings.h"
#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <memory>

using data::Currencies;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class CurrenciesTest : public datatest::TemplateFolderTest {
protected:
    void SetUp() override
    {
        openTemplates();
        Currencies::Context c;
        c.validacia = [this] { return validacia; };
        c.workingDate = [] { return QDate(2026, 3, 15); };
        c.rateWindowOpen = [this] { return windowOpen; };
        c.homeCurrency = [] { return QStringLiteral("EUR"); };
        c.konvKurz = [] { return 30.126; };
        c.kurzDatOd = [] { return QDate(2008, 7, 8); };
        cur = std::make_unique<Currencies>(*database, dialogs, c);
        cur->open();
    }
    void TearDown() override
    {
        cur.reset();
        closeTemplates();
    }
    // A rate row written as it stands, without the rules.
    void addRate(const QDate& d, const QString& mena, double zahr, double sk, const QString& kodN = {})
    {
        const bool v = validacia;
        validacia = false;
        cur->Kurzy.append();
        cur->Kurzy["DATUM"].setAsDate(d);
        cur->Kurzy["MENA"].setAsString(mena);
        cur->Kurzy["KURZ_ZAHR"].setAsFloat(zahr);
        cur->Kurzy["KURZ_SK"].setAsFloat(sk);
        cur->Kurzy["KOD_N"].setAsString(kodN);
        cur->Kurzy.post();
        validacia = v;
    }

    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<Currencies> cur;
    bool validacia = true;
    bool windowOpen = true;
};

TEST_F(CurrenciesTest, TemplateHasTheHomeCurrencies)
{
    cur->Meny.setFiltered(true);
    QStringList active;
    for (cur->Meny.first(); !cur->Meny.eof(); cur->Meny.next())
        active << cur->Meny["KOD"].asString();
    EXPECT_EQ(active, (QStringList{"CZK", "EUR"}));
    cur->Meny.setFiltered(false);
    ASSERT_TRUE(cur->Meny.locate("KOD", db::Value(QStringLiteral("CZK"))));
    EXPECT_EQ(cur->Meny["NAZEV"].asString(), u("Česká koruna"));
    EXPECT_EQ(cur->Meny["ZKRATKA"].asString(), u("Kč"));
    ASSERT_TRUE(cur->Meny.locate("KOD", db::Value(QStringLiteral("EUR"))));
    EXPECT_EQ(cur->Meny["ZKRATKA"].asString(), "EUR");
}

TEST_F(CurrenciesTest, ExactLookupsKeepToTheirSource)
{
    addRate(QDate(2026, 3, 13), "USD", 1, 0.92);
    addRate(QDate(2026, 3, 13), "USD", 1, 0.93, "0900");
    addRate(QDate(2026, 3, 13), "USD", 1, 0.91, "9999");
    addRate(QDate(2026, 3, 13), "HUF", 100, 0.25);
    double t = 0, z = 0;
    EXPECT_TRUE(cur->VratKurzNarodnejBanky("USD", "13.03.2026", t, z));
    EXPECT_DOUBLE_EQ(t, 0.92);
    EXPECT_TRUE(cur->VratKurzNarodnejBanky("HUF", "13.3.2026", t, z));
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_DOUBLE_EQ(z, 100);
    EXPECT_TRUE(cur->VratKurzBanky("0900", "USD", "13.03.2026", t, z));
    EXPECT_DOUBLE_EQ(t, 0.93);
    EXPECT_TRUE(cur->VratKurzECB("USD", "13.03.2026", t, z));
    EXPECT_DOUBLE_EQ(t, 0.91);
    // The national bank's rows carry no bank code; no fallback to another date or case.
    EXPECT_FALSE(cur->VratKurzBanky("0720", "USD", "13.03.2026", t, z));
    EXPECT_EQ(t, 1);
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(cur->VratKurzNarodnejBanky("USD", "14.03.2026", t, z));
    EXPECT_FALSE(cur->VratKurzNarodnejBanky("usd", "13.03.2026", t, z));
    EXPECT_FALSE(cur->VratKurzECB("HUF", "13.03.2026", t, z));
    EXPECT_FALSE(cur->VratKurzNarodnejBanky("USD", "nie", t, z));
    EXPECT_EQ(t, 1);
}

TEST_F(CurrenciesTest, PreviousDayOnlyInTheSlovakVariant)
{
    addRate(QDate(2026, 3, 12), "USD", 1, 0.90);
    addRate(QDate(2026, 3, 13), "USD", 1, 0.92);
    double t = 0, z = 0;
    EXPECT_TRUE(cur->VratKurzNarodnejBanky("USD", "13.03.2026", t, z, true));
    EXPECT_DOUBLE_EQ(t, 0.90);
    common::VatSettings::process().country = common::CountryVariant::Czech;
    EXPECT_TRUE(cur->VratKurzNarodnejBanky("USD", "13.03.2026", t, z, true));
    EXPECT_DOUBLE_EQ(t, 0.92);
}

TEST_F(CurrenciesTest, BankRateFallsBackToTheLatestEarlierDate)
{
    double t = 0, z = 0;
    QString d = "15.03.2026";
    EXPECT_EQ(cur->VratKurzBankyKod("USD", "0900", d, t, z), 9);
    addRate(QDate(2026, 3, 10), "USD", 1, 0.80, "0900");
    addRate(QDate(2026, 3, 13), "USD", 1, 0.93, "0900");   // Friday
    addRate(QDate(2026, 3, 14), "USD", 1, 0.99);            // national bank, not this bank
    addRate(QDate(2026, 3, 14), "GBP", 1, 1.17, "0900");
    addRate(QDate(2026, 3, 20), "USD", 1, 0.95, "0900");

    struct Case {
        const char* currency;
        const char* date;
        int code;
        double home;
        const char* dateAfter;
    } cases[] = {
        {"USD", "15.03.2026", 1, 0.93, "13.03.2026"},   // Sunday: Friday's rate
        {"USD", "13.03.2026", 0, 0.93, "13.03.2026"},
        {"USD", "20.03.2026", 0, 0.95, "20.03.2026"},
        {"USD", "11.03.2026", 1, 0.80, "10.03.2026"},
        {"USD", "09.03.2026", 2, 1, "09.03.2026"},
        {"CHF", "15.03.2026", 3, 1, "15.03.2026"},
    };
    for (const Case& c : cases) {
        QString date = QString::fromLatin1(c.date);
        t = z = 0;
        EXPECT_EQ(cur->VratKurzBankyKod(c.currency, "0900", date, t, z), c.code) << c.date << c.currency;
        EXPECT_DOUBLE_EQ(t, c.home) << c.date;
        EXPECT_DOUBLE_EQ(z, 1) << c.date;
        EXPECT_EQ(date, QString::fromLatin1(c.dateAfter));
    }
}

TEST_F(CurrenciesTest, RateLookupFeedsTheDocumentsOffer)
{
    addRate(QDate(2026, 3, 13), "USD", 1, 0.93, "0900");
    QString date = "15.03.2026";
    double buy = 0, sell = 0;
    dialogs.expectMessage(MsgDlgType::Confirmation, u("platný kurz k dátumu 13.03.2026"), ModalResult::Yes);
    EXPECT_TRUE(core::OfferStoredRate(dialogs, cur->rateLookup(), false, date, "USD", "0900", buy, sell));
    EXPECT_EQ(date, "13.03.2026");
    EXPECT_DOUBLE_EQ(buy, 0.93);
    EXPECT_DOUBLE_EQ(sell, 1);
}

TEST_F(CurrenciesTest, InformativeEuroRateAndCoefficient)
{
    addRate(QDate(2008, 3, 20), "EUR", 1, 33.5825, "EURO");
    struct Case {
        const char* date;
        bool found;
        double home;
        double coefficient;
    } cases[] = {
        {"15.03.2008", false, 35.4424, 35.4424},
        {"02.06.2008", false, 30.126, 30.126},
        {"29.05.2008", false, 30.126, 30.126},
        {"20.03.2008", true, 33.5825, 33.5825},
        {"08.07.2008", true, 30.126, 30.126},
        {"01.01.2026", true, 30.126, 30.126},
    };
    for (const Case& c : cases) {
        double t = 0, z = 0;
        EXPECT_EQ(cur->VratInfoKurzEURA(c.date, t, z), c.found) << c.date;
        EXPECT_DOUBLE_EQ(t, c.home) << c.date;
        EXPECT_DOUBLE_EQ(z, 1) << c.date;
        EXPECT_DOUBLE_EQ(cur->VratInfoKurzKoefEURA(c.date), c.coefficient) << c.date;
    }
}

TEST_F(CurrenciesTest, CoefficientRoundsToFourDecimals)
{
    addRate(QDate(2008, 3, 20), "EUR", 3, 100, "EURO");
    EXPECT_DOUBLE_EQ(cur->VratInfoKurzKoefEURA("20.03.2008"), 33.3333);
}

TEST_F(CurrenciesTest, CurrencyRules)
{
    Currencies& c = *cur;
    c.Meny.append();
    EXPECT_FALSE(c.Meny["AKTIVNI"].asBoolean());
    EXPECT_EQ(c.Meny["DROBNE"].asString(), "/100");
    c.Meny["KOD"].setAsString("sek");
    c.Meny["NAZEV"].setAsString(u("Švédska koruna"));
    c.Meny.post();
    ASSERT_TRUE(c.Meny.locate("KOD", db::Value(QStringLiteral("SEK"))));
    EXPECT_EQ(c.Meny["ZKRATKA"].asString(), "SEK");

    struct Case {
        const char* kod;
        const char* nazev;
        const char* message;
    } cases[] = {
        {" eu", "Euro", "ISO kód meny musí byť na 3 znaky!"},
        {"", "Nič", "ISO kód meny musí byť na 3 znaky!"},
        {"usd", "Dolár", "Duplicitná mena!"},
        {"NOK", "  ", "Názov musí byť vyplnený!"},
    };
    for (const Case& k : cases) {
        c.Meny.append();
        c.Meny["KOD"].setAsString(k.kod);
        c.Meny["NAZEV"].setAsString(u(k.nazev));
        dialogs.expectExactMessage(MsgDlgType::Error, u(k.message), ModalResult::OK);
        EXPECT_THROW(c.Meny.post(), db::Abort) << k.kod;
        EXPECT_EQ(c.Meny.state(), db::DsState::Insert);
        c.Meny.cancel();
    }

    // Editing a currency is no duplicate of itself.
    ASSERT_TRUE(c.Meny.locate("KOD", db::Value(QStringLiteral("SEK"))));
    c.Meny.edit();
    c.Meny["NAZEV"].setAsString("Koruna");
    c.Meny.post();
}

TEST_F(CurrenciesTest, CurrencyDeleteRules)
{
    Currencies& c = *cur;
    addRate(QDate(2026, 3, 13), "USD", 1, 0.92);
    ASSERT_TRUE(c.Meny.locate("KOD", db::Value(QStringLiteral("EUR"))));
    dialogs.expectExactMessage(MsgDlgType::Information, u("Národnú menu nie je možné mazať!"), ModalResult::OK);
    EXPECT_THROW(c.Meny.remove(), db::Abort);
    ASSERT_TRUE(c.Meny.locate("KOD", db::Value(QStringLiteral("USD"))));
    dialogs.expectExactMessage(MsgDlgType::Information, u("Mena je už použitá!"), ModalResult::OK);
    EXPECT_THROW(c.Meny.remove(), db::Abort);
    ASSERT_TRUE(c.Meny.locate("KOD", db::Value(QStringLiteral("GBP"))));
    c.Meny.remove();
    EXPECT_FALSE(c.Meny.locate("KOD", db::Value(QStringLiteral("GBP"))));
}

TEST_F(CurrenciesTest, ActiveFlagAsText)
{
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"y", true}, {"n", false}, {"á", false}, {"Á", true}, {"a", true}, {"Áno", true},
                 {"Nie", false}, {"", false}, {"x", false}};
    ASSERT_TRUE(cur->Meny.locate("KOD", db::Value(QStringLiteral("USD"))));
    cur->Meny.edit();
    for (const Case& k : cases) {
        cur->Meny["AKTIVNI"].setText(u(k.text));
        EXPECT_EQ(cur->Meny["AKTIVNI"].asBoolean(), k.value) << k.text;
        EXPECT_EQ(cur->Meny["AKTIVNI"].displayText(), k.value ? u("Áno") : u("Nie"));
    }
    cur->Meny.cancel();
}

TEST_F(CurrenciesTest, NewRateRowTakesThePresets)
{
    cur->AktFilterKurzov = "EURO";
    cur->Kurzy.append();
    EXPECT_EQ(cur->Kurzy["DATUM"].asDate(), QDate(2026, 3, 15));
    EXPECT_EQ(cur->Kurzy["KOD_N"].asString(), "EURO");
    EXPECT_EQ(cur->Kurzy["MENA"].asString(), "EUR");
    EXPECT_EQ(cur->Kurzy["KURZ_ZAHR"].asFloat(), 1);
    cur->Kurzy.cancel();
    cur->AktFilterKurzov = "0900";
    cur->Kurzy.append();
    EXPECT_EQ(cur->Kurzy["KOD_N"].asString(), "0900");
    EXPECT_TRUE(cur->Kurzy["MENA"].asString().isEmpty());
    cur->Kurzy.cancel();
}

TEST_F(CurrenciesTest, RateRowRules)
{
    addRate(QDate(2026, 3, 13), "USD", 1, 0.92, "0900");
    struct Case {
        const char* mena;
        double zahr;
        double sk;
        const char* kodN;
        QDate date;
        const char* message;
    } cases[] = {
        {"  ", 1, 1, "", QDate(2026, 3, 13), "Nie je vyplnená mena !"},
        {"USD", 0, 1, "", QDate(2026, 3, 13), "Nie je vyplnený kurz zahraničnej meny !"},
        {"USD", 1, -1, "", QDate(2026, 3, 13), "Nie je vyplnený kurz tuzemskej meny !"},
        {"usd ", 1, 1, "0900", QDate(2026, 3, 13), "Kurz pre danú menu a dátum už existuje !"},
        {"EUR", 1, 30, "EURO", QDate(2008, 7, 8), "Pre daný dátum už bol stanovený Konverzný kurz."},
    };
    for (const Case& k : cases) {
        cur->Kurzy.append();
        cur->Kurzy["MENA"].setAsString(k.mena);
        cur->Kurzy["KURZ_ZAHR"].setAsFloat(k.zahr);
        cur->Kurzy["KURZ_SK"].setAsFloat(k.sk);
        cur->Kurzy["KOD_N"].setAsString(k.kodN);
        cur->Kurzy["DATUM"].setAsDate(k.date);
        dialogs.expectExactMessage(MsgDlgType::Error, u(k.message), ModalResult::OK);
        EXPECT_THROW(cur->Kurzy.post(), db::Abort) << k.message;
        cur->Kurzy.cancel();
    }
    // Another bank's row of that date is no duplicate; the code is stored upper case.
    cur->Kurzy.append();
    cur->Kurzy["MENA"].setAsString(" usd");
    cur->Kurzy["KURZ_ZAHR"].setAsFloat(1);
    cur->Kurzy["KURZ_SK"].setAsFloat(0.94);
    cur->Kurzy["KOD_N"].setAsString("1100");
    cur->Kurzy["DATUM"].setAsDate(QDate(2026, 3, 13));
    cur->Kurzy.post();
    double t = 0, z = 0;
    EXPECT_TRUE(cur->VratKurzBanky("1100", "USD", "13.03.2026", t, z));
    // Imports with the window closed are not checked.
    windowOpen = false;
    addRate(QDate(2026, 3, 13), "USD", 1, 0.92, "0900");
}

TEST_F(CurrenciesTest, CoinsFilterKeepsTheRow)
{
    struct Row {
        int idr;
        const char* mena;
        double nominal;
        bool mince;
    } rows[] = {{1, "EUR", 0.5, true}, {2, "EUR", 10, false}, {3, "CZK", 20, true}, {4, "CZK", 100, false}};
    for (const Row& r : rows)
        cur->Platidla.appendRecord({db::Value(r.idr), db::Value(QString::fromLatin1(r.mena)), db::Value(r.nominal),
                                    db::Value(r.mince)});
    ASSERT_TRUE(cur->Platidla.locate("IDR", db::Value(2)));
    EXPECT_EQ(cur->Platidla["MINCE"].displayText(), "bankovka");
    cur->PlatidlaSetFilterMena("EUR");
    EXPECT_EQ(cur->Platidla.recordCount(), 2);
    EXPECT_EQ(cur->Platidla["IDR"].asInteger(), 2);
    cur->PlatidlaSetFilterMena("CZK");
    EXPECT_EQ(cur->Platidla.recordCount(), 2);
    EXPECT_EQ(cur->Platidla["MENA"].asString(), "CZK");
    ASSERT_TRUE(cur->Platidla.locate("IDR", db::Value(3)));
    EXPECT_EQ(cur->Platidla["MINCE"].displayText(), "minca");
    cur->PlatidlaSetFilterMena("");
    EXPECT_EQ(cur->Platidla.recordCount(), 4);
    EXPECT_EQ(cur->Platidla["IDR"].asInteger(), 3);
}

}  // namespace
