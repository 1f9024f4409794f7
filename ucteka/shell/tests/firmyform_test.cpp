// The firm windows over a real firm list: the add/edit window's modes and closing, the
// search, and the list window's controls.

#include "testapplication.h"

#include "ucteka/shell/edfirmyform.h"
#include "ucteka/shell/firmyform.h"
#include "ucteka/shell/hfirmyform.h"

#include "ucteka/core/folderutils.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/firmdatacopy.h"
#include "ucteka/data/firmlist.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "ui/dbeditnum.h"
#include "ui/maskedit.h"

#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/tablefiles.h"
#include "db/templatebuilder.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class FirmWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        paths.setProgramFolder(program.path());
        session.setCatalog(catalog);
        const QString spol = paths.DataFolderPath(core::ProgramPaths::DataSpol);
        QDir().mkpath(spol);
        db::TableFiles::copyTable(QStringLiteral("Firmy"), paths.DataFolderPath(core::ProgramPaths::Data00Datas),
                                  spol, true);
        list = std::make_unique<data::FirmList>(paths, &session, dialogs, data::FirmList::Hooks{});
        list->setSharedFolder(spol);
        list->open();
        addRow(1, "Alfa", 2023);
        addRow(2, "Beta", 2024);
        addRow(3, "Alfa Plus", 2024);
    }
    void addRow(int cislo, const char* nazov, int ucrok)
    {
        list->Firmy.appendRecord({cislo, nazov});
        list->Firmy.edit();
        list->Firmy["UCROK"].setAsInteger(ucrok);
        list->Firmy.post();
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    core::ProgramPaths paths;
    db::Session session;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<data::FirmList> list;
};

TEST_F(FirmWindowsTest, NewFirmCurrencyFollowsYearAndStornoNoDropsTheRow)
{
    const int cislo = list->reserveNewFirmRow();
    shell::TEdFirmyForm form(list->Firmy, paths, dialogs);
    form.currentYear = 2008;
    form.fields.Rezim = 0;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Pridanie firmy");
    EXPECT_EQ(list->Firmy["SPOJCISFIR"].asInteger(), cislo);
    EXPECT_TRUE(form.ComboMena->isVisible());
    EXPECT_EQ(form.ComboMena->currentText(), "SKK");
    EXPECT_TRUE(form.RadioPodvojne->isChecked());

    list->Firmy["UCROK"].setAsInteger(2011);   // as typed
    form.UcRokExit();
    EXPECT_FALSE(form.ComboMena->isVisible());
    EXPECT_EQ(form.EditMena->text(), "EUR");
    EXPECT_EQ(form.EditOd->text(), "01.01.11");

    list->Firmy["UCROK"].setAsInteger(1985);
    form.UcRokExit();
    EXPECT_EQ(list->Firmy["UCROK"].asInteger(), 2011);

    dialogs.expectMessage(MsgDlgType::Confirmation, QString::fromUtf8("Uložiť zmeny ?"), ModalResult::No);
    form.reject();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(list->locateFirm(cislo));
    EXPECT_EQ(list->firmCount(), 3);
}

TEST_F(FirmWindowsTest, CzechNewFirmAndCopyOfAFirm)
{
    list->reserveNewFirmRow();
    {
        shell::TEdFirmyForm form(list->Firmy, paths, dialogs);
        form.country = common::CountryVariant::Czech;
        form.currentYear = 2008;
        form.show();
        EXPECT_EQ(form.EditMena->text(), "CZK");
        EXPECT_FALSE(form.ComboMena->isVisible());
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.fields.menaDat, "CZK");
        EXPECT_EQ(form.fields.Ucto_Typ, "P");
    }
    list->locateFirm(1);
    list->reserveNewFirmRow();
    shell::TEdFirmyForm form(list->Firmy, paths, dialogs);
    form.fields.Rezim = 2;
    form.fields.cisloZdrojFirmy = 1;
    form.fields.cisloPrepojFirmy = 1;
    form.fields.pov_Nazov = "Alfa";
    form.fields.pov_Rok = 2023;
    form.show();
    EXPECT_EQ(list->Firmy["NAZOV"].asString(), QString::fromUtf8("kópia - Alfa"));
    EXPECT_EQ(form.EditOd->text(), "01.01.23");
    EXPECT_FALSE(form.RadioPodvojne->isEnabled());
    form.accept();
    EXPECT_EQ(form.fields.menaDat, "SKK");   // the source has no program settings
}

// The copy of a firm whose name leaves no room for "kópia - ": the proposed name is cut to
// the name field, the window fills as for any copy, and the new folder holds the source's data.
TEST_F(FirmWindowsTest, CopyOfAFirmWithALongNameCarriesItsData)
{
    const QString longName = QString::fromUtf8("Tatranská obchodná spol. s r.o.").left(30);
    QDir().mkpath(paths.DataFolderPath(1));
    data::FirmDataCopy(catalog.get(), data::FirmDataCopy::Mode::DoubleEntry)
        .copy(paths.DataFolderPath(0), paths.DataFolderPath(1));
    core::WriteTableField(paths, 1, QStringLiteral("FIRNAST.DBF"), QStringLiteral("FIRMA"), longName);
    core::WriteTableField(paths, 1, QStringLiteral("FIRNAST.DBF"), QStringLiteral("ICO"), QStringLiteral("36123455"));
    core::WriteTableField(paths, 1, QStringLiteral("NastPrg.dbf"), QStringLiteral("DEFMENA"), QStringLiteral("EUR"));
    core::WriteTableField(paths, 1, QStringLiteral("NastPrg.dbf"), QStringLiteral("UCTO_TYP"), QStringLiteral("P"));
    ASSERT_TRUE(list->locateFirm(1));
    list->Firmy.edit();
    list->Firmy["NAZOV"].setAsString(longName);
    list->Firmy.post();

    QString shownName;
    const bool ok = list->Pridanie_Novej_Firmy(2, [&](data::FirmEditFields& f) {
        shell::TEdFirmyForm form(list->Firmy, paths, dialogs);
        form.fields = f;
        form.show();
        shownName = form.EditNazov->text();
        EXPECT_EQ(form.EditMena->text(), "EUR");
        EXPECT_TRUE(form.RadioPodvojne->isChecked());
        form.accept();
        f = form.fields;
        return form.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(ok);
    const QString expected = QString::fromUtf8("kópia - Tatranská obchodná spol.").left(30);
    EXPECT_EQ(shownName, expected);
    EXPECT_EQ(list->currentFirm(), 4);
    EXPECT_EQ(list->Firmy["NAZOV"].asString().trimmed(), expected);
    EXPECT_EQ(core::ReadTableField(paths, 4, QStringLiteral("FIRNAST.DBF"), QStringLiteral("FIRMA")), longName);
    EXPECT_EQ(core::ReadTableField(paths, 4, QStringLiteral("FIRNAST.DBF"), QStringLiteral("ICO")), "36123455");
    EXPECT_EQ(core::ReadTableField(paths, 4, QStringLiteral("NastPrg.dbf"), QStringLiteral("DEFMENA")), "EUR");
    EXPECT_EQ(dialogs.pending(), 0);
}

// At program start the firm operations wait for an open firm; in developer mode they work.
TEST_F(FirmWindowsTest, FirmOperationsAtStart)
{
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "normal");
        shell::TFirmyForm::Hooks hooks;
        hooks.developerMode = [developer] { return developer; };
        shell::TFirmyForm form(*list, paths, dialogs, hooks);
        form.setFirmOperationsForStart(true);
        for (QPushButton* b : {form.PridatBtn, form.SkopirovatBtn, form.ZmazatBtn, form.FunkcieBtn})
            EXPECT_EQ(b->isEnabled(), developer) << b->objectName().toStdString();
        EXPECT_TRUE(form.OpravitBtn->isEnabled());
        form.setFirmOperationsForStart(false);
        EXPECT_TRUE(form.PridatBtn->isEnabled());
    }
}

TEST_F(FirmWindowsTest, SearchByNameAndNumber)
{
    shell::THFirmyForm search(list->Firmy, dialogs);
    ASSERT_EQ(search.ComboBox2->count(), 3);
    search.ComboBox1->lineEdit()->setText("alfa");
    search.Finding(shell::TFindType::tFirst);
    EXPECT_EQ(list->currentFirm(), 1);
    search.Finding(shell::TFindType::tNext);
    EXPECT_EQ(list->currentFirm(), 3);
    dialogs.expectMessage(MsgDlgType::Information, QString(), ModalResult::OK);
    search.Finding(shell::TFindType::tNext);
    EXPECT_EQ(list->currentFirm(), 3);

    search.ComboBox2->setCurrentIndex(1);
    search.ComboBox1->lineEdit()->setText("x");
    dialogs.expectMessage(MsgDlgType::Error, QString::fromUtf8("Nesprávne zadané číslo!"), ModalResult::OK);
    search.Finding(shell::TFindType::tFirst);
    search.ComboBox1->lineEdit()->setText(" 02024");
    search.Finding(shell::TFindType::tLast);
    EXPECT_EQ(list->currentFirm(), 3);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FirmWindowsTest, ListWindowControlsAndPickOnly)
{
    shell::TFirmyForm form(*list, paths, dialogs, {});
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Voľba a definícia firiem"));
    for (const char* name : {"OKBtn", "CancelBtn", "HladajBtn", "FunkcieBtn", "ZobrazBtn", "OpravitBtn", "PridatBtn",
                             "SkopirovatBtn", "ZmazatBtn", "DBGrid1"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.OKBtn->text(), QString::fromUtf8("&Otvoriť firmu"));
    form.bIbaVyberFirmu = true;
    list->locateFirm(2);
    form.ZmazatBtnClick();   // nothing asked in pick-only mode
    EXPECT_EQ(list->firmCount(), 3);
    list->FirFilter = 1;
    list->NastavFilterFir();
    EXPECT_TRUE(form.ZobrazBtn->isChecked());
}

}  // namespace
