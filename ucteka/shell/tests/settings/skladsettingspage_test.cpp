#include "auxpagesharness.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/actionlistbox.h"
#include "ucteka/shell/settings/dbcodecombo.h"
#include "ucteka/shell/settings/skladsettingspage.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ui/dbeditnum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using shell::SkladSettingsPage;

class SkladPage : public shelltest::ShellFixture {
protected:
    void TearDown() override
    {
        SkladSettingsPage::hooks() = {};
        ShellFixture::TearDown();
    }
    // The stock settings as stored on disk, read through a table of its own.
    QVariant stored(const char* field)
    {
        db::Table t(&dm().Database, QStringLiteral("sknast.dbf"));
        t.open();
        const db::Field& f = t[QString::fromLatin1(field)];
        return f.dataType() == db::FieldType::Boolean ? QVariant(f.asBoolean())
               : f.dataType() == db::FieldType::String ? QVariant(f.asString().trimmed())
                                                        : QVariant(qint64(f.asInteger()));
    }
    void setStored(shelltest::AuxPagesHarness& h, const char* field, const QVariant& v)
    {
        h.skNast.edit();
        db::Field& f = h.skNast[QString::fromLatin1(field)];
        if (f.dataType() == db::FieldType::Boolean)
            f.setAsBoolean(v.toBool());
        else
            f.setAsInteger(v.toLongLong());
        h.skNast.post();
    }
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(SkladPage, ConstructsWithInnerPagesListsAndSections)
{
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    EXPECT_EQ(page.objectName(), QStringLiteral("pSklad"));
    auto* tabs = child<QTabWidget>(page, "pgcSklad");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Obecné"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Cenotvorba"));
    EXPECT_EQ(child<shell::ActionListBox>(page, "lbZoznamy")->count(), 14);   // no alcohol report
    EXPECT_EQ(child<shell::ActionListBox>(page, "lbZoznamyIntr")->count(), 7);
    // Average pricing: no FIFO section; double entry names the posting in the first one.
    EXPECT_EQ(page.sectionCodes(), (QList<int>{1, 3, 4, 5, 6, 7, 11, 9, 10}));
    auto* par = child<QComboBox>(page, "cbParametre");
    EXPECT_EQ(par->itemText(0), QStringLiteral("Pohyby na sklade + Zaúčtovanie do účtovného denníka"));
    par->setCurrentIndex(3);
    EXPECT_EQ(child<QWidget>(page, "PageControl3")->findChild<QWidget*>(QStringLiteral("pStatUrad"))->isVisibleTo(&page),
              true);
    auto* series = child<shell::ActionListBox>(page, "lbCisRady");
    series->runItem(0);
    series->runItem(1);
    EXPECT_EQ(h.series, (QStringList{"SP/10/", "SV/10/"}));
    // Without the fiscal libraries the warning replaces the module controls.
    EXPECT_FALSE(child<QWidget>(page, "lbFiskalChyba")->isHidden());
    EXPECT_TRUE(child<QWidget>(page, "cbTypModulu")->isHidden());
}

TEST_F(SkladPage, CompositeCardChoicesAreWrittenAtOnce)
{
    shelltest::AuxPagesHarness h(dm());
    setStored(h, "ROZKLAD", false);
    SkladSettingsPage page(h.ctx);
    h.open(page);
    child<QRadioButton>(page, "rbMultiPolozky")->click();
    EXPECT_EQ(stored("MULTIPOHYB").toInt(), 1);
    EXPECT_TRUE(stored("ROZKLAD").toBool());
    EXPECT_FALSE(child<QGroupBox>(page, "gbMultiPol")->isEnabled());

    child<QRadioButton>(page, "rbMultiVsetko")->click();
    EXPECT_EQ(stored("MULTIPOHYB").toInt(), 2);
    EXPECT_TRUE(child<QGroupBox>(page, "gbMultiPol")->isEnabled());
    child<QRadioButton>(page, "rbPolKarta")->click();
    EXPECT_EQ(stored("MULTIPOL").toInt(), 0);
    EXPECT_FALSE(stored("ROZKLAD").toBool());
    EXPECT_FALSE(child<QCheckBox>(page, "chRozklad")->isEnabled());
    child<QRadioButton>(page, "rbPolPolozky")->click();
    EXPECT_TRUE(child<QCheckBox>(page, "chRozklad")->isEnabled());

    child<QRadioButton>(page, "rbMultiVybrana")->click();
    EXPECT_EQ(stored("MULTIPOHYB").toInt(), 0);
    EXPECT_FALSE(stored("ROZKLAD").toBool());

    // Orders and invoices: a box that becomes disabled stores false at once.
    dm().cfg.cfgRozCenuF->setValue(true);
    child<QRadioButton>(page, "rbMultiVsetkoF")->click();
    child<QRadioButton>(page, "rbPolPolozkyF")->click();
    EXPECT_TRUE(child<QCheckBox>(page, "chRozCenuF")->isEnabled());
    page.findChild<QGroupBox*>(QStringLiteral("gbMultiPohybF"))->findChildren<QRadioButton*>().first()->click();
    EXPECT_FALSE(child<QCheckBox>(page, "chRozCenuF")->isEnabled());
    EXPECT_FALSE(dm().cfg.cfgRozCenuF->Value());
}

TEST_F(SkladPage, LoweringStockDecimalsWritesTheDefaultAtOnce)
{
    shelltest::AuxPagesHarness h(dm());
    setStored(h, "SKDESMIEST", 6);
    setStored(h, "ZAOKCIEN2", 6);
    dm().cfg.cfgSKDesMiest->setValue(6);
    SkladSettingsPage page(h.ctx);
    h.open(page);
    auto* predv = child<shell::DbCodeCombo>(page, "cbPredvDesMiest");
    EXPECT_EQ(predv->count(), 5);
    EXPECT_EQ(predv->code(), 6);
    auto* des = child<QComboBox>(page, "cbSKDesMiest");
    EXPECT_EQ(des->currentText(), QStringLiteral("6"));
    des->setCurrentIndex(0);
    page.DesMiestChange();
    EXPECT_EQ(stored("SKDESMIEST").toInt(), 4);   // written even if the window is then cancelled
    EXPECT_EQ(predv->count(), 3);
    EXPECT_EQ(predv->code(), 4);
    auto* cien2 = child<shell::DbCodeCombo>(page, "cbZaokCien2");
    EXPECT_EQ(cien2->findText(QStringLiteral("0,00001")), -1);
    EXPECT_EQ(cien2->code(), 4);   // 0,000001 lowered to 0,0001 in the record
    EXPECT_EQ(h.skNast[QStringLiteral("ZAOKCIEN2")].asInteger(), 4);
    h.skNast.cancel();
}

TEST_F(SkladPage, MethodSwitchWithAnAgendaOpenChangesNothing)
{
    host.aktivny = agFV;
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    int switched = 0;
    SkladSettingsPage::hooks().switchMethod = [&](bool, QStringList&) { return ++switched > 0; };
    dialogs.expectMessage(ui::MsgDlgType::Information, QStringLiteral("Pri tejto zmene je potrebné zavrieť všetky agendy!"),
                          ui::ModalResult::OK);
    child<QRadioButton>(page, "rbFifo")->click();
    EXPECT_EQ(switched, 0);
    EXPECT_TRUE(child<QRadioButton>(page, "rbPriemer")->isChecked());
    EXPECT_FALSE(stored("FIFO").toBool());
}

TEST_F(SkladPage, MethodSwitchToFifo)
{
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    // Without the stock movements the switch is not available and the method stays.
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("Chcete zmeniť metódu vedenia skladu na FIFO?"),
                          ui::ModalResult::Yes);
    dialogs.expectMessage(ui::MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ui::ModalResult::OK);
    child<QRadioButton>(page, "rbFifo")->click();
    EXPECT_TRUE(child<QRadioButton>(page, "rbPriemer")->isChecked());

    // A "No" puts the group back.
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("na FIFO?"), ui::ModalResult::No);
    child<QRadioButton>(page, "rbFifo")->click();
    EXPECT_TRUE(child<QRadioButton>(page, "rbPriemer")->isChecked());

    bool lockedMeanwhile = false;
    SkladSettingsPage::hooks().switchMethod = [&](bool toFifo, QStringList& problems) {
        lockedMeanwhile = dm().FirLoc.lockCount(db::LockKind::Write) > 0;
        problems << QStringLiteral("000123 Skrutka M6");
        return toFifo;
    };
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("na FIFO?"), ui::ModalResult::Yes);
    dialogs.expectMessage(ui::MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ui::ModalResult::OK);   // the results window of the problem cards
    child<QRadioButton>(page, "rbFifo")->click();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(dm().FirLoc.lockCount(db::LockKind::Write), 0);
    EXPECT_TRUE(stored("FIFO").toBool());
    EXPECT_EQ(h.ctx.stockMethodAtOpen, 1);
    EXPECT_TRUE(child<QRadioButton>(page, "rbFifo")->isChecked());
    EXPECT_TRUE(page.sectionCodes().contains(SkladSettingsPage::sFifo));
    EXPECT_FALSE(child<QWidget>(page, "gbZmenaCeny")->isEnabled());
    QFile list(QFileInfo(dm().FirNast.filePath()).absolutePath() + QStringLiteral("/PrechodSKlad.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(list.readAll()).contains(QStringLiteral("Skrutka M6")));
}

TEST_F(SkladPage, MovementChoicesAndEanPrefixAreWrittenWhicheverButtonCloses)
{
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    child<QGroupBox>(page, "gbZmenaCeny")->findChildren<QRadioButton*>().at(2)->click();
    EXPECT_TRUE(child<QGroupBox>(page, "gbPrepCien")->isEnabled());
    child<QGroupBox>(page, "gbDupKar")->findChildren<QRadioButton*>().at(1)->click();
    child<QComboBox>(page, "cbEanPrefix")->setCurrentIndex(1);
    page.afterClose(false);
    EXPECT_EQ(stored("SKROBCO").toInt(), 2);
    EXPECT_EQ(stored("DUPKARVPOH").toInt(), 1);
    EXPECT_EQ(stored("EANPREFX").toString(), QStringLiteral("859"));
}

TEST_F(SkladPage, MovementEditRights)
{
    dm().cfg.cfgEditPoh->setValue(1);
    dm().cfg.cfgEditPohTlac->setValue(1);
    dm().cfg.cfgEditPohUct->setValue(0);
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    auto* main = child<QCheckBox>(page, "chEditPoh");
    auto* tlac = child<QCheckBox>(page, "chEditPohTlac");
    auto* uct = child<QCheckBox>(page, "chEditPohUct");
    EXPECT_TRUE(main->isChecked());
    EXPECT_TRUE(tlac->isChecked());
    EXPECT_TRUE(uct->isEnabled());
    EXPECT_FALSE(uct->isChecked());

    main->click();   // off: both dependent boxes off and disabled
    EXPECT_FALSE(tlac->isEnabled());
    EXPECT_FALSE(uct->isEnabled());
    page.storeItems();
    EXPECT_EQ(dm().cfg.cfgEditPoh->Value(), 0);
    EXPECT_EQ(dm().cfg.cfgEditPohTlac->Value(), -1);
    EXPECT_EQ(dm().cfg.cfgEditPohUct->Value(), -1);

    main->click();   // on: the printed box comes back unchecked, the third waits for it
    EXPECT_TRUE(tlac->isEnabled());
    EXPECT_FALSE(uct->isEnabled());
    tlac->click();
    EXPECT_TRUE(uct->isEnabled());
    uct->click();
    page.storeItems();
    EXPECT_EQ(dm().cfg.cfgEditPoh->Value(), 1);
    EXPECT_EQ(dm().cfg.cfgEditPohTlac->Value(), 1);
    EXPECT_EQ(dm().cfg.cfgEditPohUct->Value(), 1);
}

TEST_F(SkladPage, SlovakFirmFrom2022ReportsIntrastatInFullOnly)
{
    dm().FirNast.edit();
    dm().FirNast[QStringLiteral("UCT_OBD_1")].setAsDate(QDate(2022, 1, 1));
    dm().FirNast[QStringLiteral("PLATICDPH")].setAsBoolean(true);
    dm().FirNast[QStringLiteral("INTRASTAT")].setAsBoolean(true);
    dm().FirNast.post();
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    EXPECT_EQ(child<QComboBox>(page, "cbIntrastTypF")->count(), 1);
    EXPECT_FALSE(child<QWidget>(page, "edIsIn2")->isVisibleTo(&page));
    EXPECT_TRUE(child<QWidget>(page, "edIsIn1")->isEnabled());
    EXPECT_TRUE(child<QWidget>(page, "lbZoznamyIntr")->isVisibleTo(&page));
    child<QCheckBox>(page, "chIntrastat")->click();   // off
    EXPECT_FALSE(child<QWidget>(page, "edIsIn1")->isEnabled());
    EXPECT_FALSE(child<QWidget>(page, "lbZoznamyIntr")->isVisibleTo(&page));
    dm().FirNast.cancel();
}

TEST_F(SkladPage, SeparateCardNumberingAsksAndCanBeRefused)
{
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    auto* spolCis = child<shell::DbCodeCombo>(page, "cbSpolCis");
    EXPECT_FALSE(child<QWidget>(page, "cbOtvSklad")->isEnabled());
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("Chcete zmeniť číslovanie kariet"), ui::ModalResult::No);
    spolCis->setCurrentIndex(1);
    emit spolCis->activated(1);
    EXPECT_EQ(spolCis->code(), 0);
    EXPECT_FALSE(child<QWidget>(page, "cbOtvSklad")->isEnabled());
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("Chcete zmeniť číslovanie kariet"), ui::ModalResult::Yes)
        .expectMessage(ui::MsgDlgType::Information, QStringLiteral("Prosím nastavte si preferovaný sklad"),
                       ui::ModalResult::OK);
    spolCis->setCurrentIndex(1);
    emit spolCis->activated(1);
    EXPECT_EQ(h.skNast[QStringLiteral("SPOLCIS")].asInteger(), 1);
    EXPECT_TRUE(child<QWidget>(page, "cbOtvSklad")->isEnabled());
    h.skNast.cancel();
}

TEST_F(SkladPage, MarginsDeniedWithoutThePriceRight)
{
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    page.denyMargins();
    auto* rabat = child<ui::TDBEditNum>(page, "edRabat1");
    EXPECT_EQ(rabat->dataSource(), nullptr);
    EXPECT_FALSE(rabat->isEnabled());
    EXPECT_TRUE(rabat->text().isEmpty());
}

TEST_F(SkladPage, FiscalModuleTypeIsWrittenAtOnce)
{
    SkladSettingsPage::hooks().fillFiscalModuleTypes = [](QComboBox* list, int mask) {
        EXPECT_EQ(mask, 0x7FFF9);   // Slovak variant
        list->addItem(QStringLiteral("Nepoužiť"), 0);
        list->addItem(QStringLiteral("eKasa"), 59);
    };
    SkladSettingsPage::hooks().fiscalLibrariesKnown = [] { return true; };
    dm().cfg.cfgFTTyp->setValue(59);
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    auto* typ = child<QComboBox>(page, "cbTypModulu");
    EXPECT_FALSE(typ->isHidden());
    EXPECT_TRUE(child<QWidget>(page, "lbFiskalChyba")->isHidden());
    EXPECT_EQ(page.chosenModuleType(), 59);
    EXPECT_TRUE(child<QPushButton>(page, "btnDalsieFT")->isEnabled());
    typ->setCurrentIndex(0);
    emit typ->activated(0);
    EXPECT_EQ(dm().cfg.cfgFTTyp->Value(), 0);
    EXPECT_FALSE(child<QPushButton>(page, "btnDalsieFT")->isEnabled());
    // FirNast is put into edit so that the window's close re-initialises the device.
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Edit);
    dm().FirNast.cancel();
}

TEST_F(SkladPage, IntrastatFolderIsCreatedAndWrittenAtOnce)
{
    shelltest::AuxPagesHarness h(dm());
    SkladSettingsPage page(h.ctx);
    h.open(page);
    const QString folder = programFolder() + QStringLiteral("/intrastat/2024");
    dialogs.expectFolder(folder);
    page.IntrastatCestaClick();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    db::Table cest(&dm().Database, QStringLiteral("NASTCEST.dbf"));
    cest.open();
    EXPECT_EQ(cest[QStringLiteral("INTRASTAT")].asString().trimmed(), folder + QLatin1Char('/'));
    // A cancelled chooser keeps the folder.
    dialogs.expectFolder(std::nullopt);
    page.IntrastatCestaClick();
    EXPECT_EQ(dm().NastCest[QStringLiteral("INTRASTAT")].asString().trimmed(), folder + QLatin1Char('/'));
}
