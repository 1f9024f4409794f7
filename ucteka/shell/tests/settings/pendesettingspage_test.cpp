#include "ucteka/shell/settings/pendesettingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/settingslistbox.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/datasource.h"
#include "ui/dbcheckbox.h"

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class PenDeSettingsPageTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        firNast = std::make_unique<db::DataSource>(&dm().FirNast);
        sc.dm = &dm();
        sc.dialogs = &dialogs;
        sc.shell = &ctx();
        sc.FirNast = firNast.get();
        page = std::make_unique<shell::PenDeSettingsPage>(sc);
        page->createStep();
        page->showStep();
        page->loadItems();
    }
    void TearDown() override
    {
        page.reset();
        shell::FormRegistry::instance().remove(QStringLiteral("TCKurzyForm"));
        shell::FormRegistry::instance().remove(QStringLiteral("TCPenDeBVForm"));
        ShellFixture::TearDown();
    }

    std::unique_ptr<db::DataSource> firNast;
    shell::SettingsContext sc;
    std::unique_ptr<shell::PenDeSettingsPage> page;
};

TEST_F(PenDeSettingsPageTest, PageShowsItsListsAndBindsChangeTracking)
{
    EXPECT_EQ(page->objectName(), QStringLiteral("pPenDe"));
    EXPECT_EQ(page->caption(), QString::fromUtf8("Peňažný denník"));
    EXPECT_EQ(page->helpContext(), 3002);
    ASSERT_EQ(page->zoznamy()->count(), 10);
    EXPECT_EQ(page->zoznamy()->item(0)->text(), QStringLiteral("Analytika"));
    EXPECT_EQ(page->zoznamy()->item(9)->text(), QString::fromUtf8("Účty a pokladne"));
    ASSERT_EQ(page->cislRady()->count(), 3);
    auto* sled = page->findChild<ui::DbCheckBox*>(QStringLiteral("cbSledZmeny"));
    ASSERT_NE(sled, nullptr);
    EXPECT_EQ(sled->dataField(), QStringLiteral("SLED_ZMENY"));
    EXPECT_EQ(sled->dataSource(), firNast.get());
}

TEST_F(PenDeSettingsPageTest, NumberSeriesOpenWithAgendaAndDocumentWidth)
{
    QStringList calls;
    sc.ShowCisRady = [&](const QString& agenda, int width, const QString& specif) {
        calls << QStringLiteral("%1/%2/%3").arg(agenda).arg(width).arg(specif);
    };
    for (int i = 0; i < 3; ++i)
        page->lbCislRadyDblClick(page->cislRady()->item(i));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("PDPP/10/"), QStringLiteral("PDPV/10/"), QStringLiteral("PDI/10/")}));
}

TEST_F(PenDeSettingsPageTest, CodebooksOpenByPositionWithTheirButtons)
{
    QVariantMap seen;
    shell::FormRegistry::instance().addModal(QStringLiteral("TCPenDeBVForm"), [&](QVariantMap& args) {
        seen = args;
        return ModalResult::Cancel;
    });
    page->lbZoznamyDblClick(page->zoznamy()->item(5));   // "Predkontácie účtovania bank.výpisu"
    EXPECT_TRUE(seen.value(QStringLiteral("bankStatementButton")).toBool());
    EXPECT_FALSE(seen.value(QStringLiteral("edit")).toBool());

    // A codebook whose area is not part of the program says so and opens nothing.
    dialogs.expectMessage(MsgDlgType::Information, QString::fromUtf8(shell::FormRegistry::NotAvailableText),
                          ModalResult::OK);
    page->lbZoznamyDblClick(page->zoznamy()->item(1));   // "Kurzy"
}

TEST_F(PenDeSettingsPageTest, ChangeTrackingIsForTheAdministratorOrWithoutMainPassword)
{
    auto* sled = page->findChild<ui::DbCheckBox*>(QStringLiteral("cbSledZmeny"));
    page->enterPage();
    EXPECT_TRUE(sled->isEnabled());   // the administrator

    loginNewUser(QStringLiteral("Jana"), QStringLiteral("x"));
    page->enterPage();
    EXPECT_TRUE(sled->isEnabled());   // no main password

    db::Table& f = dm().FirNast;
    f.edit();
    f[QStringLiteral("HLHESLO")].setAsString(data::PasswordCodec::storePassword(QStringLiteral("tajne")));
    f.post();
    page->enterPage();
    EXPECT_FALSE(sled->isEnabled());
}

}  // namespace
