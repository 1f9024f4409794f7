#include "ucteka/shell/dialogs/edisettingform.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"

#include "db/field.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

class EdiSettingForm : public shelltest::ShellFixture {};

TEST_F(EdiSettingForm, BlankFolderBecomesProgramEdifactWithSubfolders)
{
    ASSERT_TRUE(dm().NastCest[QStringLiteral("EDI")].asString().trimmed().isEmpty());
    shell::TEdiSettingForm form;
    ASSERT_TRUE(form.FormShow());
    const QString edi = QDir(programFolder()).filePath(QStringLiteral("EDIFACT")) + u'/';
    EXPECT_EQ(QDir::cleanPath(dm().NastCest[QStringLiteral("EDI")].asString()), QDir::cleanPath(edi));
    EXPECT_TRUE(QDir(edi + QStringLiteral("IN/archiv")).exists());
    EXPECT_TRUE(QDir(edi + QStringLiteral("OUT")).exists());
    form.done(QDialog::Rejected);
}

TEST_F(EdiSettingForm, OkStoresItemsStornoKeepsThem)
{
    data::FirmConfigItems& cfg = dm().cfg;
    {
        shell::TEdiSettingForm form;
        ASSERT_TRUE(form.FormShow());
        EXPECT_EQ(form.edExtension->text(), QStringLiteral("INH"));
        EXPECT_FALSE(form.chbMonitoring->isChecked());
        form.edExtension->setText(QStringLiteral("EDX"));
        form.chbMonitoring->setChecked(true);
        form.chbExpDesadv->setChecked(true);
        form.edPoznamka[0]->setText(QStringLiteral("Kontakt: Ján Novák"));
        form.edPoznamka[9]->setText(QStringLiteral("tel. 02/123"));
        form.done(QDialog::Accepted);
    }
    EXPECT_EQ(cfg.cfgEdiExtension->Value(), QStringLiteral("EDX"));
    EXPECT_TRUE(cfg.cfgEdiMonitoring->Value());
    EXPECT_TRUE(cfg.cfgEdiExpDesadv->Value());
    EXPECT_FALSE(cfg.cfgEdiDuplicitaAhold->Value());
    EXPECT_EQ(cfg.cfgNastEdiVolnyTextPO01->Value(), QStringLiteral("Kontakt: Ján Novák"));
    EXPECT_EQ(cfg.cfgNastEdiVolnyTextPO10->Value(), QStringLiteral("tel. 02/123"));
    {
        shell::TEdiSettingForm form;
        ASSERT_TRUE(form.FormShow());
        EXPECT_EQ(form.edExtension->text(), QStringLiteral("EDX"));
        EXPECT_EQ(form.edPoznamka[0]->text(), QStringLiteral("Kontakt: Ján Novák"));
        form.edExtension->setText(QStringLiteral("ABC"));
        form.chbMonitoring->setChecked(false);
        form.done(QDialog::Rejected);
    }
    EXPECT_EQ(cfg.cfgEdiExtension->Value(), QStringLiteral("EDX"));
    EXPECT_TRUE(cfg.cfgEdiMonitoring->Value());
}

TEST_F(EdiSettingForm, ChosenFolderGetsSubfoldersAndIsStored)
{
    shell::TEdiSettingForm form;
    ASSERT_TRUE(form.FormShow());
    const QString chosen = QDir(programFolder()).filePath(QStringLiteral("ine edi"));
    dialogs.expectFolder(chosen);
    form.sbtnEdipathClick();
    EXPECT_EQ(dm().NastCest[QStringLiteral("EDI")].asString(), chosen + u'/');
    EXPECT_TRUE(QDir(chosen + QStringLiteral("/IN/archiv")).exists());

    // A folder that cannot be made is reported and the stored one stays.
    dialogs.expectFolder(QStringLiteral("/proc/ucteka-edi"))
        .expectMessage(ui::MsgDlgType::Error, QStringLiteral("Nepodarilo sa vytvoriť adresár"), ui::ModalResult::OK);
    form.sbtnEdipathClick();
    EXPECT_EQ(dm().NastCest[QStringLiteral("EDI")].asString(), chosen + u'/');
    form.done(QDialog::Rejected);
}
