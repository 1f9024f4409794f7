#include "ucteka/shell/settings/fakturysettingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/secretcfgitem.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/dokladosync.h"
#include "ucteka/shell/settings/fakturyobecnepage.h"
#include "ucteka/shell/settings/fakturyprijatepage.h"
#include "ucteka/shell/settings/fakturyvydanepage.h"
#include "ucteka/shell/settings/hbformatmasks.h"
#include "ucteka/shell/settings/homebankingpage.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/datasource.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class FakturySettingsPageTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        build();
    }
    void TearDown() override
    {
        page.reset();
        shell::DokladoSync::hooks() = {};
        shell::FakturyVydanePage::hooks() = {};
        ShellFixture::TearDown();
    }
    void build()
    {
        page.reset();
        firNast = std::make_unique<db::DataSource>(&dm().FirNast);
        nastUziv = std::make_unique<db::DataSource>(&dm().NastUziv);
        hbcfg = std::make_unique<db::DataSource>(&dm().HBcfg);
        sc = shell::SettingsContext{};
        sc.dm = &dm();
        sc.dialogs = &dialogs;
        sc.shell = &ctx();
        sc.FirNast = firNast.get();
        sc.NastUziv = nastUziv.get();
        sc.HBcfg = hbcfg.get();
        page = std::make_unique<shell::FakturySettingsPage>(sc);
        page->createStep();
        page->showStep();
        page->loadItems();
        page->enterPage();
    }
    template <class W>
    W* child(const char* name) { return page->findChild<W*>(QString::fromLatin1(name)); }
    QString folder(const QString& name)
    {
        const QString path = QDir(programFolder()).filePath(name);
        QDir().mkpath(path);
        return path;
    }

    std::unique_ptr<db::DataSource> firNast, nastUziv, hbcfg;
    shell::SettingsContext sc;
    std::unique_ptr<shell::FakturySettingsPage> page;
};

TEST_F(FakturySettingsPageTest, InnerPagesAndCountryDifferences)
{
    EXPECT_EQ(page->objectName(), QStringLiteral("pFaktury"));
    QTabWidget* tabs = page->pages();
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->objectName(), QStringLiteral("pgcFaktury"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(page->helpContext(), 1005);
    tabs->setCurrentWidget(page->homeBanking());
    EXPECT_EQ(page->helpContext(), 1046);
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(page->genFa())));
    EXPECT_FALSE(child<QWidget>("gbDoklado")->isHidden());
    EXPECT_EQ(child<QComboBox>("cbSP_ROZPUST")->count(), 2);
    EXPECT_FALSE(page->homeBanking()->vstup()->findText(QStringLiteral("GE Money (txt)")) >= 0);
    EXPECT_EQ(page->homeBanking()->vystup()->count(), 2);

    reopen(common::CountryVariant::Czech, QStringLiteral("P"));
    build();
    QTabWidget* cz = page->pages();
    EXPECT_FALSE(cz->isTabVisible(cz->indexOf(page->genFa())));
    EXPECT_TRUE(child<QWidget>("gbDoklado")->isHidden());
    EXPECT_EQ(child<QComboBox>("cbSP_ROZPUST")->count(), 3);
    EXPECT_GE(page->homeBanking()->vstup()->findText(QStringLiteral("GE Money (xml)")), 0);
}

TEST_F(FakturySettingsPageTest, RoundingTextsFollowTheDataCurrency)
{
    using P = shell::FakturyObecnePage;
    EXPECT_EQ(P::zaokCelkTexts(false, true),
              (QStringList{"0,01", "0,05", "0,10", "1,00"}));
    EXPECT_EQ(P::zaokCelkTexts(false, false), (QStringList{"0,01", "0,10", "0,50", "1,00"}));
    EXPECT_EQ(P::zaokCelkTexts(true, true), (QStringList{"0,01", "0,10", "1,00"}));
}

TEST_F(FakturySettingsPageTest, ConfigurationItemsLoadAndStore)
{
    auto& c = dm().cfg;
    EXPECT_EQ(child<QComboBox>("cbZpSet1")->currentIndex(), 2);   // default "Umožniť vždy"
    child<QComboBox>("cbZpSet1")->setCurrentIndex(0);
    child<QComboBox>("cbZpSet2")->setCurrentIndex(1);
    child<QComboBox>("cbFVPreddefVS")->setCurrentIndex(3);
    child<QComboBox>("cbPostaVyberAdresy")->setCurrentIndex(2);
    child<QComboBox>("cbFPDatZauct")->setCurrentIndex(3);
    child<QCheckBox>("cbNastUsePrikazZFP")->setChecked(true);
    child<QCheckBox>("cbEmailFVIsDoc")->setChecked(false);
    child<QLineEdit>("edAPIDoklado")->setText(QStringLiteral("kluc-123"));
    page->storeItems();
    EXPECT_EQ(c.cfgZpSet1->Value(), 0);
    EXPECT_EQ(c.cfgZpSet2->Value(), 1);
    EXPECT_EQ(c.cfgFVPreddefVS->Value(), 3);
    EXPECT_EQ(c.cfgPostaVyberAdresy->Value(), 2);
    EXPECT_EQ(c.cfgFPDatZauct->Value(), 3);
    EXPECT_TRUE(c.cfgPrikazZFP->Value());
    EXPECT_FALSE(c.cfgEmailFVIsDoc->Value());
    EXPECT_EQ(c.cfgAPIklucDoklado->Value(), QStringLiteral("kluc-123"));
    // The key is never kept in the clear.
    EXPECT_TRUE(data::SecretCfgItem::isProtected(c.cfgAPIklucDoklado->text()));

    build();
    EXPECT_EQ(child<QComboBox>("cbFVPreddefVS")->currentIndex(), 3);
    EXPECT_EQ(child<QLineEdit>("edAPIDoklado")->text(), QStringLiteral("kluc-123"));
}

TEST_F(FakturySettingsPageTest, ImportModeClickWritesTheRecord)
{
    auto* group = child<QWidget>("rgImportFV")->findChild<QButtonGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->button(0)->isChecked());
    page->vydane()->rgImportClick(2);
    EXPECT_EQ(dm().FirNast[QStringLiteral("IMPORT_FV")].asInteger(), 2);
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Edit);
    dm().FirNast.post();
    page->prijate()->rgImportClick(1);
    EXPECT_EQ(dm().FirNast[QStringLiteral("IMPORT_FP")].asInteger(), 1);
    dm().FirNast.post();
    build();
    EXPECT_TRUE(child<QWidget>("rgImportFV")->findChild<QButtonGroup*>()->button(2)->isChecked());
}

TEST_F(FakturySettingsPageTest, HomeBankingMasksAreWrittenWhenLeft)
{
    shell::HomeBankingPage* hb = page->homeBanking();
    ASSERT_EQ(hb->vstup()->currentText(), QStringLiteral("ABO"));
    hb->vstup()->setCurrentIndex(hb->vstup()->findText(QStringLiteral("MultiCash")));
    hb->maskaVstup()->setText(QStringLiteral("*.STA"));
    hb->edMaskaVstupExit();
    EXPECT_EQ(dm().HBcfg.state(), db::DsState::Browse);   // posted at once
    EXPECT_EQ(dm().HBcfg[QStringLiteral("IN_MCC")].asString(), QStringLiteral("*.STA"));

    hb->maskaVystup()->setText(QStringLiteral("*.KPC"));
    hb->edMaskaVystupExit();
    EXPECT_EQ(dm().HBcfg[QStringLiteral("OUT_ABO")].asString(), QStringLiteral("*.KPC"));

    hb->vstup()->setCurrentIndex(0);
    hb->vstup()->setCurrentIndex(hb->vstup()->findText(QStringLiteral("MultiCash")));
    EXPECT_EQ(hb->maskaVstup()->text(), QStringLiteral("*.STA"));
    EXPECT_EQ(shell::HbFormatMasks::RetTypVypisu(QStringLiteral("CSV (OTPBank)")), 17);
    EXPECT_EQ(shell::HbFormatMasks::RetTypVypisu(QStringLiteral("SEPA")), 0);
}

TEST_F(FakturySettingsPageTest, FolderChoosers)
{
    // Home banking: the folder gets its IN and OUT subfolders.
    const QString hbFolder = folder(QStringLiteral("banka"));
    dialogs.expectFolder(hbFolder);
    EXPECT_TRUE(page->homeBanking()->HobaCestaPick() );
    EXPECT_TRUE(QDir(hbFolder + QStringLiteral("/IN")).exists());
    EXPECT_TRUE(QDir(hbFolder + QStringLiteral("/OUT")).exists());
    EXPECT_EQ(dm().FirNast[QStringLiteral("HOBACESTA")].asString(), hbFolder + QLatin1Char('/'));

    // A subfolder that cannot be made is an error and nothing is stored.
    const QString blocked = folder(QStringLiteral("blokovane"));
    QFile(blocked + QStringLiteral("/IN")).open(QIODevice::WriteOnly);   // a file where IN should be
    dialogs.expectFolder(blocked);
    EXPECT_THROW(page->homeBanking()->HobaCestaPick(), std::runtime_error);
    EXPECT_EQ(dm().FirNast[QStringLiteral("HOBACESTA")].asString(), hbFolder + QLatin1Char('/'));

    // The postal module's folder must hold its data.
    const QString posta = folder(QStringLiteral("posta"));
    QFile(posta + QStringLiteral("/Poukazky.dbf")).open(QIODevice::WriteOnly);
    dialogs.expectFolder(posta);
    dialogs.expectMessage(MsgDlgType::Warning, QString::fromUtf8("neobsahuje dáta modulu pošta !"), ModalResult::OK);
    EXPECT_FALSE(page->CestaPostaPick());
    EXPECT_TRUE(dm().FirNast[QStringLiteral("CESTAPOSTA")].asString().isEmpty());
    QFile(posta + QStringLiteral("/ZASILKY.DBF")).open(QIODevice::WriteOnly);
    dialogs.expectFolder(posta);
    EXPECT_TRUE(page->CestaPostaPick());
    EXPECT_EQ(dm().FirNast[QStringLiteral("CESTAPOSTA")].asString(), posta + QLatin1Char('/'));
    dm().FirNast.cancel();
}

TEST_F(FakturySettingsPageTest, GeneratorIntervalDefaultsToAWeek)
{
    page->pages()->setCurrentWidget(page->genFa());
    EXPECT_EQ(dm().FirNast[QStringLiteral("GENF_INT")].asInteger(), 7);
    dm().FirNast.cancel();
}

TEST_F(FakturySettingsPageTest, VatTypeOfSuppliesReceivedIsClearedOnLeaving)
{
    shell::FakturyVydanePage::hooks().isSuppliesMadeType = [](int t) { return t >= 10 && t < 30; };
    db::Table& u = dm().NastUziv;
    u.edit();
    u[QStringLiteral("FV_TYP_DPH")].setAsInteger(45);
    page->vydane()->TypDphExit();
    EXPECT_TRUE(u[QStringLiteral("FV_TYP_DPH")].isNull());
    u[QStringLiteral("FV_TYP_DPH")].setAsInteger(19);
    page->vydane()->TypDphExit();
    EXPECT_EQ(u[QStringLiteral("FV_TYP_DPH")].asInteger(), 19);
    u.cancel();
}

// A service client that records the requests and lets the test answer them.
class FakeClient : public shell::DokladoSync::Client {
public:
    QList<QJsonObject>* requests;
    explicit FakeClient(QList<QJsonObject>* r) : requests(r) {}
    void exportAccountingSettings(const QJsonObject& s) override { requests->append(s); }
    void setExported(const QJsonObject& d) override { requests->append(d); }
    void CancelProcessing() override {}
};

TEST_F(FakturySettingsPageTest, SynchronisationMarksDocumentsAndEmptiesIdExtern)
{
    db::Table& ids = dm().IdExtern;
    if (!ids.active())
        ids.open();
    ids.appendRecord({db::Value(QStringLiteral("FP")), db::Value(qint64(1)), db::Value(QStringLiteral("D")),
                      db::Value(QStringLiteral("0b8f3c1e-1111-4222-8333-944455556666"))});

    // Without the service client the user is told and nothing is sent.
    dialogs.expectMessage(MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ModalResult::OK);
    child<QLineEdit>("edAPIDoklado")->setText(QStringLiteral("abc"));
    page->prijate()->btnSynchronizovatClick();
    EXPECT_EQ(dm().cfg.cfgAPIklucDoklado->Value(), QStringLiteral("abc"));   // stored at once

    QList<QJsonObject> requests;
    QString keyUsed;
    FakeClient* client = nullptr;
    shell::DokladoSync::hooks().createClient = [&](int port, const QString&, const QString& key, const QString&) {
        EXPECT_EQ(port, 8080);
        keyUsed = key;
        auto c = std::make_unique<FakeClient>(&requests);
        client = c.get();
        return std::unique_ptr<shell::DokladoSync::Client>(std::move(c));
    };
    page->prijate()->btnSynchronizovatClick();
    auto* button = child<QPushButton>("btnSynchronizovat");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Prebieha..."));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(keyUsed, QStringLiteral("abc"));

    using Op = shell::DokladoSync::Operation;
    dialogs.expectMessage(MsgDlgType::Confirmation, shell::DokladoSync::successText(), ModalResult::OK);
    client->onComplete(Op::ExportAccountingSettings, QString(), QStringLiteral("{\"success\":true}"));
    ASSERT_EQ(requests.size(), 2);
    const QJsonArray docs = requests[1][QStringLiteral("data")].toObject()[QStringLiteral("documents")].toArray();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].toObject()[QStringLiteral("documentId")].toString(),
              QStringLiteral("0b8f3c1e-1111-4222-8333-944455556666"));
    EXPECT_EQ(docs[0].toObject()[QStringLiteral("status")].toString(), QStringLiteral("not_exported"));

    // A failed "set exported" keeps the table.
    dialogs.expectMessage(MsgDlgType::Error, QStringLiteral("HTTP 500"), ModalResult::OK);
    client->onComplete(Op::SetExported, QStringLiteral("HTTP 500"), QString());
    ids.open();
    EXPECT_EQ(ids.recordCount(), 1);
    client->onComplete(Op::SetExported, QString(), QStringLiteral("success"));
    ids.open();
    EXPECT_EQ(ids.recordCount(), 0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Synchronizovať"));
}

}  // namespace
