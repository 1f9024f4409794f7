// Template controls and validity, filters, the period chooser, parameters, variable
// categories, the firm's remembered templates and the choice memory.

#include "ucteka/outputs/choicememory.h"
#include "ucteka/outputs/firmtemplates.h"
#include "ucteka/outputs/invybczoform.h"
#include "ucteka/outputs/reportfilters.h"
#include "ucteka/outputs/reportfunctions.h"
#include "ucteka/outputs/reportparameters.h"
#include "ucteka/outputs/templatecontrols.h"
#include "ucteka/outputs/variablecategories.h"

#include "platform/report/reporterror.h"
#include "tests/support/scriptedlauncher.h"

#include <gtest/gtest.h>

using namespace outputs;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

report::VariableList vars(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    report::VariableList l;
    for (const auto& [n, v] : entries)
        l.append(QString::fromUtf8(n), v ? QString::fromUtf8(v) : QString());
    return l;
}

}  // namespace

TEST(TemplateControls, ReadsWhatTheTemplateDeclares)
{
    const TemplateControls c = TemplateControls::read(vars({{" moje", nullptr}, {"_PDF_FDF", "'1'"}, {"_XML", "0"},
                                                            {"_Def_Export", "'_XML'"}, {"_format_predlohy", "'TEXT'"},
                                                            {"_diakritika", "x"}, {"_typ_obdobia", "2"},
                                                            {"_typ_akcie", "'FA'"}}));
    EXPECT_TRUE(c.je_PDF_FDF);
    EXPECT_FALSE(c.je_XML);
    EXPECT_EQ(c.def_export, TDefExp::deXML);
    EXPECT_TRUE(c.MatrixPrinter);
    EXPECT_EQ(c.CodePage, 0);
    EXPECT_EQ(c.vyst_Typ_Obdobia, 2);
    EXPECT_FALSE(c.vyst_Typ_Dokladov.has_value());
    EXPECT_EQ(c.typAkcie, QStringLiteral("FA"));
    EXPECT_EQ(TemplateControls::read(vars({{"_Def_Export", "7"}})).def_exp_predloha, 7);
    EXPECT_EQ(TemplateControls::read(vars({{"_Def_Export", "11"}})).def_exp_predloha, 0);
    EXPECT_THROW(TemplateControls::read(vars({{"_Def_Export", "'PDF'"}})), report::ReportError);

    bool doplnat = true;
    EXPECT_EQ(riadkovNaStranu(vars({}), 30, doplnat), 30);
    EXPECT_FALSE(doplnat);
    EXPECT_EQ(riadkovNaStranu(vars({{"RiadkovNaStranu", "42"}}), 30, doplnat), 42);
    EXPECT_TRUE(doplnat);
}

TEST(TemplateControls, ValidityForAPeriod)
{
    const QDate od(2024, 1, 1), po(2024, 12, 31);
    struct Case {
        const char* from;
        const char* to;
        int expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0},
        {"'01.01.2020'", "'31.12.2030'", 1},        // covers the whole period
        {"'01.02.2024'", "'31.12.2030'", 3},        // starts after the period start, end covers
        {"'01.01.2020'", "'30.06.2024'", 3},        // ends before the period end
        {"'01.01.2020'", nullptr, 0},               // one bound that holds
        {"'01.06.2024'", nullptr, 3},               // one bound that fails
        {"'nedatum'", "'31.12.2030'", 0},           // unreadable: none
    };
    for (const Case& c : cases) {
        report::VariableList l;
        if (c.from)
            l.append("_platnost_Od", QString::fromLatin1(c.from));
        if (c.to)
            l.append("_platnost_Do", QString::fromLatin1(c.to));
        EXPECT_EQ(TestPlatnostiPredlohy_FR(l, po, od), c.expected) << (c.from ? c.from : "-") << " " << (c.to ? c.to : "-");
    }
}

TEST(ReportFilters, CostCentresJobsAndValues)
{
    const QString all = filterOf(u("Všetky"));
    const QString list = filterOf(u("10,žiadne"));
    struct Case {
        QString filter;
        const char* centre;
        bool excluded;
    };
    const Case cases[] = {
        {all, "10", false}, {all, "", false}, {all, "99", false},
        {list, "10", false}, {list, " 10 ", false}, {list, "", false}, {list, "20", true},
        {filterOf("10,20"), "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotoStrediskoNie(c.filter, QString::fromUtf8(c.centre)), c.excluded) << qPrintable(c.filter) << c.centre;

    EXPECT_FALSE(NieJeVoFiltr("x", QString()));
    EXPECT_FALSE(NieJeVoFiltr("x", all));
    EXPECT_TRUE(NieJeVoFiltr("x", filterOf("a,b")));
    EXPECT_FALSE(NieJeVoFiltr("b", filterOf("a,b")));

    EXPECT_TRUE(TatoZakazkaNie(QString(), "7"));
    EXPECT_FALSE(TatoZakazkaNie(QString(), ""));
    EXPECT_FALSE(TatoZakazkaNie(jobFilterOf(u("Všetky")), "7"));
    EXPECT_TRUE(TatoZakazkaNie(jobFilterOf(u("VŠETKY")), "7"));   // compared with case
    EXPECT_FALSE(TatoZakazkaNie(jobFilterOf(" 5,7 "), "7"));
    EXPECT_TRUE(TatoZakazkaNie(jobFilterOf("5,7"), "8"));
}

TEST(ReportFilters, HtmlParametersAreEscapedWithoutSemicolons)
{
    EXPECT_EQ(UpravParam("a & b", true), QStringLiteral("a &amp b"));
    EXPECT_EQ(UpravParam("<\"x\">", true), QStringLiteral("&lt&quotx&quot&gt"));
    EXPECT_EQ(UpravParam("a & b", false), QStringLiteral("a & b"));
}

TEST(ReportFilters, PeriodChooser)
{
    const QStringList items = periodItems();
    ASSERT_EQ(items.size(), 23);
    EXPECT_EQ(items[0], QString());
    EXPECT_EQ(items[1], QStringLiteral("Tento rok"));
    const QDate work(2024, 5, 15);
    const auto range = [&](int i) { return periodOfItem(i, work); };
    EXPECT_EQ(range(0), std::nullopt);
    EXPECT_EQ(range(1), std::pair(QDate(2024, 1, 1), QDate(2024, 5, 15)));
    EXPECT_EQ(range(2), std::pair(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(range(4), std::pair(QDate(2022, 1, 1), QDate(2022, 12, 31)));
    EXPECT_EQ(range(6), std::pair(QDate(2024, 5, 14), QDate(2024, 5, 14)));
    EXPECT_EQ(items[8], u("Február"));
    EXPECT_EQ(range(8), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(range(18), std::pair(QDate(2024, 12, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(range(20), std::pair(QDate(2024, 4, 1), QDate(2024, 6, 30)));
}

TEST(ReportParameters, BlockOneBlockTwoAndPadding)
{
    FirmParameters f;
    f.FIRMA = QStringLiteral("A & B");
    f.ICO = QStringLiteral("123");
    f.SADZBADPH1 = 20;
    RunRange r;
    QStringList p;
    VlozParametrePreVsetkyZostavy(p, f, r, true);
    ASSERT_EQ(p.size(), 30);
    EXPECT_EQ(p[0], QString());    // open start
    EXPECT_EQ(p[1], QString());    // open end
    EXPECT_EQ(p[2], QStringLiteral("A &amp B"));
    EXPECT_EQ(p[8], QStringLiteral("123"));
    EXPECT_EQ(p[20], QString());   // no number range chosen
    EXPECT_EQ(p[22], u("VŠETKY"));
    EXPECT_EQ(p[23], u("Všetky"));
    EXPECT_EQ(p[28], QStringLiteral("20"));

    r.ZacDatum = 45292;           // 1.1.2024
    r.KonDatum = 45657;
    r.numberRange = true;
    r.cisloOd = QStringLiteral("5");
    QStringList q;
    VlozParametrePreVsetkyZostavy(q, f, r, false);
    EXPECT_EQ(q[0], QStringLiteral("01.01.2024"));
    EXPECT_EQ(q[1], QStringLiteral("31.12.2024"));
    EXPECT_EQ(q[20], QStringLiteral("5"));

    EuroParameters e;
    e.infoEuro = true;
    e.datumEUR = QDate(2008, 7, 10);
    e.rate = 30.126;
    e.DEFMENA = QStringLiteral("SKK");
    e.OLDMENA = QStringLiteral("SKK");
    e.NEWMENA = QStringLiteral("EUR");
    e.street = QStringLiteral("Hlavná ulica 12");
    QStringList b;
    VlozParametrePreVsetkyZostavy2(b, 301.26, e);
    ASSERT_EQ(b.size(), 13);
    EXPECT_EQ(b[0], QStringLiteral("1"));
    EXPECT_EQ(b[2], QStringLiteral("30,1260"));
    EXPECT_EQ(b[5], QStringLiteral("10,00"));
    EXPECT_EQ(b[6], QStringLiteral("EUR"));
    EXPECT_EQ(b[7], u("Informatívna čiastka celkom : 10,00 "));
    EXPECT_EQ(b[8], QStringLiteral("kurz k 10.07.2008:  1 / 30,1260"));
    EXPECT_EQ(b[10], u("Hlavná ulica"));
    EXPECT_EQ(b[11], QStringLiteral("12"));

    QStringList padded(45, QStringLiteral("x"));
    VlozPrazdneParametre(padded, 45);
    ASSERT_EQ(padded.size(), 200);
    EXPECT_EQ(padded[45], u("parameter č.46"));
    EXPECT_EQ(padded[199], u("parameter č.200"));
}

TEST(VariableCategories, TheTwentyThreeAndTheirReplacement)
{
    const QStringList names = systemCategoryNames();
    ASSERT_EQ(names.size(), 23);
    EXPECT_EQ(names.first(), QStringLiteral("zostavy"));
    EXPECT_EQ(names[4], u("identifikácie firmy"));
    EXPECT_EQ(names.last(), QStringLiteral("EET"));
    EXPECT_EQ(localisedCategory(QStringLiteral("zostavy"), true), QStringLiteral("sestavy"));
    EXPECT_EQ(localisedCategory(QStringLiteral("EET"), true), QStringLiteral("EET"));

    report::VariableList l = vars({{" zostavy", nullptr}, {"Stary", "1"}, {" sestavy", nullptr}, {"Cz", "2"},
                                   {" moje", nullptr}, {"Vlastna", "3"}});
    ZrusAVytvorSkupinuPremennych(l, QStringLiteral("sestavy"), true);
    ASSERT_EQ(l.count(), 3);
    EXPECT_EQ(l.entries()[2].name, QStringLiteral(" sestavy"));
    EXPECT_TRUE(l.entries()[2].value.isNull());

    report::VariableList d = vars({{" adresy", nullptr}, {"Adr_Meno", "'x'"}, {" moje", nullptr}, {"M", "1"},
                                   {" EET", nullptr}, {"LINE1", "''"}});
    OdstranKategoriePremennych(d);
    ASSERT_EQ(d.count(), 2);
    EXPECT_EQ(d.entries()[0].name, QStringLiteral(" moje"));
}

TEST(FirmTemplates, RememberedPerOutputKey)
{
    QString memo = QStringLiteral("VZAD01_101.fr3\r\nVZFV02_A01.fr3\r\n");
    EXPECT_EQ(PrvaPredlohaZFirPrPr(memo, "fv02_"), QStringLiteral("FV02_A01.fr3"));
    EXPECT_EQ(PrvaPredlohaZFirPrPr(memo, "AD03_"), QString());
    memo = PrvaPredlohaDoFirPrPr(memo, "AD01_", "ad01_a02.fr3");
    EXPECT_EQ(memo, QStringLiteral("VZFV02_A01.fr3\r\nVZad01_a02.fr3\r\n"));
    EXPECT_EQ(PrvaPredlohaZFirPrPr(memo, "AD01_"), QStringLiteral("ad01_a02.fr3"));
}

TEST(ChoiceMemory, StateTextAndDefaults)
{
    ChoiceMemory m;
    const OutputsChoice fresh = m.lookup("ZZ");
    EXPECT_EQ(fresh.index, 0);
    EXPECT_TRUE(fresh.allNumbers);
    EXPECT_EQ(fresh.filter, u("Všetky"));
    m.store("AD", {3, false, 2, QStringLiteral("10,20")});
    const OutputsChoice back = m.lookup("AD");
    EXPECT_EQ(back.index, 3);
    EXPECT_FALSE(back.allNumbers);
    EXPECT_EQ(back.copies, 2);
    EXPECT_EQ(back.filter, QStringLiteral("10,20"));
    EXPECT_EQ(OutputsChoice({3, false, 2, "x"}).stateText(), QString(QChar(3)) + "0" + QChar(2) + "x");
}

TEST(PartChooser, OffersThePartsAndWritesTheChosenOne)
{
    testsupport::ScriptedLauncher launcher;
    QString single = QStringLiteral("ad01_111.zur");
    EXPECT_TRUE(TInVybCZoForm::VyberCast(launcher, single));   // nothing shown
    EXPECT_EQ(single, QStringLiteral("ad01_111.zur"));

    TInVybCZoForm::lastPart() = 0;
    int offered = 0;
    launcher.expect<TInVybCZoForm>([&](TInVybCZoForm& f) {
        offered = f.partCount;
        f.ItemIndex = 2;
        return ui::ModalResult::OK;
    });
    QString name = QStringLiteral("ad01_311.zur");
    EXPECT_TRUE(TInVybCZoForm::VyberCast(launcher, name));
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(name, QStringLiteral("ad013311.zur"));

    int preselected = -1;
    launcher.expect<TInVybCZoForm>([&](TInVybCZoForm& f) {
        preselected = f.ItemIndex;
        return ui::ModalResult::Cancel;
    });
    QString other = QStringLiteral("ad01_411.zur");
    EXPECT_FALSE(TInVybCZoForm::VyberCast(launcher, other));
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(other, QStringLiteral("ad01_411.zur"));
}

TEST(ReportFunctions, MyFuncAnswers)
{
    const EuroRateAt rates = [](const QDate& d) -> std::optional<EuroRate> {
        if (d < QDate(2008, 7, 1))
            return std::nullopt;
        return EuroRate{30.126, 1};
    };
    EXPECT_EQ(VypocetMyFunc("DAJINFOKURZEURA", "10.07.2008", rates, false), QStringLiteral("30,1260"));
    EXPECT_EQ(VypocetMyFunc("DajInfoKurzEura_2", "01.01.2000", rates, false), QStringLiteral("0"));
    EXPECT_EQ(VypocetMyFunc("INE", "x", rates, false), QString());
    EXPECT_EQ(VypocetMyFunc("INE", "x", rates, true), QStringLiteral("neznama funkcia"));
}

TEST(ReportFunctions, UnitPriceOfAPackagedItem)
{
    using common::Currency6;
    const std::vector<UnitConversion> table{{"kart", "ks", 12.4, 1}, {"l", "bal", 2, 5}};
    UnitPriceInput in;
    in.MJ_Bal = "kart";
    in.MJ_Jedn = "ks";
    in.Zaokruh = 2;
    in.JednPocMJ = Currency6::FromInteger(1);
    in.CenaMJ = Currency6::FromDouble(2.5);
    in.PocBal = Currency6::FromInteger(1);
    Currency6 koef;
    double cena = -1;
    ZistiJednotkovuCenu(in, table, koef, cena);
    EXPECT_DOUBLE_EQ(koef.ToDouble(), 12);       // the row's count rounded to a whole number
    EXPECT_DOUBLE_EQ(cena, 30);

    // The row read the other way round.
    in.MJ_Bal = "bal";
    in.MJ_Jedn = "l";
    ZistiJednotkovuCenu(in, table, koef, cena);
    EXPECT_DOUBLE_EQ(koef.ToDouble(), 2.5);

    // Same units; no row.
    in.MJ_Bal = in.MJ_Jedn = "ks";
    in.PocBal = Currency6::FromInteger(4);
    ZistiJednotkovuCenu(in, table, koef, cena);
    EXPECT_DOUBLE_EQ(koef.ToDouble(), 0.25);
    in.MJ_Bal = "pal";
    koef = Currency6::FromInteger(7);
    ZistiJednotkovuCenu(in, table, koef, cena);
    EXPECT_EQ(cena, 0);
    EXPECT_DOUBLE_EQ(koef.ToDouble(), 7);
}
