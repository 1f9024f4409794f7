#include "ucteka/shell/dialogs/seldirpathform.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

class SelDirPathForm : public shelltest::ShellFixture {};

TEST_F(SelDirPathForm, LoadsStoresAndRefusesUnwritableFolder)
{
    common::TStringCfgItem& item = *dm().cfg.cfgAutoBckPath;
    const QString copies = QDir(programFolder()).filePath(QStringLiteral("kopie/zaloh")) + u'/';
    {
        shell::TSelDirPathForm form;
        form.FormShow();
        EXPECT_TRUE(form.edtPath->text().isEmpty());
        // A missing folder is made with its parents.
        dialogs.expectFolder(copies);
        form.btnBrowseClick();
        EXPECT_EQ(form.edtPath->text(), copies);
        EXPECT_TRUE(QDir(copies).exists());
        form.done(QDialog::Accepted);
    }
    EXPECT_EQ(item.Value(), copies);
    {
        shell::TSelDirPathForm form;
        form.FormShow();
        EXPECT_EQ(form.edtPath->text(), copies);
        // Not writable (even for root): refused on OK, the old value stays.
        form.edtPath->setText(QStringLiteral("/proc"));
        dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("nie je možné zapisovať"), ui::ModalResult::OK);
        form.done(QDialog::Accepted);
    }
    EXPECT_EQ(item.Value(), copies);
    {
        shell::TSelDirPathForm form;
        form.FormShow();
        form.edtPath->setText(QStringLiteral("/elsewhere/"));
        form.done(QDialog::Rejected);   // Storno stores nothing
    }
    EXPECT_EQ(item.Value(), copies);
    {
        shell::TSelDirPathForm form;
        form.FormShow();
        form.edtPath->clear();
        form.done(QDialog::Accepted);
    }
    EXPECT_TRUE(item.Value().isEmpty());
}

TEST_F(SelDirPathForm, BrowseStornoOrUnmakeableFolderChangesNothing)
{
    shell::TSelDirPathForm form;
    form.edtPath->setText(QStringLiteral("/x/"));
    dialogs.expectFolder(std::nullopt);
    form.btnBrowseClick();
    dialogs.expectFolder(QStringLiteral("/proc/ucteka-kopie"))
        .expectExactMessage(ui::MsgDlgType::Error,
                            QStringLiteral("Cesta /proc/ucteka-kopie/ pre ukladanie kópií automatických záloh neexistuje."),
                            ui::ModalResult::OK);
    form.btnBrowseClick();
    EXPECT_EQ(form.edtPath->text(), QStringLiteral("/x/"));
}
