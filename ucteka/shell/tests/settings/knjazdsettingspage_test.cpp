#include "auxpagesharness.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/knjazdsettingspage.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ui/dbcheckbox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using shell::KnJazdSettingsPage;

class KnJazdPage : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        shell::FormRegistry::instance().remove(QStringLiteral("TCKjCieleForm"));
        ShellFixture::TearDown();
    }
};

TEST_F(KnJazdPage, ConstructsAndBindsTheLogbookSettings)
{
    shelltest::AuxPagesHarness h(dm());
    h.nastKnJ.edit();
    h.nastKnJ[QStringLiteral("UPR_TACH")].setAsBoolean(true);
    h.nastKnJ.post();
    KnJazdSettingsPage page(h.ctx);
    h.open(page);
    EXPECT_EQ(page.objectName(), QStringLiteral("pKnJazd"));
    EXPECT_EQ(page.helpContext(), 6004);
    EXPECT_TRUE(page.findChild<ui::DbCheckBox*>(QStringLiteral("chUprTach"))->isChecked());
}

TEST_F(KnJazdPage, TripTimeItemsLoadAndStore)
{
    dm().cfg.cfgCelkCasKJ->setValue(true);
    dm().cfg.cfgCasUcelKJ->setValue(false);
    shelltest::AuxPagesHarness h(dm());
    KnJazdSettingsPage page(h.ctx);
    h.open(page);
    auto* celkovy = page.findChild<QRadioButton*>(QStringLiteral("rbCelkCas"));
    auto* trvanie = page.findChild<QRadioButton*>(QStringLiteral("rbDobaTrvania"));
    EXPECT_TRUE(celkovy->isChecked());
    trvanie->setChecked(true);
    page.findChild<QCheckBox*>(QStringLiteral("chCasUcel"))->setChecked(true);
    page.storeItems();
    EXPECT_FALSE(dm().cfg.cfgCelkCasKJ->Value());
    EXPECT_TRUE(dm().cfg.cfgCasUcelKJ->Value());
}

TEST_F(KnJazdPage, SeatTakesTheChosenTargetsTown)
{
    shelltest::AuxPagesHarness h(dm());
    KnJazdSettingsPage page(h.ctx);
    h.open(page);
    dialogs.expectMessage(ui::MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ui::ModalResult::OK);
    page.SidloPick();
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Browse);

    shell::FormRegistry::instance().addModal(QStringLiteral("TCKjCieleForm"), [](QVariantMap& args) {
        EXPECT_TRUE(args.value(QStringLiteral("choose")).toBool());
        args.insert(QStringLiteral("MESTO"), QStringLiteral("Žilina"));
        return ui::ModalResult::OK;
    });
    page.SidloPick();
    // Written into the record buffer; the window's close saves or discards it.
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Edit);
    EXPECT_EQ(dm().FirNast[QStringLiteral("KJ_SIDLO")].asString(), QStringLiteral("Žilina"));
    dm().FirNast.cancel();
}
