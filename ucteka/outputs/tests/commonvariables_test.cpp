#include "ucteka/outputs/commonvariables.h"

#include "platform/report/script.h"

#include "db/memdataset.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

using outputs::CommonVariablesInput;
using outputs::VlozPremennePreVsetkyZostavy_FR;
using report::quotedLiteral;

namespace {

double serial(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

// One record of the firm settings and of the program settings, with the columns read here.
class CommonVariables : public ::testing::Test {
protected:
    void SetUp() override
    {
        firNast.fieldDefs().add("FIRMA", db::FieldType::String, 40);
        firNast.fieldDefs().add("ULICA", db::FieldType::String, 40);
        firNast.fieldDefs().add("KODSTAT", db::FieldType::String, 3);
        firNast.fieldDefs().add("TELEFON", db::FieldType::String, 15);
        firNast.fieldDefs().add("TELEFON3", db::FieldType::String, 15);
        firNast.fieldDefs().add("FAX", db::FieldType::String, 15);
        firNast.fieldDefs().add("EMAIL", db::FieldType::String, 50);
        firNast.fieldDefs().add("BANKA", db::FieldType::String, 30);
        firNast.fieldDefs().add("IBAN", db::FieldType::String, 34);
        firNast.fieldDefs().add("PLATICDPH", db::FieldType::Boolean);
        firNast.fieldDefs().add("INFOEURO", db::FieldType::Boolean);
        firNast.fieldDefs().add("SADZBADPH1", db::FieldType::Float, 0, 2);
        firNast.fieldDefs().add("UCT_OBD_1", db::FieldType::Date);
        firNast.fieldDefs().add("TYPPOVOL", db::FieldType::SmallInt);
        firNast.createDataSet();
        firNast.appendRecord({"'Alfa' s.r.o.", "Hlavná 12", "SK", "02/111", "02/333", "02/999", "firma@alfa.sk",
                              "Banka a.s.", "SK31", true, true, 10.0, QDate(2024, 1, 1), 2});

        nastPrg.fieldDefs().add("DEFMENA", db::FieldType::String, 3);
        nastPrg.fieldDefs().add("OLDMENA", db::FieldType::String, 3);
        nastPrg.fieldDefs().add("NEWMENA", db::FieldType::String, 3);
        nastPrg.fieldDefs().add("KURZDATOD", db::FieldType::Date);
        nastPrg.createDataSet();
        nastPrg.appendRecord({"EUR", "SKK", "EUR", QDate(2009, 1, 1)});

        in.FirNast = &firNast;
        in.NastPrg = &nastPrg;
        in.programFolder = "/opt/ucteka/";
        in.countryName = [](const QString& kod) { return kod == "SK" ? QStringLiteral("Slovensko") : QString(); };
        in.BankyGetRec = [](int idr, outputs::BankRecord& r) {
            if (idr != 7)
                return false;
            r.Banka = "Účtová banka";
            r.IBAN = "SK77";
            return true;
        };
        in.VratInfoKurzEURA = [](const QString&, double& tuz, double& zahr) {
            tuz = 30.126;
            zahr = 1.0;
            return true;
        };
    }

    void set(db::MemDataset& ds, const char* field, const db::Value& v)
    {
        ds.edit();
        ds[field].setValue(v);
        ds.post();
    }

    // The value a template reads: the stored expression evaluated.
    QVariant read(const char* name) const
    {
        report::ScriptContext ctx;
        return report::Expression::parse(list.value(QString::fromUtf8(name))).evaluate(ctx);
    }

    void run(double datumEUR = 0, double ciastka = 0, int idBanky = 0)
    {
        VlozPremennePreVsetkyZostavy_FR(list, in, datumEUR ? datumEUR : serial(QDate(2024, 5, 15)), ciastka, idBanky);
    }

    db::MemDataset firNast, nastPrg;
    CommonVariablesInput in;
    report::VariableList list;
};

TEST_F(CommonVariables, StreetSplitsAtItsLastBlank)
{
    struct Case { const char* ulica, *nazov, *cislo; } cases[] = {
        {"Hlavná 12", "Hlavná ", "12"},
        {"Hlavná", "Hlavná", ""},
        {"Nám. SNP 1/A", "Nám. SNP ", "1/A"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        set(firNast, "ULICA", QString::fromUtf8(c.ulica));
        run();
        EXPECT_EQ(read("Ulica a cislo").toString(), QString::fromUtf8(c.ulica));
        EXPECT_EQ(read("Ulica - nazov").toString(), QString::fromUtf8(c.nazov)) << c.ulica;
        EXPECT_EQ(read("Ulica - cislo").toString(), QString::fromUtf8(c.cislo)) << c.ulica;
    }
}

TEST_F(CommonVariables, ValuesKeepTheirForms)
{
    in.developerMode = true;
    in.range.ZacDatum = serial(QDate(2024, 5, 1));
    in.range.KonDatum = serial(QDate(2024, 5, 31)) + 0.5;
    in.range.FilterStredis = ",A,B,";
    in.range.FilterZakazka = ",,";
    in.range.cisloVyber = false;
    in.range.cisloOd = "100";
    run();
    const std::map<QString, QString> expected = {
        {"Firma", quotedLiteral("'Alfa' s.r.o.")},   // quoted although it begins with an apostrophe
        {"Platca DPH", "'1'"},
        {"Obdobie_zac", "'01.01.2024'"},
        {"Obdobie_kon", "''"},                       // a column the firm lacks reads empty
        {"Stat", "'Slovensko'"},
        {"TypPovol", "'2'"},
        {"SadzbaDPH1", "10.0000"},
        {"SadzbaDPH2", "0.0000"},
        {"CestaKProgramu", "'/opt/ucteka/'"},
        {"StavProgramu", "'1'"},
        {"DualneZobrazenie", "'1'"},
        {"Kurz_pre_datum", "'15.05.2024'"},
        {"KurzZahr", "1"},
        {"Datum OD", "'01.05.2024'"},
        {"Datum DO", "'31.05.2024 12:00:00'"},
        {"Cislo OD", "''"},
        {"Filter stredisk", "'A,B'"},
        {"Filter zakaziek", "''"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(list.value(name), value) << qPrintable(name);
    EXPECT_DOUBLE_EQ(read("KurzTuz").toDouble(), 30.126);

    in.range = {};
    in.range.cisloVyber = true;
    in.range.cisloOd = "100";
    in.range.cisloDo = "200";
    in.testMode = true;
    run();
    EXPECT_EQ(list.value("Datum OD"), "''");
    EXPECT_EQ(list.value("Datum DO"), "''");
    EXPECT_EQ(list.value("Cislo OD"), "'100'");
    EXPECT_EQ(list.value("Cislo DO"), "'200'");
    EXPECT_EQ(list.value("StavProgramu"), "'3'");
}

TEST_F(CommonVariables, ContactsAndBankAndCountry)
{
    in.user = {"0905 111", "", "  ", true};
    run();
    EXPECT_EQ(read("Telefon").toString(), "0905 111");
    EXPECT_EQ(read("Email").toString(), "firma@alfa.sk");   // a blank user e-mail keeps the firm's
    EXPECT_EQ(read("Telefon3").toString(), "02/333");
    EXPECT_EQ(read("Fax").toString(), "02/999");
    EXPECT_EQ(read("Banka").toString(), "Banka a.s.");
    EXPECT_EQ(read("IBAN").toString(), "SK31");

    in.user.UzPrenosVyst = false;
    set(firNast, "KODSTAT", "XX");
    run(0, 0, 7);
    EXPECT_EQ(read("Telefon").toString(), "02/111");
    EXPECT_EQ(read("Banka").toString(), "Účtová banka");
    EXPECT_EQ(read("IBAN").toString(), "SK77");
    EXPECT_EQ(read("Stat").toString(), "");

    run(0, 0, 8);   // no such account: the bank texts stay empty
    EXPECT_EQ(read("Banka").toString(), "");
    set(firNast, "KODSTAT", "");
    run();
    EXPECT_EQ(read("Stat").toString(), "");

    EXPECT_EQ(outputs::PickUserContact("u", "f", true), "u");
    EXPECT_EQ(outputs::PickUserContact("u", "f", false), "f");
    EXPECT_EQ(outputs::PickUserContact(" ", "f", true), "f");
}

TEST_F(CommonVariables, DualCurrencyWordingAndAmounts)
{
    // A firm keeping the euro: the fixed conversion rate, amounts shown in the old currency.
    run(serial(QDate(2024, 5, 15)), 100.0);
    EXPECT_EQ(read("DualKurz_text").toString(), "Konverzný kurz :  1 EUR = 30,1260 SKK");
    EXPECT_EQ(read("Dualna_Mena").toString(), "SKK");
    EXPECT_NEAR(read("DualKurzKoef").toDouble(), 1.0 / 30.126, 1e-12);
    EXPECT_DOUBLE_EQ(read("DualCiastka").toDouble(), 3012.6);
    EXPECT_EQ(read("DualCiastka_text").toString(), "Informatívna čiastka celkom : 3 012,60");

    // Still keeping the crown: before the changeover date the rate is dated.
    set(nastPrg, "DEFMENA", "SKK");
    run(serial(QDate(2008, 12, 15)), 1000.0);
    EXPECT_EQ(read("DualKurz_text").toString(), "kurz k 15.12.2008 :  1 EUR = 30,1260 SKK");
    EXPECT_EQ(read("Dualna_Mena").toString(), "EUR");
    EXPECT_DOUBLE_EQ(read("DualCiastka").toDouble(), 33.19);   // 33.1939..., two decimals
    run(serial(QDate(2009, 1, 1)), 1000.0);
    EXPECT_EQ(read("DualKurz_text").toString(), "Konverzný kurz :  1 EUR = 30,1260 SKK");

    // A currency outside the changeover: no dual currency, coefficient 1.
    set(nastPrg, "DEFMENA", "CZK");
    run(serial(QDate(2024, 5, 15)), 10.0);
    EXPECT_EQ(read("Dualna_Mena").toString(), "");
    EXPECT_DOUBLE_EQ(read("DualKurzKoef").toDouble(), 1.0);

    // Czech variant: never shown, always the dated wording.
    in.czech = true;
    set(nastPrg, "DEFMENA", "EUR");
    run(serial(QDate(2024, 5, 15)), 1.0);
    EXPECT_EQ(read("DualneZobrazenie").toString(), "0");
    EXPECT_EQ(read("DualKurz_text").toString(), "kurz k 15.05.2024 :  1 EUR = 30,1260 SKK");
}

TEST_F(CommonVariables, ZeroRateCountsAsNoRate)
{
    // An unset conversion rate must not turn the amounts into infinities that no template
    // expression can read back.
    in.VratInfoKurzEURA = [](const QString&, double& tuz, double& zahr) {
        tuz = 0.0;
        zahr = 1.0;
        return true;
    };
    run(serial(QDate(2024, 5, 15)), 12.5);
    EXPECT_DOUBLE_EQ(read("DualKurzKoef").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(read("DualCiastka").toDouble(), 12.5);
}

TEST_F(CommonVariables, CzechVariantReplacesSlovakCategories)
{
    list.add("identifikácie firmy", "Firma", "'stará'");
    list.add("moje", "Vlastna", "1");
    list.add("filtra zostavy", "Datum OD", "''");
    in.czech = true;
    run();
    run();
    QStringList headers;
    for (const auto& e : list.entries())
        if (e.isCategory())
            headers << e.name.mid(1);
    EXPECT_EQ(headers, QStringList({"moje", "identifikace firmy", "nastavení programu", "přechodu na EURO měnu",
                                    "filtru sestavy"}));
    EXPECT_EQ(list.categoryOf("Firma"), "identifikace firmy");
    EXPECT_EQ(list.categoryOf("Vlastna"), "moje");
    EXPECT_EQ(read("DualCiastka_text").toString().left(10), QString::fromUtf8("Informativ"));
    // Table order inside a category.
    const int firma = list.indexOf("Firma");
    EXPECT_EQ(list.entries()[size_t(firma) + 1].name, "Firma2");
}

}  // namespace
