#include "../shellfixture.h"

#include "ucteka/data/dm.h"
#include "db/dberror.h"
#include "ucteka/data/firmopening.h"
#include "ucteka/shell/agendaicons.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/forms/childform.h"
#include "ucteka/shell/mainform.h"
#include "ucteka/shell/mesalonast.h"
#include "ucteka/shell/programmodules.h"
#include "ucteka/shell/settings/nastavform.h"
#include "ucteka/shell/settings/settingspage.h"

#include "ui/fegxoutlookbar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using shell::FormRegistry;
using shell::TMainForm;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class MainFormTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        form = std::make_unique<TMainForm>(modules());
        form->NastavTypProgramu();
        for (const char* cls : {"TFakVyForm", "TFakPrForm"})
            FormRegistry::instance().addWindow(QString::fromLatin1(cls), [] { return new shell::TChildForm(); });
    }
    void TearDown() override
    {
        form.reset();
        FormRegistry::instance().remove("TFakVyForm");
        FormRegistry::instance().remove("TFakPrForm");
        ShellFixture::TearDown();
    }
    bool visible(const char* name) { return form->action(QString::fromLatin1(name))->isVisible(); }

    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(MainFormTest, MenusFollowTheOpenFirm)
{
    EXPECT_TRUE(visible("UcDeMI"));
    EXPECT_FALSE(visible("PenDeMI"));
    EXPECT_FALSE(visible("NastUzivPrav1MI"));   // rights mode off
    EXPECT_TRUE(form->windowTitle().contains(QString::fromUtf8("Podvojné účtovníctvo")));
    EXPECT_TRUE(form->windowTitle().contains("Demo s.r.o."));
}

TEST_F(MainFormTest, AgendasAreSwitchedInTheWorkPanel)
{
    form->openAgenda(agFV);
    EXPECT_EQ(form->StavOkien(), 1);
    EXPECT_EQ(form->AktivnyForm(), agFV);
    QWidget* fv = form->agendaWindow(agFV);
    ASSERT_NE(fv, nullptr);
    EXPECT_EQ(fv->parentWidget(), form->workPanel());
    EXPECT_FALSE(form->action("VyberFirmuMI")->isEnabled());

    form->openAgenda(agFP);
    QApplication::processEvents();   // the closed list is released after its own events
    EXPECT_EQ(form->StavOkien(), 1);
    EXPECT_EQ(form->AktivnyForm(), agFP);
    EXPECT_EQ(form->agendaWindow(agFV), nullptr);

    // An agenda that is not part of this installation says so and opens nothing.
    dialogs.expectMessage(MsgDlgType::Information, QString::fromUtf8(FormRegistry::NotAvailableText), ModalResult::OK);
    form->openAgenda(agAD);
    EXPECT_EQ(form->StavOkien(), 0);
    EXPECT_EQ(form->AktivnyForm(), agNO);
    EXPECT_TRUE(form->action("VyberFirmuMI")->isEnabled());
}

// Two actions of one window with one key make the key do nothing: every key of the main
// window belongs to one action, with or without an agenda open and with the rights mode on,
// and the top-level menus have different access letters.
TEST_F(MainFormTest, EveryKeyOfTheWindowBelongsToOneAction)
{
    const auto checkKeys = [this](const char* state) {
        SCOPED_TRACE(state);
        QMap<QString, QStringList> owners;
        for (QAction* a : form->findChildren<QAction*>())
            for (const QKeySequence& k : a->shortcuts())
                if (!k.isEmpty())
                    owners[k.toString()] << a->objectName();
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": " << it.value().join(u' ').toStdString();
        QSet<QChar> letters;
        for (QAction* a : form->menuBar()->actions()) {
            const qsizetype amp = a->text().indexOf(u'&');
            if (a->isVisible() && amp >= 0 && amp + 1 < a->text().size()) {
                EXPECT_FALSE(letters.contains(a->text().at(amp + 1).toLower())) << a->text().toStdString();
            }
            if (amp >= 0 && amp + 1 < a->text().size())
                letters.insert(a->text().at(amp + 1).toLower());
        }
    };
    checkKeys("no agenda");
    EXPECT_EQ(form->action("VyberFirmuMI")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(form->action("FirmyNastMI")->text().endsWith(QStringLiteral("\tCtrl+F")));
    dm().cfg.setRightsInForce(true);
    form->EnableDisableNastPravUziv();
    checkKeys("rights mode");
    EXPECT_EQ(form->action("NastUzivPrav2MI")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    form->openAgenda(agFV);
    checkKeys("agenda open");
    EXPECT_FALSE(form->action("FirmyNastMI")->text().contains(u'\t'));
    dm().cfg.setRightsInForce(false);
}

// A firm number of the command line that names no firm is reported and the list is shown.
TEST_F(MainFormTest, StartOnAFirmThatDoesNotExistShowsTheList)
{
    ctx().options.firm = 999;
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Firma číslo 999 neexistuje."), ModalResult::OK);
    form->FormShow();
    EXPECT_EQ(modules().opening->firOption, 0);
    ctx().options.firm = -1;
}

// Every entry of the agenda bar has an icon (the program's own where the theme has none),
// and a click on an entry's caption opens its agenda as a click on its icon does.
TEST_F(MainFormTest, AgendaBarEntriesHaveIconsAndOpenFromTheirCaption)
{
    ui::TGXCustomOutlookBar& bar = *form->OutlookBar;
    for (int g = 0; g < bar.Count(); ++g)
        for (int i = 0; i < bar.Groups(g).Count(); ++i) {
            const auto agenda = TTypAgendy(bar.Groups(g).Items(i).Tag);
            SCOPED_TRACE(bar.Groups(g).Items(i).Caption().toStdString());
            EXPECT_FALSE(shell::AgendaIcons::fallback(agenda).pixmap(32, 32).isNull());
            EXPECT_FALSE(shell::AgendaIcons::icon(agenda).isNull());
            EXPECT_GE(bar.Groups(g).Items(i).ImageIndex(), 0);
        }

    bar.resize(150, 600);
    bar.setSelectedButton(1);
    int fv = -1;
    for (int i = 0; i < bar.Groups(1).Count(); ++i)
        if (bar.Groups(1).Items(i).Tag == agFV)
            fv = i;
    ASSERT_GE(fv, 0);
    bar.HitTest(QPoint());   // lays the bar out
    const QRect caption = bar.Groups(1).Items(fv).FTextRect;
    ASSERT_FALSE(caption.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, caption.center());
    EXPECT_EQ(form->AktivnyForm(), agFV);
    EXPECT_EQ(form->StavOkien(), 1);
}

TEST_F(MainFormTest, ClosingRemembersTheOpenAgenda)
{
    form->openAgenda(agFV);
    QCloseEvent e;
    QApplication::sendEvent(form.get(), &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_TRUE(form->b_chcem_skoncit);
    EXPECT_EQ(form->StavOkien(), 0);
    EXPECT_FALSE(dm().NastUziv.active());   // the firm's tables are closed
}

// The whole road of a session: the firm opened at start, the settings window opened from the
// menu with every page visited, closed with OK, and the program closed.
TEST_F(MainFormTest, OpensTheFirmTheSettingsAndEveryPageAndClosesCleanly)
{
    form->show();
    form->FormShow();
    QApplication::processEvents();   // the posted firm choice
    EXPECT_EQ(dm().AktFirma, 1);
    EXPECT_TRUE(form->statusPanels[4]->text().contains(QString::fromUtf8("Správca")));

    int visited = 0;
    QTimer::singleShot(0, [&visited] {
        auto* settings = qobject_cast<shell::TNastavForm*>(QApplication::activeModalWidget());
        ASSERT_NE(settings, nullptr);
        EXPECT_NE(settings->context().NastSklad, nullptr);   // the firm's stock settings are bound
        EXPECT_NE(settings->context().NastKnJ, nullptr);
        for (shell::SettingsPage* page : settings->pages()) {
            if (!settings->pageVisible(page->objectName()))
                continue;
            settings->setActivePage(page->objectName());
            QApplication::processEvents();
            ++visited;
        }
        settings->setActivePage(QStringLiteral("pProgram"));
        settings->OKBtn->click();
    });
    form->action("NastavenieProgMI")->trigger();
    EXPECT_GE(visited, 12);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    EXPECT_TRUE(form->close());
    EXPECT_FALSE(dm().FirNast.active());
}

// The opening checks the rates (and posts its faults here); the main window's own part of
// the opening does not check them again, so a wrong rate is warned once.
TEST_F(MainFormTest, TheMainWindowDoesNotCheckTheRatesASecondTime)
{
    // A Czech VAT payer with an old basic rate, as the opening took the settings.
    dm().vat.settings.country = common::CountryVariant::Czech;
    dm().vat.settings.platicDph = true;
    dm().vat.settings.sadzbaDph1 = 12;
    dm().vat.settings.sadzbaDph2 = 20;
    modules().opening->hooks().firmOpened();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The same rates do give a warning where they are checked.
    dialogs.expectMessage(MsgDlgType::Error, QString::fromUtf8("aktuálnu hodnotu 21,0% !"), ModalResult::OK);
    dm().vat.TestSadzbyDPH(QDate(2026, 3, 1));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(MainFormTest, RateWarningsTakeTheUserToTheRates)
{
    dialogs.expectMessage(MsgDlgType::Error, QString::fromUtf8("aktuálnu hodnotu 23,0% !"), ModalResult::OK);
    form->WMSadzbyDPH(3, 230);   // a warning only
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    dialogs.expectMessage(MsgDlgType::Error, QString::fromUtf8("Nie je zadaná základná sadzba DPH !"), ModalResult::OK);
    QString page;
    bool focused = false;
    QTimer::singleShot(0, [&] {
        auto* settings = qobject_cast<shell::TNastavForm*>(QApplication::activeModalWidget());
        ASSERT_NE(settings, nullptr);
        page = settings->activePageName();
        // A second fault while the window is open moves to the rates in it.
        settings->setActivePage(QStringLiteral("pFirma"));
        form->WMSadzbyDPH(1, 0);
        focused = settings->activePageName() == "pProgram";
        settings->OKBtn->click();
    });
    dialogs.expectMessage(MsgDlgType::Error, QString::fromUtf8("Znížená sadzba DPH je nastavená rovnako"), ModalResult::OK);
    form->WMSadzbyDPH(0, 0);
    EXPECT_EQ(page, "pProgram");
    EXPECT_TRUE(focused);
}

TEST_F(MainFormTest, RestaurantLinkNeedsAFolderItCanUse)
{
    shell::TMesaloNast& msl = shell::TMesaloNast::process();
    const shell::TMesaloNast saved = msl;
    msl.MslActive = true;
    msl.MslAutoImport = true;
    msl.MslPath = QStringLiteral("c:\\");   // a path of another system is never made here
    dialogs.expectMessage(MsgDlgType::Error, QString::fromUtf8("pre Mesalo neexistuje."), ModalResult::OK);
    form->MesaloInicial();
    EXPECT_FALSE(msl.MslActive);
    EXPECT_FALSE(form->menu("MesaloMenu")->menuAction()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("c:\\"))));

    msl.MslActive = true;
    msl.MslPath = programFolder() + QStringLiteral("/mesalo");
    int imports = 0;
    form->mesaloImport = [&imports] { ++imports; };
    form->MesaloInicial();
    EXPECT_TRUE(QFileInfo(msl.MslPath).isDir());
    EXPECT_TRUE(form->menu("MesaloMenu")->menuAction()->isVisible());
    EXPECT_TRUE(form->action("actMslStop")->isVisible());
    msl = saved;
}
