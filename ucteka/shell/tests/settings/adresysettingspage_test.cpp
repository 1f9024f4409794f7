#include "auxpagesharness.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/actionlistbox.h"
#include "ucteka/shell/settings/adresysettingspage.h"
#include "ucteka/shell/tests/shellfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

using shell::AdresySettingsPage;

class AdresyPage : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        AdresySettingsPage::hooks().createIbanUpdater = nullptr;
        ShellFixture::TearDown();
    }
    static QLabel* status(QWidget& p) { return p.findChild<QLabel*>(QStringLiteral("lbIbanStav")); }
    static QPushButton* button(QWidget& p) { return p.findChild<QPushButton*>(QStringLiteral("btnAktualizujUcty")); }
};

TEST_F(AdresyPage, ConstructsWithListsAndSeriesWidthsOfTheAddressFields)
{
    dm().cfg.cfgNastDsDphIban->setValue(false);
    shelltest::AuxPagesHarness h(dm());
    AdresySettingsPage page(h.ctx);
    h.open(page);
    EXPECT_EQ(page.objectName(), QStringLiteral("pAdres"));
    EXPECT_EQ(page.findChild<shell::ActionListBox*>(QStringLiteral("lbZoznamy"))->count(), 6);
    auto* series = page.findChild<shell::ActionListBox*>(QStringLiteral("lbCisRady"));
    for (int i = 0; i < series->count(); ++i)
        series->runItem(i);
    ASSERT_EQ(h.series.size(), 3);
    EXPECT_TRUE(h.series[0].startsWith(QStringLiteral("AD/")));
    EXPECT_TRUE(h.series[1].startsWith(QStringLiteral("ADZK/")));
    EXPECT_TRUE(h.series[2].startsWith(QStringLiteral("ADOZ/")));
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("gbIban"))->isVisibleTo(&page));
}

TEST_F(AdresyPage, SwitchedOnIbanCheckUpdatesTheListWhenShown)
{
    dm().cfg.cfgNastDsDphIban->setValue(true);
    QString folder;
    std::function<void(const QString&)> report;
    AdresySettingsPage::hooks().createIbanUpdater = [&](const QString& f, std::function<void(const QString&)> s) {
        folder = f;
        report = std::move(s);
        return std::make_unique<QObject>();
    };
    shelltest::AuxPagesHarness h(dm());
    AdresySettingsPage page(h.ctx);
    h.open(page);
    EXPECT_TRUE(folder.endsWith(QStringLiteral("IBANS")));
    EXPECT_TRUE(page.ibanUpdaterRunning());
    EXPECT_EQ(status(page)->text(), QStringLiteral("Aktualizujem zoznam účtov..."));
    EXPECT_FALSE(button(page)->isEnabled());
    report(QStringLiteral("Zoznam účtov je aktuálny."));
    EXPECT_EQ(status(page)->text(), QStringLiteral("Zoznam účtov je aktuálny."));
    EXPECT_TRUE(button(page)->isEnabled());
    page.afterClose(true);   // the updater is freed with the window
    EXPECT_FALSE(page.ibanUpdaterRunning());
}

TEST_F(AdresyPage, FailedUpdaterStartLeavesTheButtonOff)
{
    dm().cfg.cfgNastDsDphIban->setValue(false);
    AdresySettingsPage::hooks().createIbanUpdater = [](const QString&, std::function<void(const QString&)>)
        -> std::unique_ptr<QObject> { throw std::runtime_error("no folder"); };
    shelltest::AuxPagesHarness h(dm());
    AdresySettingsPage page(h.ctx);
    h.open(page);
    page.AktualizujUctyClick();
    EXPECT_EQ(status(page)->text(), QStringLiteral("Aktualizujem zoznam účtov..."));
    EXPECT_FALSE(button(page)->isEnabled());

    // Without the banking area the label says so and nothing stays blocked.
    AdresySettingsPage::hooks().createIbanUpdater = nullptr;
    page.AktualizujUctyClick();
    EXPECT_EQ(status(page)->text(), QString::fromUtf8(shell::FormRegistry::NotAvailableText));
    EXPECT_TRUE(button(page)->isEnabled());
}

TEST_F(AdresyPage, CzechVariantHidesTheSlovakRegistersAndSavesTheLookupOff)
{
    reopen(common::CountryVariant::Czech, QStringLiteral("P"));
    dm().cfg.cfgNastApiAdresy->setValue(true);
    shelltest::AuxPagesHarness h(dm());
    AdresySettingsPage page(h.ctx);
    h.open(page);
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("gbIban"))->isVisibleTo(&page));
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("gbApiAdresy"))->isVisibleTo(&page));
    auto* validator = page.findChild<QCheckBox*>(QStringLiteral("chValidator"));
    validator->setChecked(!validator->isChecked());
    const bool wanted = validator->isChecked();
    page.storeItems();
    EXPECT_FALSE(dm().cfg.cfgNastApiAdresy->Value());
    EXPECT_EQ(dm().cfg.cfgNastValidator->Value(), wanted);
}
