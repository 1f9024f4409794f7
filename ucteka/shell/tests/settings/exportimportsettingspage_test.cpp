#include "ucteka/shell/settings/exportimportsettingspage.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/secretcfgitem.h"
#include "ucteka/shell/mesalonast.h"
#include "ucteka/shell/registrystore.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/datasource.h"
#include "ui/editnum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

const QString kMesalo = QStringLiteral("Software\\Zelk\\Mesalo");

class ExportImportSettingsPageTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shell::RegistryStore::setLocalMachineFile(QDir(programFolder()).filePath(QStringLiteral("hklm.ini")));
        shell::TMesaloNast::process() = shell::TMesaloNast();
        sc.dm = &dm();
        sc.dialogs = &dialogs;
        sc.shell = &ctx();
        page = std::make_unique<shell::ExportImportSettingsPage>(sc);
    }
    void TearDown() override
    {
        page.reset();
        shell::ExportImportSettingsPage::posTerminalTypes() = nullptr;
        shell::RegistryStore::setLocalMachineFile(QString());
        ShellFixture::TearDown();
    }
    void show()
    {
        page->createStep();
        page->showStep();
        page->loadItems();
        page->enterPage();
    }
    template <class W>
    W* child(const char* name) { return page->findChild<W*>(QString::fromLatin1(name)); }

    shell::SettingsContext sc;
    std::unique_ptr<shell::ExportImportSettingsPage> page;
};

TEST_F(ExportImportSettingsPageTest, RestaurantLinkIsWrittenWhileActiveAndOnceWhenSwitchedOff)
{
    show();
    page->afterClose(false);
    shell::RegistryStore store;
    EXPECT_FALSE(store.keyExists(kMesalo));   // never active: nothing written

    child<QCheckBox>("cbMslActive")->setChecked(true);
    dialogs.expectMessage(MsgDlgType::Information, QStringLiteral("Zadajte číselný rad pre import zo systému Mesalo"),
                          ModalResult::OK);
    EXPECT_FALSE(page->closeCheck());
    child<QLineEdit>("edMslPrefixCR")->setText(QStringLiteral("MS"));
    child<QLineEdit>("edMslSklad")->setText(QStringLiteral("0"));
    EXPECT_TRUE(page->closeCheck());
    page->afterClose(true);
    EXPECT_TRUE(store.readBool(kMesalo, QStringLiteral("MslActive")));
    EXPECT_EQ(store.readInteger(kMesalo, QStringLiteral("MslSklad")), 1);
    EXPECT_EQ(store.readString(kMesalo, QStringLiteral("MslPrefixCR")), QStringLiteral("MS"));

    child<QCheckBox>("cbMslActive")->setChecked(false);
    page->afterClose(true);
    EXPECT_TRUE(store.valueExists(kMesalo, QStringLiteral("MslActive")));
    EXPECT_FALSE(store.readBool(kMesalo, QStringLiteral("MslActive")));
    child<QLineEdit>("edMslPrefixCR")->setText(QStringLiteral("XX"));
    page->afterClose(true);
    EXPECT_EQ(store.readString(kMesalo, QStringLiteral("MslPrefixCR")), QStringLiteral("MS"));

    shell::TMesaloNast read;
    read.readFromRegistry(store);
    EXPECT_EQ(read.MslPrefixCR, QStringLiteral("MS"));
    EXPECT_EQ(read.MslPath, QStringLiteral("c:\\"));
}

TEST_F(ExportImportSettingsPageTest, ProxyWaySurvivesStornoTheAddressDoesNot)
{
    data::FirmConfigItems& cfg = dm().cfg;
    show();
    auto* group = child<QButtonGroup>("rgProxyType");
    group->button(2)->click();
    EXPECT_TRUE(child<QLineEdit>("edProxyAddress")->isEnabled());
    child<QLineEdit>("edProxyAddress")->setText(QStringLiteral("proxy.firma.sk"));
    page->afterClose(false);
    EXPECT_EQ(cfg.cfgProxyType->Value(), 2);
    EXPECT_TRUE(cfg.cfgProxyAddress->Value().isEmpty());

    child<QCheckBox>("cbProxyOverenie")->click();
    child<QLineEdit>("edProxyHeslo")->setText(QStringLiteral("tajne"));
    page->afterClose(true);
    EXPECT_EQ(cfg.cfgProxyAddress->Value(), QStringLiteral("proxy.firma.sk"));
    EXPECT_EQ(cfg.cfgProxyHeslo->Value(), QStringLiteral("tajne"));
    EXPECT_TRUE(data::SecretCfgItem::isProtected(cfg.cfgProxyHeslo->text()));
    // Unchecking the authentication clears and disables name and password.
    child<QCheckBox>("cbProxyOverenie")->click();
    EXPECT_TRUE(child<QLineEdit>("edProxyHeslo")->text().isEmpty());
    EXPECT_FALSE(child<QLineEdit>("edProxyHeslo")->isEnabled());
}

TEST_F(ExportImportSettingsPageTest, ItemsLoadAndStoreAndSmtpFieldsAtOnce)
{
    data::FirmConfigItems& cfg = dm().cfg;
    cfg.cfgEmailSposob->setValue(1);
    cfg.cfgImpAdresAkt->setValue(false);
    cfg.cfgSmtpHost->setValue(QStringLiteral("smtp.firma.sk"));
    cfg.cfgSmtpPassword->setValue(QStringLiteral("smtpheslo"));
    show();
    EXPECT_EQ(child<QButtonGroup>("rgEmailSposob")->checkedId(), 1);
    EXPECT_FALSE(child<QCheckBox>("cbImpAdresAkt")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbImpOldMapi")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("edSmtpHost")->text(), QStringLiteral("smtp.firma.sk"));
    auto* password = child<QLineEdit>("edSmtpPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<ui::TEditNum>("edSmtpPort")->value(), 587);

    password->setText(QStringLiteral("nove"));
    page->smtpFieldExit(password);
    EXPECT_EQ(cfg.cfgSmtpPassword->Value(), QStringLiteral("nove"));
    EXPECT_FALSE(cfg.cfgSmtpPassword->text().contains(QStringLiteral("nove")));

    child<QButtonGroup>("rgEmailSposob")->button(0)->click();
    EXPECT_TRUE(child<QCheckBox>("cbImpOldMapi")->isEnabled());
    child<QCheckBox>("cbImpAdresAkt")->setChecked(true);
    page->storeItems();
    EXPECT_EQ(cfg.cfgEmailSposob->Value(), 0);
    EXPECT_TRUE(cfg.cfgImpAdresAkt->Value());
}

TEST_F(ExportImportSettingsPageTest, PosTypeTheListNoLongerOffersBecomesZero)
{
    ASSERT_TRUE(ctx().paths);
    ctx().paths->InitUserIniPath(programFolder());
    const QString ini = ctx().paths->UserIniFileName();
    ASSERT_FALSE(ini.isEmpty());
    QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("POS/Module"), 9);
    shell::ExportImportSettingsPage::posTerminalTypes() = [] {
        return QList<QPair<QString, int>>{{QStringLiteral("Nepoužiť"), 0}, {QStringLiteral("Terminál A"), 3}};
    };
    show();
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("POS/Module")).toInt(), 0);
    auto* box = child<QComboBox>("cbPOSTerminal");
    EXPECT_EQ(box->currentData().toInt(), 0);
    box->setCurrentIndex(1);
    page->cbPOSTerminalChange();
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("POS/Module")).toInt(), 3);
}

}  // namespace
