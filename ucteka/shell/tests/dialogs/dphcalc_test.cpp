#include "ucteka/shell/dialogs/dphcalc.h"
#include "ucteka/shell/dialogs/dphcalcform.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "common/vatsettings.h"
#include "ui/editnum.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

using common::Currency;
using shell::DphCalc;

namespace {

// Slovak rounding to the cent: the home currency is the euro.
class DphCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = common::VatSettings::process();
        auto& s = common::VatSettings::process();
        s.country = common::CountryVariant::Slovak;
        s.defMena = s.newMena = QStringLiteral("EUR");
    }
    void TearDown() override { common::VatSettings::process() = saved; }
    common::VatSettings saved;
};

TEST_F(DphCalcTest, LinesToTheCent)
{
    struct Case {
        int rate;
        double amount;
        double netVat, netTotal;        // from a net amount
        double grossBase, grossVat;     // from a gross amount
    };
    const Case cases[] = {
        {20, 100.00, 20.00, 120.00, 83.33, 16.67},
        {23, 10.01, 2.30, 12.31, 8.14, 1.87},
        {19, 0.05, 0.01, 0.06, 0.04, 0.01},        // 0.0095 rounds half away from zero
        {5, 1234.56, 61.73, 1296.29, 1175.77, 58.79},
        {10, -50.00, -5.00, -55.00, -45.45, -4.55},  // the sign of the amount
        {20, 0, 0, 0, 0, 0},
        {99, 100.00, 0, 100.00, 100.00, 0},       // above 98 % no VAT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " % of " << c.amount);
        const auto net = DphCalc::fromNet(Currency::FromInteger(c.rate), c.amount);
        EXPECT_DOUBLE_EQ(net.zaklad, c.amount);
        EXPECT_DOUBLE_EQ(net.dan, c.netVat);
        EXPECT_DOUBLE_EQ(net.celkom, c.netTotal);
        const auto gross = DphCalc::fromGross(Currency::FromInteger(c.rate), c.amount);
        EXPECT_DOUBLE_EQ(gross.celkom, c.amount);
        EXPECT_DOUBLE_EQ(gross.dan, c.grossVat);
        EXPECT_DOUBLE_EQ(gross.zaklad, c.grossBase);
    }
}

TEST_F(DphCalcTest, FourBoxLayoutFromTheYear2025InSlovakia)
{
    EXPECT_FALSE(DphCalc::newerLayout(false, QDate(2024, 12, 31)));
    EXPECT_TRUE(DphCalc::newerLayout(false, QDate(2025, 1, 1)));
    EXPECT_FALSE(DphCalc::newerLayout(true, QDate(2025, 1, 1)));
}

using ShellFixtureWithTemplateSettings = shelltest::ShellFixture;

class DphCalcFormTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        saved = common::VatSettings::process();
        // A euro firm after the changeover: VAT to the cent.
        common::VatSettings::process().newMena = common::VatSettings::process().defMena = QStringLiteral("EUR");
    }
    void TearDown() override
    {
        common::VatSettings::process() = saved;
        ShellFixture::TearDown();
    }
    common::VatSettings saved;
    void setRates(double reduced, double basic)
    {
        db::Table& f = dm().FirNast;
        f.edit();
        f[QStringLiteral("SADZBADPH1")].setAsFloat(reduced);
        f[QStringLiteral("SADZBADPH2")].setAsFloat(basic);
        f.post();
    }
    double value(shell::TDphCalcForm& form, const char* name) { return form.edit(QString::fromLatin1(name))->value(); }
};

TEST_F(DphCalcFormTest, WindowFillsBothLayoutsAndKeepsTheOptionalRateLinesAtZero)
{
    setRates(19, 23);
    dm().UctovnyDatum = QDate(2024, 12, 31);
    shell::TDphCalcForm form(dm());
    form.FormActivate();
    EXPECT_TRUE(form.pBez_dane->isVisibleTo(&form));
    EXPECT_FALSE(form.pDPH_A1->isVisibleTo(&form));
    EXPECT_EQ(form.NizsiSazba1Label->text(), QStringLiteral("19%"));
    EXPECT_EQ(form.VyssiSazba2Label->text(), QStringLiteral("23%"));

    dm().UctovnyDatum = QDate(2025, 1, 1);
    form.FormActivate();
    EXPECT_FALSE(form.pBez_dane->isVisibleTo(&form));
    EXPECT_TRUE(form.pDPH_vol->isVisibleTo(&form));
    EXPECT_DOUBLE_EQ(value(form, "enSadzba_B2"), 5);

    form.VstupniCastkaEditNum->setText(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(value(form, "DanHi1Edit"), 23.00);
    EXPECT_DOUBLE_EQ(value(form, "SDaniLo1Edit"), 119.00);
    EXPECT_DOUBLE_EQ(value(form, "ZakladHi2Edit"), 81.30);
    EXPECT_DOUBLE_EQ(value(form, "enDan_B1"), 19.00);
    EXPECT_DOUBLE_EQ(value(form, "enDanSdph_B2"), 4.76);
    EXPECT_DOUBLE_EQ(value(form, "enCelk_vol"), 120.00);   // the default optional rate 20 %

    // A changed optional rate is stored for the user; 0 leaves its lines as they were.
    form.edit(QStringLiteral("enSadzba_vol"))->setValue(10);
    form.enSadzba_volExit();
    EXPECT_EQ(dm().cfg.cfgSadzbaDPHvol->Value(), Currency::FromInteger(10));
    EXPECT_DOUBLE_EQ(value(form, "enDan_vol"), 10.00);
    form.edit(QStringLiteral("enSadzba_vol"))->setValue(0);
    form.enSadzba_volExit();
    form.VstupniCastkaEditNum->setText(QStringLiteral("-200"));
    EXPECT_DOUBLE_EQ(value(form, "enDan_vol"), 10.00);
    EXPECT_DOUBLE_EQ(value(form, "enDan_A1"), -46.00);
}

// A firm made by the new-firm procedure with the euro as its home currency, with nothing
// set by hand: the tax goes to the cent, not to the ten cents of the crown era.
TEST_F(ShellFixtureWithTemplateSettings, EuroFirmFromTheTemplatesGetsVatToTheCent)
{
    db::Table& f = dm().FirNast;
    f.edit();
    f[QStringLiteral("SADZBADPH1")].setAsFloat(19);
    f[QStringLiteral("SADZBADPH2")].setAsFloat(23);
    f.post();
    dm().UctovnyDatum = QDate(2025, 6, 1);
    shell::TDphCalcForm form(dm());
    form.FormActivate();
    form.VstupniCastkaEditNum->setText(QStringLiteral("123,45"));
    form.edit(QStringLiteral("enSadzba_vol"))->setValue(19);
    form.enSadzba_volExit();
    struct Case {
        const char* edit;
        double value;
    };
    for (const Case c : {Case{"enDan_A1", 28.39}, Case{"enDan_B2", 6.17}, Case{"enDan_vol", 23.46},
                         Case{"enDanSdph_A1", 23.08}}) {
        SCOPED_TRACE(c.edit);
        EXPECT_DOUBLE_EQ(form.edit(QString::fromLatin1(c.edit))->value(), c.value);
    }
}

}  // namespace
