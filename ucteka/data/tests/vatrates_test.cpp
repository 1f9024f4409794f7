#include "ucteka/data/vatrates.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::Currency;
using data::VatRates;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
Currency c(double v) { return Currency::FromDouble(v); }

class VatRatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        firm = program.file(QStringLiteral("DATA00"));
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(firm);
        database->open();
        vat = std::make_unique<VatRates>(*database, dialogs, validacia, QDir(firm).filePath(QStringLiteral("DATAT")),
                                         [this](int f, double v) { faults.push_back({f, v}); });
        vat->workingDate = [this] { return working; };
        vat->today = [] { return QDate(2026, 3, 15); };
        vat->settings.defMena = QStringLiteral("EUR");
        vat->settings.oldMena = QStringLiteral("SKK");
        vat->settings.konvKurz = 30.126;
        vat->open();
    }
    void TearDown() override
    {
        vat.reset();
        database->close();
    }

    // A return of the period with the given form rows; the rules number it and fill its balances.
    int addReturn(int rok, int mesiac, int stvrtrok, std::vector<std::pair<const char*, double>> rows = {},
                  bool eu = true)
    {
        db::Table& p = vat->DphPrizn;
        p.append();
        p["ROK"].setAsInteger(rok);
        p["MESIAC"].setAsInteger(mesiac);
        p["STVRTROK"].setAsInteger(stvrtrok);
        p["EU"].setAsBoolean(eu);
        for (auto& [name, value] : rows)
            p[QString::fromLatin1(name)].setAsFloat(value);
        p.post();
        return int(p["CISLO"].asInteger());
    }
    void gotoReturn(int cislo)
    {
        vat->DphPrizn.refresh();
        ASSERT_TRUE(vat->DphPrizn.locate(QStringLiteral("CISLO"), db::Value(qint64(cislo))));
    }
    double returnField(int cislo, const char* field)
    {
        gotoReturn(cislo);
        return vat->DphPrizn[QString::fromLatin1(field)].asFloat();
    }
    // A payment row of the current return.
    void addPayment(double amount, int cisloOdp = 0)
    {
        db::Table& h = vat->DphUhr;
        h.append();
        h["CIASTKA"].setAsFloat(amount);
        if (cisloOdp)
            h["CISLO_ODP"].setAsInteger(cisloOdp);
        h.post();
    }
    int paymentRows()
    {
        vat->DphUhr.refresh();
        return vat->DphUhr.recordCount();
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    QString firm;
    db::Session session;
    std::unique_ptr<db::Database> database;
    testsupport::ScriptedDialogs dialogs;
    bool validacia = true;
    QDate working = QDate(2024, 6, 1);
    std::vector<std::pair<int, double>> faults;
    std::unique_ptr<VatRates> vat;
};

TEST_F(VatRatesTest, RateOfTypeAtWorkingDate)
{
    struct Case {
        QDate date;
        const char* type;
        double rate;
    } cases[] = {
        {QDate(2024, 6, 1), "A1", 20},  {QDate(2024, 12, 31), "a1", 20}, {QDate(2025, 1, 1), "A1", 23},
        {QDate(2024, 6, 1), "B1", 10},  {QDate(2025, 6, 1), "b1", 19},   {QDate(2025, 6, 1), "B2", 5},
        {QDate(2010, 6, 1), "A1", 0},   {QDate(2025, 6, 1), "D1", 0},    {QDate(2025, 6, 1), "", 0},
    };
    for (const Case& k : cases) {
        working = k.date;
        EXPECT_EQ(vat->VratSadzbuTypDPH(QString::fromLatin1(k.type)), c(k.rate))
            << k.type << " " << k.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(VatRatesTest, KnownAndCurrentRates)
{
    vat->SL_aktualne_sadzby_DPH = vat->aktualneSadzby(QDate(2025, 2, 1));
    EXPECT_EQ(vat->SL_aktualne_sadzby_DPH, (QStringList{"19", "23", "5"}));
    EXPECT_TRUE(vat->JePlatnaSadzbaDPH(c(20)));
    EXPECT_FALSE(vat->JeAktualnaSadzbaDPH(c(20)));
    EXPECT_TRUE(vat->JeAktualnaSadzbaDPH(c(23)));
    EXPECT_FALSE(vat->JePlatnaSadzbaDPH(c(7)));
    EXPECT_EQ(vat->VratTypSadzbyDPH(c(23)), QStringLiteral("A1"));
    EXPECT_EQ(vat->VratTypSadzbyDPH(c(5)), QStringLiteral("B2"));
    EXPECT_EQ(vat->VratTypSadzbyDPH(c(7)), QString());
}

TEST_F(VatRatesTest, FirmRateCheck)
{
    struct Case {
        bool payer;
        bool czech;
        double basic, reduced;
        QDate date;
        std::vector<std::pair<int, double>> faults;
        bool aborts;
    } cases[] = {
        {false, false, 0, 0, QDate(2024, 1, 1), {}, false},
        {false, true, 5, 30, QDate(2024, 1, 1), {}, false},
        {true, false, 0, 10, QDate(2024, 1, 1), {{0, 1}}, true},
        {true, false, 20, 20, QDate(2024, 1, 1), {{1, 0}}, true},
        {true, false, 20, 23, QDate(2024, 1, 1), {{2, 0}}, true},
        {true, false, 20, 0, QDate(2024, 1, 1), {}, false},
        {true, false, 23, 19, QDate(2025, 1, 1), {}, false},
        {true, true, 21, 15, QDate(2015, 1, 1), {{4, 10}}, false},
        {true, true, 21, 15, QDate(2014, 12, 31), {}, false},
        {true, true, 21, 10, QDate(2024, 1, 1), {{4, 12}}, false},
        {true, true, 20, 12, QDate(2024, 1, 1), {{3, 21}}, false},
        {true, true, 23, 5, QDate(1994, 12, 31), {}, false},
        {true, true, 19, 9, QDate(2008, 1, 1), {}, false},
    };
    for (const Case& k : cases) {
        faults.clear();
        vat->settings.platicDph = k.payer;
        vat->settings.country = k.czech ? common::CountryVariant::Czech : common::CountryVariant::Slovak;
        vat->settings.sadzbaDph2 = k.basic;
        vat->settings.sadzbaDph1 = k.reduced;
        bool aborted = false;
        try {
            vat->TestSadzbyDPH(k.date);
        } catch (const db::Abort&) {
            aborted = true;
        }
        const std::string what = std::to_string(k.basic) + "/" + std::to_string(k.reduced) + " "
                                 + k.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(aborted, k.aborts) << what;
        EXPECT_EQ(faults, k.faults) << what;
    }
}

TEST_F(VatRatesTest, DerivedFieldsByLawVersion)
{
    struct Case {
        int rok, mesiac, stvrtrok;
        bool eu;
        std::vector<std::pair<const char*, double>> rows;
        double nadOdpoc, danPovin;
    } cases[] = {
        {2003, 5, 0, true, {{"R34", 0}, {"R32", 5}, {"R35", 0}, {"R33", 7}}, 5, 7},
        {2003, 5, 0, false, {{"R34", 3}, {"R32", 5}, {"R35", 8}, {"R33", 7}}, 3, 8},
        {2005, 1, 0, false, {{"R28", 0}, {"R26", 4}, {"R29", 0}, {"R27", 6}}, 4, 6},
        {2006, 1, 0, true, {{"R30", 4}, {"R29", 6}}, 4, 6},
        {2007, 9, 0, true, {{"R30", 4}, {"R29", 6}}, 4, 6},
        {2007, 0, 4, true, {{"R30", 0}, {"R29", 6}, {"R28", 1}, {"R27", 50}, {"R26", 20}}, 6, 30},
        {2008, 3, 0, true, {{"R30", 2}, {"R28", 1}, {"R27", 50}, {"R26", 0}}, 2, 50},
        {2009, 3, 0, true, {{"R30", 2}, {"R28", -1}, {"R27", 50}}, 2, 0},
        {2010, 3, 0, true, {{"R31", 0}, {"R30", 9}, {"R29", 0}, {"R28", 40}, {"R39", 15}}, 9, 25},
        {2011, 3, 0, true, {{"R31", 3}, {"R29", -2}, {"R28", 40}}, 3, 0},
        {2012, 3, 0, true, {{"R32", 12}, {"R31", 40}}, 12, 0},
        {2020, 3, 0, true, {{"R32", -12}, {"R31", 40}}, 0, 40},
    };
    for (const Case& k : cases) {
        const int cislo = addReturn(k.rok, k.mesiac, k.stvrtrok, k.rows, k.eu);
        EXPECT_DOUBLE_EQ(returnField(cislo, "NadOdpoc"), k.nadOdpoc) << k.rok << "/" << k.mesiac;
        EXPECT_DOUBLE_EQ(returnField(cislo, "DanPovin"), k.danPovin) << k.rok << "/" << k.mesiac;
    }
}

TEST_F(VatRatesTest, CurrencyOfReturn)
{
    const int r2008 = addReturn(2008, 12, 0);
    const int r2009 = addReturn(2009, 1, 0);
    gotoReturn(r2008);
    EXPECT_EQ(vat->DphPrizn["Mena"].asString(), QStringLiteral("SKK"));
    gotoReturn(r2009);
    EXPECT_EQ(vat->DphPrizn["Mena"].asString(), QStringLiteral("EUR"));
    vat->settings.country = common::CountryVariant::Czech;
    vat->settings.defMena = QStringLiteral("CZK");
    gotoReturn(r2008);
    EXPECT_EQ(vat->DphPrizn["Mena"].asString(), QStringLiteral("CZK"));
}

TEST_F(VatRatesTest, ReturnsAreNumberedAndKeepTheirBalance)
{
    const int first = addReturn(2024, 1, 0, {{"R32", 0}, {"R31", 100}});
    EXPECT_EQ(first, 1);
    EXPECT_DOUBLE_EQ(returnField(first, "UHRADIT"), 100);

    // A payment proposes what is still to pay and lowers it when the return is saved again.
    gotoReturn(first);
    vat->DphUhr.append();
    EXPECT_EQ(vat->DphUhr["CISLOMR"].asInteger(), first);
    EXPECT_EQ(vat->DphUhr["DATUM"].asDate(), QDate(2026, 3, 15));
    EXPECT_DOUBLE_EQ(vat->DphUhr["CIASTKA"].asFloat(), 100);
    vat->DphUhr["CIASTKA"].setAsFloat(30);
    vat->DphUhr.post();
    gotoReturn(first);
    vat->DphPrizn.edit();
    vat->DphPrizn.post();
    EXPECT_DOUBLE_EQ(returnField(first, "UHRADIT"), 70);
    EXPECT_DOUBLE_EQ(returnField(first, "ODPOCET"), 0);

    const int second = addReturn(2024, 2, 0, {{"R32", 40}});
    EXPECT_EQ(second, 2);
    EXPECT_DOUBLE_EQ(returnField(second, "ODPOCET"), 40);
}

TEST_F(VatRatesTest, DeletingPayments)
{
    const int due = addReturn(2024, 1, 0, {{"R31", 100}});
    gotoReturn(due);
    addPayment(30);
    EXPECT_DOUBLE_EQ(returnField(due, "UHRADIT"), 100);   // the stored balance moves on the next save or delete

    // A settlement by another return's excess deduction goes only with its return.
    const int excess = addReturn(2024, 2, 0, {{"R32", 50}});
    gotoReturn(due);
    addPayment(20, excess);
    dialogs.expectExactMessage(MsgDlgType::Error,
                               u("Nadmerný odpočet nie je možné zmazať !\nMusíte zmeniť riadok 36 v priznaní."),
                               ModalResult::OK);
    ASSERT_TRUE(vat->DphUhr.locate(QStringLiteral("CISLO_ODP"), db::Value(qint64(excess))));
    EXPECT_THROW(vat->DphUhr.remove(), db::Abort);
    EXPECT_EQ(paymentRows(), 2);

    // An ordinary payment given back raises what is to pay.
    gotoReturn(due);
    vat->DphUhr.refresh();
    ASSERT_TRUE(vat->DphUhr.locate(QStringLiteral("CIASTKA"), db::Value(30.0)));
    vat->DphUhr.remove();
    EXPECT_EQ(paymentRows(), 1);
    EXPECT_DOUBLE_EQ(returnField(due, "UHRADIT"), 130);
}

TEST_F(VatRatesTest, OnlyTheLatestReturnIsDeletedWithItsPayments)
{
    const int older = addReturn(2024, 1, 0, {{"R31", 100}});
    gotoReturn(older);
    addPayment(10);
    const int latest = addReturn(2024, 2, 0, {{"R31", 80}});
    gotoReturn(latest);
    addPayment(20);
    addPayment(30);

    dialogs.expectExactMessage(MsgDlgType::Error, u("Je možné zmazať len posledné priznanie !"), ModalResult::OK);
    gotoReturn(older);
    EXPECT_THROW(vat->DphPrizn.remove(), db::Abort);
    EXPECT_EQ(paymentRows(), 3);

    gotoReturn(latest);
    vat->DphPrizn.remove();
    EXPECT_TRUE(validacia);
    EXPECT_EQ(paymentRows(), 1);
    vat->DphPrizn.refresh();
    EXPECT_EQ(vat->DphPrizn.recordCount(), 1);

    // A later quarter of the same year is later too.
    const int q1 = addReturn(2025, 0, 1);
    addReturn(2025, 0, 2);
    dialogs.expectExactMessage(MsgDlgType::Error, u("Je možné zmazať len posledné priznanie !"), ModalResult::OK);
    gotoReturn(q1);
    EXPECT_THROW(vat->DphPrizn.remove(), db::Abort);
}

TEST_F(VatRatesTest, ReturnWithoutPeriodKeepsPaymentRows)
{
    const int blank = addReturn(0, 0, 0, {{"R31", 100}});
    addReturn(2024, 5, 0);
    gotoReturn(blank);
    addPayment(10);
    gotoReturn(blank);
    vat->DphPrizn.remove();
    EXPECT_EQ(paymentRows(), 1);
}

TEST_F(VatRatesTest, ExcessDeductionGivenBackInTheOldCurrency)
{
    const int dec = addReturn(2008, 12, 0);
    const int nov = addReturn(2008, 11, 0);
    const int q4 = addReturn(2008, 0, 4);
    EXPECT_EQ(vat->RetEurSkkValue(dec, c(100)), c(3013));
    EXPECT_EQ(vat->RetEurSkkValue(q4, c(100)), c(3013));
    EXPECT_EQ(vat->RetEurSkkValue(nov, c(100)), c(100));
    EXPECT_EQ(vat->RetEurSkkValue(99, c(100)), c(100));
    vat->settings.country = common::CountryVariant::Czech;
    EXPECT_EQ(vat->RetEurSkkValue(dec, c(100)), c(100));
    EXPECT_FALSE(vat->RetLastDphSk(2008, 12, 0));
}

TEST_F(VatRatesTest, CascadeGivesTheExcessDeductionBack)
{
    // The settlement row belongs to the December 2008 return and uses the excess of an earlier one.
    const int excess = addReturn(2008, 0, 4, {{"R30", 500}});
    const int due = addReturn(2008, 12, 0, {{"R29", 0}, {"R28", 0}, {"R27", 200}});
    gotoReturn(due);
    addPayment(100, excess);
    const double before = returnField(excess, "ODPOCET");
    gotoReturn(due);
    vat->DphPrizn.remove();
    EXPECT_EQ(paymentRows(), 0);
    EXPECT_DOUBLE_EQ(returnField(excess, "ODPOCET"), before + 3013);
}

TEST_F(VatRatesTest, CzechEuRowsAreRounded)
{
    struct Case {
        const char* row;
        double col1, col2;
        double want1, want2;
    } cases[] = {
        {"550", 0.12346, 10.2, 0.1235, 11},  {"560", -0.12345, -0.2, -0.1235, -1},
        {"100", 10.1, 3, 11, 3},             {"100", -10.1, 0, -11, 0},
        {"", 10.1, 3.3, 10.1, 3.3},
    };
    db::Table& t = vat->DphPriznCzEu;
    for (const Case& k : cases) {
        t.append();
        t["ROW"].setAsString(QString::fromLatin1(k.row));
        t["COL1"].setAsFloat(k.col1);
        t["COL2"].setAsFloat(k.col2);
        t.post();
        EXPECT_DOUBLE_EQ(t["COL1"].asFloat(), k.want1) << k.row << " " << k.col1;
        EXPECT_DOUBLE_EQ(t["COL2"].asFloat(), k.want2) << k.row << " " << k.col2;
        EXPECT_TRUE(t["COL3"].isNull());
    }
}

TEST_F(VatRatesTest, DisplayFormatsOfReturnsInEuro)
{
    vat->EuroDphPriznanie();
    EXPECT_EQ(vat->DphPrizn["R03"].displayFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(vat->DphPrizn["R39"].editFormat, QStringLiteral("0.00"));
    EXPECT_EQ(vat->DphPrizn["DanPovin"].displayFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(vat->DphPrizn["KOEF"].displayFormat, QString());
    EXPECT_EQ(vat->DphUhr["CIASTKA"].displayFormat, QStringLiteral("#,##0.00"));

    vat->settings.country = common::CountryVariant::Czech;
    vat->settings.defMena = QStringLiteral("CZK");
    for (const char* f : {"R03", "R39", "KOEF"})
        vat->DphPrizn[QString::fromLatin1(f)].displayFormat.clear();
    vat->EuroDphPriznanie();
    EXPECT_EQ(vat->DphPrizn["R03"].displayFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(vat->DphPrizn["NadOdpoc"].displayFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(vat->DphPrizn["R39"].displayFormat, QString());
    EXPECT_EQ(vat->DphUhr["CIASTKA"].displayFormat, QStringLiteral("#,##0"));
}

}  // namespace

namespace {

TEST_F(VatRatesTest, CzechVariantReadsItsOwnRateTable)
{
    vat->close();
    const QDir shared(QDir(firm).filePath(QStringLiteral("DATAT")));
    ASSERT_TRUE(shared.mkdir(QStringLiteral("CZ")));
    for (const QString& name : shared.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shared.filePath(name), shared.filePath(QStringLiteral("CZ/") + name)));
    {
        db::Table cz;
        cz.setDatabase(database.get());
        cz.setTableName(shared.filePath(QStringLiteral("CZ/DPHVZOR.DBF")));
        cz.open();
        ASSERT_TRUE(cz.locate(QStringLiteral("ID"), db::Value(qint64(2))));
        cz.edit();
        cz["SADZBADPH"].setAsFloat(21);
        cz.post();
        cz.close();
    }
    working = QDate(2025, 6, 1);
    vat->open();
    EXPECT_EQ(vat->VratSadzbuTypDPH(QStringLiteral("A1")), c(23));
    vat->close();
    vat->settings.country = common::CountryVariant::Czech;
    vat->open();
    EXPECT_EQ(vat->VratSadzbuTypDPH(QStringLiteral("A1")), c(21));
}

}  // namespace
