#include "auxpagesharness.h"

#include "ucteka/shell/settings/vystupysettingspage.h"
#include "ucteka/shell/tests/shellfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using shell::VystupySettingsPage;

class VystupyPage : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        VystupySettingsPage::hooks().excelInstalled = nullptr;
        ShellFixture::TearDown();
    }
};

TEST_F(VystupyPage, ExportFormatsOfferTheSecondExcelOnlyWithAutomation)
{
    EXPECT_EQ(VystupySettingsPage::exportFormats(false).size(), 9);
    const QStringList all = VystupySettingsPage::exportFormats(true);
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all[4], QStringLiteral("PDF súbory (*.pdf)|*.pdf"));
    EXPECT_EQ(all[9], QStringLiteral("Microsoft Excel (*.xls)|*.xls"));
}

TEST_F(VystupyPage, StoredPositionBeyondTheListShowsTheFirstEntry)
{
    VystupySettingsPage::hooks().excelInstalled = [] { return false; };
    dm().cfg.cfgVystupDefaultExport->setValue(9);
    shelltest::AuxPagesHarness h(dm());
    VystupySettingsPage page(h.ctx);
    h.open(page);
    auto* format = page.findChild<QComboBox*>(QStringLiteral("cbDefaultExport"));
    EXPECT_EQ(format->count(), 9);
    EXPECT_EQ(format->currentIndex(), 0);
}

TEST_F(VystupyPage, IssuerItemsLoadAndStore)
{
    VystupySettingsPage::hooks().excelInstalled = [] { return true; };
    dm().cfg.cfgUzTelefon->setValue(QStringLiteral("0905 111 222"));
    dm().cfg.cfgVystupDefaultExport->setValue(4);
    shelltest::AuxPagesHarness h(dm());
    VystupySettingsPage page(h.ctx);
    h.open(page);
    EXPECT_EQ(page.objectName(), QStringLiteral("pVystupy"));
    auto* tel = page.findChild<QLineEdit*>(QStringLiteral("edUzTelefon"));
    EXPECT_EQ(tel->text(), QStringLiteral("0905 111 222"));
    EXPECT_EQ(tel->maxLength(), 15);
    EXPECT_EQ(page.findChild<QComboBox*>(QStringLiteral("cbDefaultExport"))->currentIndex(), 4);
    // Only a Czech budget organisation exports a person id.
    EXPECT_FALSE(page.findChild<QLineEdit*>(QStringLiteral("edUzPersonID"))->isVisibleTo(&page));
    page.findChild<QLineEdit*>(QStringLiteral("edUzEmail"))->setText(QStringLiteral("uctovnik@firma.sk"));
    page.findChild<QComboBox*>(QStringLiteral("cbDefaultExport"))->setCurrentIndex(9);
    page.findChild<QCheckBox*>(QStringLiteral("chUzPrenosVyst"))->setChecked(true);
    page.storeItems();
    EXPECT_EQ(dm().cfg.cfgUzEmail->Value(), QStringLiteral("uctovnik@firma.sk"));
    EXPECT_EQ(dm().cfg.cfgVystupDefaultExport->Value(), 9);
    EXPECT_TRUE(dm().cfg.cfgUzPrenosVyst->Value());
}
