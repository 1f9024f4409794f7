#include "auxpagesharness.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/actionlistbox.h"
#include "ucteka/shell/settings/dbcodecombo.h"
#include "ucteka/shell/settings/pomocneknihysettingspage.h"
#include "ucteka/shell/tests/shellfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using shell::PomocneKnihySettingsPage;

class PomocneKnihyPage : public shelltest::ShellFixture {
protected:
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(PomocneKnihyPage, ConstructsWithItsListsAndNumbersCashBookByBookkeeping)
{
    {
        shelltest::AuxPagesHarness h(dm());   // double entry
        PomocneKnihySettingsPage page(h.ctx);
        h.open(page);
        EXPECT_EQ(page.objectName(), QStringLiteral("pPomocneKnihy"));
        EXPECT_EQ(page.caption(), QStringLiteral("Pomocné knihy"));
        EXPECT_EQ(child<shell::ActionListBox>(page, "lbZoznamy")->count(), 11);
        auto* series = child<shell::ActionListBox>(page, "lbCisRady");
        ASSERT_EQ(series->count(), 8);
        for (int i = 0; i < series->count(); ++i)
            series->runItem(i);
        EXPECT_EQ(h.series, (QStringList{"ZK/15/", "OP/10/", "OV/10/", "UDPP/10/", "UDPV/10/", "UDI/10/", "MV/10/",
                                         "MD/10/"}));
        EXPECT_FALSE(child<QWidget>(page, "gbPenDeText")->isVisibleTo(&page));
    }
    reopen(common::CountryVariant::Slovak, QStringLiteral("J"));
    shelltest::AuxPagesHarness h(dm());
    PomocneKnihySettingsPage page(h.ctx);
    h.open(page);
    auto* series = child<shell::ActionListBox>(page, "lbCisRady");
    for (int i = 3; i < 6; ++i)
        series->runItem(i);
    EXPECT_EQ(h.series, (QStringList{"PDPP/10/", "PDPV/10/", "PDI/10/"}));
    EXPECT_TRUE(child<QWidget>(page, "gbPenDeText")->isVisibleTo(&page));
}

// Shown as a user sees the page: both lists show their longest entries whole, the
// "&Zoznamy" caption is a mnemonic of its list, and a new firm's decimals of order items
// show as "2".
TEST_F(PomocneKnihyPage, ListsShowTheirEntriesWholeAndDecimalsHaveAValue)
{
    shelltest::AuxPagesHarness h(dm());
    PomocneKnihySettingsPage page(h.ctx);
    h.open(page);
    page.resize(page.sizeHint());
    page.show();
    for (const char* name : {"lbZoznamy", "lbCisRady"}) {
        SCOPED_TRACE(name);
        auto* list = child<shell::ActionListBox>(page, name);
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    }
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    const auto zoznamy = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == QStringLiteral("&Zoznamy"); });
    ASSERT_NE(zoznamy, labels.end());
    EXPECT_EQ((*zoznamy)->buddy(), child<shell::ActionListBox>(page, "lbZoznamy"));
    EXPECT_EQ(child<QComboBox>(page, "cbPolPocDes")->currentText(), QStringLiteral("2"));
}

TEST_F(PomocneKnihyPage, CodebooksOfMissingAreasSayTheyAreNotAvailable)
{
    shelltest::AuxPagesHarness h(dm());
    PomocneKnihySettingsPage page(h.ctx);
    h.open(page);
    dialogs.expectMessage(ui::MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ui::ModalResult::OK);
    child<shell::ActionListBox>(page, "lbZoznamy")->runItem(6);   // "Umiestnenie majetku"
}

TEST_F(PomocneKnihyPage, ItemsLoadAndStore)
{
    data::FirmConfigItems& c = dm().cfg;
    c.cfgObjSkPohVybav->setValue(1);
    c.cfgNastDoklKnPokl->setValue(false);
    c.cfgNastBlocekScanTypDPH->setValue(41);
    shelltest::AuxPagesHarness h(dm());
    PomocneKnihySettingsPage page(h.ctx);
    h.open(page);
    auto* vybav = child<QComboBox>(page, "cbObjSkPohVybav");
    auto* dokl = child<QCheckBox>(page, "chDoklKnPokl");
    EXPECT_EQ(vybav->currentIndex(), 1);
    EXPECT_TRUE(vybav->isEnabled());   // the administrator
    EXPECT_FALSE(dokl->isChecked());
    EXPECT_EQ(child<QLineEdit>(page, "edTypDphScan")->text(), QStringLiteral("41"));
    vybav->setCurrentIndex(0);
    dokl->setChecked(true);
    page.storeItems();
    EXPECT_EQ(c.cfgObjSkPohVybav->Value(), 0);
    EXPECT_TRUE(c.cfgNastDoklKnPokl->Value());
}

TEST_F(PomocneKnihyPage, ReceiptScanningPairsAnewAfterBeingSwitchedOff)
{
    data::FirmConfigItems& c = dm().cfg;
    c.cfgNastBlocekScan->setValue(true);
    c.cfgNastBlocekScanSync->setValue(QStringLiteral("MF_old"));
    shelltest::AuxPagesHarness h(dm());
    PomocneKnihySettingsPage page(h.ctx);
    h.open(page);
    auto* scan = child<QCheckBox>(page, "chBlocekScan");
    EXPECT_TRUE(scan->isChecked());
    EXPECT_EQ(c.cfgNastBlocekScanSync->Value(), QStringLiteral("MF_old"));   // a stored id is kept
    EXPECT_TRUE(child<QPushButton>(page, "btnGenerujQr")->isEnabled());

    scan->click();   // off: the id is cleared at once
    EXPECT_TRUE(c.cfgNastBlocekScanSync->Value().isEmpty());
    EXPECT_FALSE(child<QPushButton>(page, "btnGenerujQr")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(page, "chBlocekScanAdr")->isEnabled());

    scan->click();   // on again: a new pairing id
    const QString id = c.cfgNastBlocekScanSync->Value();
    EXPECT_TRUE(id.startsWith(QStringLiteral("MF_")));
    EXPECT_EQ(id.size(), 3 + 36);
    EXPECT_FALSE(id.contains(QLatin1Char('{')));
    child<QPushButton>(page, "btnGenerujQr")->click();
    EXPECT_NE(c.cfgNastBlocekScanSync->Value(), id);
}

TEST_F(PomocneKnihyPage, CashBookSplitOffersTheReducedRateOnlyWhenSet)
{
    dm().FirNast.edit();
    dm().FirNast[QStringLiteral("SADZBADPH1")].setAsFloat(0);
    dm().FirNast[QStringLiteral("SADZBADPH2")].setAsFloat(23);
    dm().FirNast[QStringLiteral("PKCIASTROZ")].setAsInteger(2);
    dm().FirNast.post();
    shelltest::AuxPagesHarness h(dm());
    PomocneKnihySettingsPage page(h.ctx);
    h.open(page);
    auto* roz = child<shell::DbCodeCombo>(page, "cbPkCiastRoz");
    ASSERT_EQ(roz->count(), 3);
    EXPECT_EQ(roz->currentText(), QStringLiteral("základ a DPH 23,0%"));
    EXPECT_EQ(roz->code(), 2);
    // The received-order transfer shows the user's stored position.
    dm().NastUziv.edit();
    dm().NastUziv[QStringLiteral("CISOP")].setAsInteger(4);
    dm().NastUziv.post();
    EXPECT_EQ(child<QComboBox>(page, "cbCisOP")->currentText(), QStringLiteral("Prenášať aj orig. číslo a dátum"));
}
