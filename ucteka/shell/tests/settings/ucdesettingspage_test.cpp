#include "ucteka/shell/settings/ucdesettingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/organizationchange.h"
#include "ucteka/shell/settings/settingscodebooks.h"
#include "ucteka/shell/settings/settingslistbox.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/datasource.h"
#include "ui/dbcombobox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class UcDeSettingsPageTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        build();
    }
    void TearDown() override
    {
        page.reset();
        shell::OrganizationChange::hooks() = {};
        shell::FormRegistry::instance().remove(QStringLiteral("TCOsnovaForm"));
        ShellFixture::TearDown();
    }
    void build()
    {
        page.reset();
        firNast = std::make_unique<db::DataSource>(&dm().FirNast);
        nastUziv = std::make_unique<db::DataSource>(&dm().NastUziv);
        sc = shell::SettingsContext{};
        sc.dm = &dm();
        sc.dialogs = &dialogs;
        sc.shell = &ctx();
        sc.FirNast = firNast.get();
        sc.NastUziv = nastUziv.get();
        page = std::make_unique<shell::UcDeSettingsPage>(sc);
        page->createStep();
        page->showStep();
        page->loadItems();
        page->enterPage();
    }
    void setKind(bool rozpoct, bool nezisk)
    {
        db::Table& f = dm().FirNast;
        f.edit();
        f[QStringLiteral("ROZPOCT")].setAsBoolean(rozpoct);
        f[QStringLiteral("NEZISKORG")].setAsBoolean(nezisk);
        f[QStringLiteral("UCETPOKL")].setAsString(QStringLiteral("211"));
        f[QStringLiteral("UCETBANK")].setAsString(QStringLiteral("221"));
        f.post();
    }
    QList<int> codes()
    {
        QList<int> c;
        for (int i = 0; i < page->zoznamy()->count(); ++i)
            c << shell::SettingsListBox::code(page->zoznamy()->item(i));
        return c;
    }
    QString firNastText(const char* field) { return dm().FirNast[QString::fromLatin1(field)].asString().trimmed(); }

    std::unique_ptr<db::DataSource> firNast;
    std::unique_ptr<db::DataSource> nastUziv;
    shell::SettingsContext sc;
    std::unique_ptr<shell::UcDeSettingsPage> page;
};

TEST(OrganizationChangeRules, AccountsOfTheInstalledChart)
{
    struct Case {
        data::TypOrg kind;
        bool czech;
        QDate date;
        const char* pokl;
        const char* bank;
    } cases[] = {
        {data::tPodnik, false, QDate(2024, 1, 1), "211", "221"},
        {data::tRozpoct, false, QDate(2024, 1, 1), "211", "221"},
        {data::tRozpoct, true, QDate(2009, 12, 31), "211", "221"},
        {data::tRozpoct, true, QDate(2010, 1, 1), "261", "241"},
        {data::tNezisk, true, QDate(2024, 1, 1), "211", "221"},
    };
    for (const Case& c : cases) {
        QString pokl, bank;
        shell::OrganizationChange::accountsFor(c.kind, c.czech, c.date, pokl, bank);
        EXPECT_EQ(pokl, QLatin1String(c.pokl)) << int(c.kind) << c.czech << c.date.year();
        EXPECT_EQ(bank, QLatin1String(c.bank)) << int(c.kind) << c.czech << c.date.year();
    }
}

TEST_F(UcDeSettingsPageTest, PageControlsAndBindings)
{
    EXPECT_EQ(page->objectName(), QStringLiteral("pUcDe"));
    EXPECT_EQ(page->helpContext(), 2002);
    ASSERT_EQ(page->cislRady()->count(), 3);
    EXPECT_EQ(shell::SettingsListBox::agenda(page->cislRady()->item(0)), QStringLiteral("UDPP"));
    auto* zauct = page->findChild<ui::DbComboBox*>(QStringLiteral("cbZAUCT_FV"));
    ASSERT_NE(zauct, nullptr);
    EXPECT_EQ(zauct->count(), 3);
    EXPECT_EQ(zauct->dataSource(), nastUziv.get());
    for (const char* f : {"ZAUCT_FP", "PREU_DPHFP", "ZAUCT_PH", "ZAUCT_ZV", "PREU_DPHZV", "ZAUCT_SV", "ZAUCT_SP",
                          "ZAUCT_KP", "ZAUCT_DOPD"})
        EXPECT_NE(page->findChild<ui::DbComboBox*>(QStringLiteral("cb") + QLatin1String(f)), nullptr) << f;
    EXPECT_TRUE(page->organizacia()->button(0)->isChecked());   // business firm
}

TEST_F(UcDeSettingsPageTest, CodebookListFollowsKindAndCountry)
{
    using C = shell::SettingsCodebooks;
    EXPECT_EQ(codes(), (QList<int>{C::Kurzy, C::Meny, C::PredkontacieUcDe, C::Strediska, C::UctovaOsnova,
                                   C::UctovnePredkontacie, C::ParovaciSymbol, C::FormularVzajVztahov,
                                   C::PredkontacieUcDeBV}));
    setKind(true, false);
    page->enterPage();
    EXPECT_TRUE(codes().contains(C::RozpoctovaKlasifikacia));
    EXPECT_TRUE(codes().contains(C::FinancneVykazy));

    reopen(common::CountryVariant::Czech, QStringLiteral("P"));
    setKind(true, false);
    build();
    EXPECT_TRUE(codes().contains(C::RozpoctovaKlasifikacia));
    EXPECT_FALSE(codes().contains(C::FormularVzajVztahov));
    EXPECT_FALSE(codes().contains(C::FinancneVykazy));
}

TEST_F(UcDeSettingsPageTest, LanguageNamesAndPreviousPeriodItems)
{
    QLineEdit* l4 = page->findChild<QLineEdit*>(QStringLiteral("edLanguage4"));
    EXPECT_EQ(l4->text(), QString::fromUtf8("Alternatívny 1"));
    l4->setText(QStringLiteral("Deutsch"));
    page->storeItems();
    EXPECT_EQ(dm().cfg.cfgLanguage4->Value(), QStringLiteral("Deutsch"));

    // Only a Slovak budget organisation has the previous-period option.
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("gbMinuleObdobie"))->isHidden());
    setKind(true, false);
    build();
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("cbMinuleObdobie"));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("gbMinuleObdobie"))->isHidden());
    box->setChecked(true);
    page->storeItems();
    EXPECT_TRUE(dm().cfg.cfgUCDEMinuleObdobie->Value());
}

TEST_F(UcDeSettingsPageTest, SameKindDoesNothingAndMissingAreaRefuses)
{
    page->rgOrganizaciaClick(0);   // the present kind: no question
    dialogs.expectMessage(MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ModalResult::OK);
    page->rgOrganizaciaClick(1);
    EXPECT_FALSE(dm().FirNast[QStringLiteral("ROZPOCT")].asBoolean());
    EXPECT_TRUE(page->organizacia()->button(0)->isChecked());
}

TEST_F(UcDeSettingsPageTest, ChangingTheKindAsksTwiceAndReplacesDefinitions)
{
    setKind(false, false);
    QList<QPair<int, bool>> replaced;
    shell::OrganizationChange::hooks().replaceDefinitions = [&](data::TypOrg k, bool chart) { replaced.append({int(k), chart}); };

    // No to the first question: nothing changes and the group shows the present kind.
    dialogs.expectMessage(MsgDlgType::Confirmation, shell::OrganizationChange::questionKind(), ModalResult::No);
    page->organizacia()->button(2)->setChecked(true);
    page->rgOrganizaciaClick(2);
    EXPECT_TRUE(page->organizacia()->button(0)->isChecked());
    EXPECT_TRUE(replaced.isEmpty());

    // Yes, then No to the chart: the kind and definitions change, the accounts stay.
    dm().UctovnyDatum = QDate(2024, 3, 1);
    dialogs.expectMessage(MsgDlgType::Confirmation, shell::OrganizationChange::questionKind(), ModalResult::Yes);
    dialogs.expectMessage(MsgDlgType::Confirmation, shell::OrganizationChange::questionChart(), ModalResult::No);
    page->rgOrganizaciaClick(2);
    EXPECT_EQ(replaced, (QList<QPair<int, bool>>{{int(data::tNezisk), false}}));
    EXPECT_TRUE(dm().FirNast[QStringLiteral("NEZISKORG")].asBoolean());
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Browse);   // posted
    EXPECT_EQ(firNastText("UCETPOKL"), QStringLiteral("211"));
}

TEST_F(UcDeSettingsPageTest, CzechBudgetChartFrom2010GetsClassTwoAccounts)
{
    reopen(common::CountryVariant::Czech, QStringLiteral("P"));
    setKind(false, false);
    build();
    QList<bool> charts;
    shell::OrganizationChange::hooks().replaceDefinitions = [&](data::TypOrg, bool chart) { charts << chart; };
    dm().UctovnyDatum = QDate(2010, 1, 1);
    dialogs.expectMessage(MsgDlgType::Confirmation, shell::OrganizationChange::questionKind(), ModalResult::Yes);
    dialogs.expectMessage(MsgDlgType::Confirmation, shell::OrganizationChange::questionChart(), ModalResult::Yes);
    page->rgOrganizaciaClick(1);
    EXPECT_EQ(charts, QList<bool>{true});
    EXPECT_TRUE(dm().FirNast[QStringLiteral("ROZPOCT")].asBoolean());
    EXPECT_EQ(firNastText("UCETPOKL"), QStringLiteral("261"));
    EXPECT_EQ(firNastText("UCETBANK"), QStringLiteral("241"));
    // The list now offers the budget classification.
    EXPECT_TRUE(codes().contains(shell::SettingsCodebooks::RozpoctovaKlasifikacia));
}

TEST_F(UcDeSettingsPageTest, AccountPickerWritesTheChosenSyntheticAccount)
{
    shell::FormRegistry::instance().addModal(QStringLiteral("TCOsnovaForm"), [](QVariantMap& args) {
        EXPECT_TRUE(args.value(QStringLiteral("choose")).toBool());
        args.insert(QStringLiteral("SYNTET"), QStringLiteral("213"));
        return ModalResult::OK;
    });
    EXPECT_TRUE(page->VyberUcet(QStringLiteral("UCETPOKL")));
    EXPECT_EQ(dm().FirNast[QStringLiteral("UCETPOKL")].asString(), QStringLiteral("213"));
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Edit);   // saved with the window
    dm().FirNast.cancel();
}

}  // namespace
