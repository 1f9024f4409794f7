// The settings window "Nastavenie": its close sequence, the main-password gate, the page
// rights, the number-series dialog's set-up and a walk through every page.

#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/core/secretbox.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/dialogs/shelldialogs.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/firmasettingspage.h"
#include "ucteka/shell/settings/nastavform.h"
#include "ucteka/shell/settings/programsettingspage.h"
#include "ucteka/shell/settings/settingsclosing.h"

#include "common/datecfgitem.h"
#include "db/table.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace {

using shell::SettingsClosing;
using ui::ModalResult;
using ui::MsgDlgType;

class NastavFormTest : public shelltest::ShellFixture {
protected:
    void setFirNast(const char* field, const db::Value& v)
    {
        db::Table& t = dm().FirNast;
        if (!data::SaveOrCancel::isEditing(t))
            t.edit();
        t[QLatin1String(field)].setValue(v);
    }
    void postFirNast() { dm().FirNast.post(); }
    QString firma() { return dm().FirNast[QStringLiteral("FIRMA")].asString(); }

    void setDates(QDate kont1, QDate kont2, QDate obd1, QDate obd2)
    {
        setFirNast("KONTDATUM", kont1);
        setFirNast("KONTDATUM2", kont2);
        setFirNast("UCT_OBD_1", obd1);
        setFirNast("UCT_OBD_2", obd2);
        postFirNast();
    }
    void setMainPassword(const QString& password)
    {
        setFirNast("HLHESLO", data::PasswordCodec::storePassword(password));
        postFirNast();
    }
};

// --- the close sequence --------------------------------------------------------------------

TEST_F(NastavFormTest, StornoWithChangesAsksOnceCancelKeepsNoDiscards)
{
    const QString before = firma();
    setFirNast("FIRMA", QStringLiteral("Zmenená firma"));
    setFirNast("ICO", QStringLiteral("12345678"));
    SettingsClosing closing(dm(), dialogs);

    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Uložiť zmeny?"), ModalResult::Cancel);
    EXPECT_EQ(closing.FormCloseQuery(false, dm().UctovnyDatum), SettingsClosing::Result::Stay);
    EXPECT_TRUE(data::SaveOrCancel::isEditing(dm().FirNast));
    EXPECT_EQ(firma(), QStringLiteral("Zmenená firma"));

    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Uložiť zmeny?"), ModalResult::No);
    EXPECT_EQ(closing.FormCloseQuery(false, dm().UctovnyDatum), SettingsClosing::Result::Close);
    EXPECT_FALSE(data::SaveOrCancel::isEditing(dm().FirNast));
    EXPECT_EQ(firma(), before);
    EXPECT_FALSE(closing.posted());
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(NastavFormTest, OkPostsWithoutQuestionAndTakesTheWorkingDate)
{
    setDates(QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31));
    setFirNast("FIRMA", QStringLiteral("Nová firma"));
    SettingsClosing closing(dm(), dialogs);
    int stored = 0;
    closing.hooks.storeItems = [&] { ++stored; };
    EXPECT_EQ(closing.FormCloseQuery(true, QDate(2026, 5, 5)), SettingsClosing::Result::Close);
    EXPECT_TRUE(closing.posted());
    EXPECT_FALSE(data::SaveOrCancel::isEditing(dm().FirNast));
    EXPECT_EQ(firma(), QStringLiteral("Nová firma"));
    EXPECT_EQ(dm().UctovnyDatum, QDate(2026, 5, 5));
    EXPECT_EQ(stored, 1);
    EXPECT_FALSE(dm().jeHospRok);
}

TEST_F(NastavFormTest, OkChecksTheWorkingDateAgainstCheckDatesAndPeriod)
{
    const QDate k1(2026, 3, 1), k2(2026, 6, 30), o1(2026, 1, 1), o2(2026, 9, 30);
    struct Case {
        QDate date;
        std::vector<std::pair<const char*, ModalResult>> questions;
        SettingsClosing::Result result;
    };
    const std::vector<Case> cases{
        {k1, {}, SettingsClosing::Result::Close},   // the limits themselves are inside
        {k2, {}, SettingsClosing::Result::Close},
        {k2.addDays(1), {{SettingsClosing::OutsideCheckDates, ModalResult::No}},
         SettingsClosing::Result::BackToWorkingDate},
        {k1.addDays(-1), {{SettingsClosing::OutsideCheckDates, ModalResult::Yes}}, SettingsClosing::Result::Close},
        {o2.addDays(1),
         {{SettingsClosing::OutsideCheckDates, ModalResult::Yes}, {SettingsClosing::OutsidePeriod, ModalResult::No}},
         SettingsClosing::Result::BackToWorkingDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        setDates(k1, k2, o1, o2);
        setFirNast("FIRMA", QStringLiteral("Firma %1").arg(c.date.day()));
        for (const auto& [text, answer] : c.questions)
            dialogs.expectExactMessage(MsgDlgType::Warning, QString::fromUtf8(text), answer);
        SettingsClosing closing(dm(), dialogs);
        EXPECT_EQ(closing.FormCloseQuery(true, c.date), c.result);
        // The tables are posted before the date is checked.
        EXPECT_FALSE(data::SaveOrCancel::isEditing(dm().FirNast));
        EXPECT_EQ(firma(), QStringLiteral("Firma %1").arg(c.date.day()));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // A period that does not end on 31 December is a business year.
    EXPECT_TRUE(dm().jeHospRok);
}

TEST_F(NastavFormTest, DualPriceDisplayIsAskedForInTheYearOfTheChangeover)
{
    setDates(QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31));
    db::Table& nastPrg = dm().NastPrg;
    nastPrg.edit();
    nastPrg[QStringLiteral("PLATNOSTOD")].setAsDate(QDate(2026, 1, 1));
    nastPrg.post();
    struct Case {
        const char* what;
        bool czech, administrator, infoEuro;
        QDate date;
        std::optional<ModalResult> answer;   // none: not asked
        SettingsClosing::Result result;
    };
    const Case cases[] = {
        {"asked, Yes goes back", false, true, false, QDate(2026, 6, 1), ModalResult::Yes, SettingsClosing::Result::Stay},
        {"asked, No closes", false, true, false, QDate(2026, 6, 1), ModalResult::No, SettingsClosing::Result::Close},
        {"365 days after", false, true, false, QDate(2027, 1, 1), ModalResult::No, SettingsClosing::Result::Close},
        {"366 days after", false, true, false, QDate(2027, 1, 2), std::nullopt, SettingsClosing::Result::Close},
        {"display on", false, true, true, QDate(2026, 6, 1), std::nullopt, SettingsClosing::Result::Close},
        {"not the administrator", false, false, false, QDate(2026, 6, 1), std::nullopt, SettingsClosing::Result::Close},
        {"Czech variant", true, true, false, QDate(2026, 6, 1), std::nullopt, SettingsClosing::Result::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setFirNast("INFOEURO", c.infoEuro);
        postFirNast();
        SettingsClosing closing(dm(), dialogs);
        closing.czech = c.czech;
        closing.administrator = c.administrator;
        closing.developerMode = true;   // no check-date questions here
        if (c.answer)
            dialogs.expectExactMessage(MsgDlgType::Warning, QString::fromUtf8(SettingsClosing::DualDisplayOff), *c.answer);
        EXPECT_EQ(closing.FormCloseQuery(true, c.date), c.result);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// A page's check that keeps the window open (the restaurant system's series) runs before the
// save: the window stays with its edits, none of them saved yet, and Storno still drops them.
TEST_F(NastavFormTest, ARefusedPageCheckSavesNothing)
{
    const QString before = firma();
    setFirNast("FIRMA", QStringLiteral("Zmenená firma"));
    SettingsClosing closing(dm(), dialogs);
    closing.hooks.pagesCloseCheck = [] { return false; };
    EXPECT_EQ(closing.FormCloseQuery(true, dm().UctovnyDatum), SettingsClosing::Result::Stay);
    EXPECT_TRUE(data::SaveOrCancel::isEditing(dm().FirNast));
    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Uložiť zmeny?"), ModalResult::No);
    EXPECT_EQ(closing.FormCloseQuery(false, dm().UctovnyDatum), SettingsClosing::Result::Close);
    EXPECT_EQ(firma(), before);
}

TEST_F(NastavFormTest, DeveloperModeSkipsTheDateChecks)
{
    setDates(QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 1, 1), QDate(2026, 12, 31));
    SettingsClosing closing(dm(), dialogs);
    closing.developerMode = true;
    EXPECT_EQ(closing.FormCloseQuery(true, QDate(2026, 8, 1)), SettingsClosing::Result::Close);
}

// --- the window -------------------------------------------------------------------------------

TEST_F(NastavFormTest, OpensVisitsEveryPageAndClosesWithOk)
{
    shell::TNastavForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nastavenie"));
    EXPECT_EQ(form.PageControl1->count(), 13);
    EXPECT_EQ(form.activePageName(), QStringLiteral("pProgram"));
    EXPECT_EQ(form.HelpContext, 203);
    // A double-entry firm: the accounting journal, not the cash journal.
    EXPECT_FALSE(form.pageVisible(QStringLiteral("pPenDe")));
    EXPECT_TRUE(form.pageVisible(QStringLiteral("pUcDe")));
    for (shell::SettingsPage* p : form.pages()) {
        if (!form.pageVisible(p->objectName()))
            continue;
        SCOPED_TRACE(p->objectName().toStdString());
        form.setActivePage(p->objectName());
        EXPECT_EQ(form.activePageName(), p->objectName());
        EXPECT_EQ(form.HelpContext, p->helpContext());
        EXPECT_EQ(form.PageControl1->tabText(form.tabIndex(p)), p->caption());
    }
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(host.menusRebuilt, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Ctrl+Tab on any page goes round the shown pages only (the cash journal is
// hidden in a double-entry firm), and the window with its buttons fits the screen, its
// pages scrolling where the screen is smaller than they are.
TEST_F(NastavFormTest, CtrlTabGoesRoundTheShownPagesAndTheWindowFitsTheScreen)
{
    shell::TNastavForm form;
    form.show();
    int shown = 0;
    for (shell::SettingsPage* p : form.pages())
        shown += form.pageVisible(p->objectName()) ? 1 : 0;
    QStringList seen;
    for (int i = 0; i < shown; ++i) {
        const QString name = form.activePageName();
        seen << name;
        EXPECT_TRUE(form.pageVisible(name)) << name.toStdString();
        QTest::keyClick(form.page(name), Qt::Key_Tab, Qt::ControlModifier);
    }
    EXPECT_FALSE(seen.contains(QStringLiteral("pPenDe")));
    EXPECT_EQ(seen.first(), form.activePageName());   // round and back to "Program"

    const QRect screen = form.screen()->availableGeometry();
    EXPECT_LE(form.width(), screen.width());
    EXPECT_LE(form.height(), screen.height());
    EXPECT_TRUE(form.OKBtn->isVisible());
    EXPECT_LE(form.OKBtn->mapTo(&form, QPoint(0, form.OKBtn->height())).y(), form.height());
    form.StornoBtn->click();
}

TEST_F(NastavFormTest, ShowingRemindsOfAnOldBackup)
{
    db::Table& nastPrg = dm().NastPrg;
    nastPrg.edit();
    nastPrg[QStringLiteral("TESTZALOHY")].setAsBoolean(true);
    nastPrg[QStringLiteral("DNIODZAL")].setAsInteger(7);
    nastPrg[QStringLiteral("DATZALOHY")].setAsDate(QDate::currentDate().addDays(-8));
    nastPrg.post();
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Od vykonania poslednej zálohy dát uplynulo už 8 dní !"),
                          ModalResult::OK);
    shell::TNastavForm form;
    form.show();
    EXPECT_EQ(dialogs.pending(), 0);
    form.reject();
}

TEST_F(NastavFormTest, SecretsWrittenByAnotherInstallationAreAskedForAgainOnce)
{
    // The firm's settings as a restore from another installation brings them.
    const QString foreign = QStringLiteral("~P2~")
                            + QString::fromLatin1(core::SecretBox::seal(QByteArray(32, 'x'), "smtppassword", "heslo").toBase64());
    data::SecretCfgItem& item = *dm().cfg.cfgSmtpPassword;
    dm().cfg.FirmUserCfg()->SaveItem(item.Ident(), foreign);
    item.loadStoredText(foreign);

    dialogs.expectExactMessage(MsgDlgType::Information, QString::fromUtf8(shell::TNastavForm::SecretsLostText),
                               ModalResult::OK);
    {
        shell::TNastavForm form;
        form.show();
        EXPECT_TRUE(item.text().isEmpty());
        form.OKBtn->click();
    }
    shell::TNastavForm again;
    again.show();
    again.OKBtn->click();
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(NastavFormTest, ProgramPageSaysWhereTheKeyOfThePasswordsLies)
{
    shell::TNastavForm form;
    auto* label = form.findChild<QLabel*>(QStringLiteral("lblKlucHesiel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QDir::toNativeSeparators(program.file(QStringLiteral("DATASPOL/ucteka.key")))));
    EXPECT_TRUE(label->text().contains(QStringLiteral("zálohách a exportoch")));
}

TEST_F(NastavFormTest, SingleEntryFirmShowsTheCashJournal)
{
    reopen(common::CountryVariant::Slovak, QStringLiteral("J"));
    shell::TNastavForm form;
    EXPECT_TRUE(form.pageVisible(QStringLiteral("pPenDe")));
    EXPECT_FALSE(form.pageVisible(QStringLiteral("pUcDe")));
}

TEST_F(NastavFormTest, OkWithDateOutsideCheckDatesReturnsToProgram)
{
    setDates(QDate(2026, 1, 1), QDate(2026, 3, 31), QDate(2026, 1, 1), QDate(2026, 12, 31));
    shell::TNastavForm form;
    form.setActivePage(QStringLiteral("pFirma"));
    form.show();
    EXPECT_EQ(form.activePageName(), QStringLiteral("pFirma"));
    auto* program = qobject_cast<shell::ProgramSettingsPage*>(form.page(QStringLiteral("pProgram")));
    ASSERT_TRUE(program);
    program->dtpUctDatum->setDate(QDate(2026, 4, 1));
    dialogs.expectExactMessage(MsgDlgType::Warning, QString::fromUtf8(SettingsClosing::OutsideCheckDates),
                               ModalResult::No);
    EXPECT_FALSE(form.FormCloseQuery(true));
    EXPECT_EQ(form.activePageName(), QStringLiteral("pProgram"));
}

TEST_F(NastavFormTest, MainPasswordGuardsFirmaAndPristup)
{
    setMainPassword(QStringLiteral("tajneheslo"));   // ten characters
    struct Case {
        const char* page;
        std::optional<QString> typed;
        bool wrongMessage;
        bool entered;
    };
    const std::vector<Case> cases{
        {"pFirma", QStringLiteral("tajneheslo"), false, true},
        {"pFirma", QStringLiteral("tajneheslo12"), false, true},   // ten characters and more
        {"pPristup", QStringLiteral("tajneheslo"), false, true},
        {"pFirma", QStringLiteral("zle"), true, false},
        {"pFirma", QStringLiteral("tajneheslX12"), true, false},
        {"pFirma", std::nullopt, false, false},                      // Storno
    };
    shell::TNastavForm form;
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        form.setActivePage(QStringLiteral("pProgram"));
        dialogs.expectPassword(QStringLiteral("Zadajte heslo:"), c.typed);
        if (c.wrongMessage)
            dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Nesprávne heslo!"), ModalResult::OK);
        form.setActivePage(QLatin1String(c.page));
        EXPECT_EQ(form.activePageName(), c.entered ? QLatin1String(c.page) : QLatin1String("pProgram"));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // Other pages ask nothing.
    form.setActivePage(QStringLiteral("pVystupy"));
    EXPECT_EQ(form.activePageName(), QStringLiteral("pVystupy"));
}

TEST_F(NastavFormTest, PageRightsHideOrMakeReadOnly)
{
    dm().cfg.setRightsInForce(true);
    const int user = loginNewUser(QStringLiteral("uctovnik"), QString());
    db::Table& rights = dm().PravUziv;
    for (const auto& [key, value] : {std::pair{"NAST_PRG", 1}, {"NAST_FIR", 2}, {"NAST_SKL", 2}}) {
        rights.append();
        rights[QStringLiteral("ID_UZIV")].setAsInteger(user);
        rights[QStringLiteral("TYPPRAVO")].setAsString(QLatin1String(key));
        rights[QStringLiteral("HODNOTA")].setAsInteger(value);
        rights.post();
    }
    dm().SetFilterPravUziv(user);

    shell::TNastavForm form;
    form.setActivePage(QStringLiteral("pAdres"));   // the address agenda's opener
    form.show();
    EXPECT_EQ(form.activePageName(), QStringLiteral("pProgram"));
    EXPECT_FALSE(form.pageVisible(QStringLiteral("pAdres")));   // no right: 0
    EXPECT_FALSE(form.pageVisible(QStringLiteral("pVystupy")));
    EXPECT_TRUE(form.pageVisible(QStringLiteral("pSklad")));
    EXPECT_TRUE(form.pageVisible(QStringLiteral("pPristup")));   // not governed by a page right
    EXPECT_TRUE(form.pageVisible(QStringLiteral("tsAdapters")));
    auto* firma = qobject_cast<shell::FirmaSettingsPage*>(form.page(QStringLiteral("pFirma")));
    ASSERT_TRUE(firma);
    EXPECT_TRUE(firma->edFirma->isReadOnly());
    auto* program = qobject_cast<shell::ProgramSettingsPage*>(form.page(QStringLiteral("pProgram")));
    EXPECT_FALSE(program->cbQExit->readOnly());
    EXPECT_TRUE(program->cbQExit->isEnabled());
    form.reject();
}

// The registration date keeps its item's default (1.1.1900) for "not given" and shows it as
// an empty date; a typed date is stored with OK, an emptied one is "not given" again.
TEST_F(NastavFormTest, RegistrationDateNotGivenShowsEmpty)
{
    common::TDateCfgItem& item = *dm().cfg.cfgNastDATREG;
    EXPECT_EQ(item.Value(), QDate(1900, 1, 1));
    const auto closeWith = [this](const QString& typed) {
        shell::TNastavForm form;
        form.show();
        auto* firma = qobject_cast<shell::FirmaSettingsPage*>(form.page(QStringLiteral("pFirma")));
        const QString shown = firma->edDatReg->text();
        firma->edDatReg->setText(typed);
        form.OKBtn->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        return shown;
    };
    EXPECT_FALSE(closeWith(QStringLiteral("15.03.2020")).contains(QRegularExpression(QStringLiteral("\\d"))));
    EXPECT_EQ(item.Value(), QDate(2020, 3, 15));
    EXPECT_TRUE(closeWith(QString()).contains(QStringLiteral("2020")));
    EXPECT_EQ(item.Value(), QDate(1900, 1, 1));
}

TEST_F(NastavFormTest, UncheckingVatPayerClearsOssAtOnce)
{
    setFirNast("PLATICDPH", true);
    postFirNast();
    dm().cfg.cfgBPlatcaDPH_MOSS->setValue(true);
    shell::TNastavForm form;
    form.show();
    auto* program = qobject_cast<shell::ProgramSettingsPage*>(form.page(QStringLiteral("pProgram")));
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->cbMoss->isChecked());
    program->cbPlatcaDPH->click();
    EXPECT_FALSE(dm().cfg.cfgBPlatcaDPH_MOSS->Value());
    EXPECT_FALSE(program->cbMoss->isChecked());
    EXPECT_FALSE(program->cbMoss->isEnabled());
    // Kept even when the window is then closed with Storno (the table change is discarded).
    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Uložiť zmeny?"), ModalResult::No);
    form.StornoBtn->click();
    EXPECT_FALSE(dm().cfg.cfgBPlatcaDPH_MOSS->Value());
    EXPECT_TRUE(dm().FirNast[QStringLiteral("PLATICDPH")].asBoolean());
}

TEST_F(NastavFormTest, ShowCisRadyPreparesTheNumberSeriesDialog)
{
    const bool hadReal = shell::FormRegistry::instance().hasModal(QStringLiteral("TInCislRadForm"));
    QVariantMap seen;
    shell::FormRegistry::instance().addModal(QStringLiteral("TInCislRadForm"), [&seen](QVariantMap& args) {
        seen = args;
        return ModalResult::OK;
    });
    setFirNast("UCETPOKL", QStringLiteral("211"));
    postFirNast();
    shell::TNastavForm form;
    struct Case {
        const char* agenda;
        const char* flag;          // the visibility flag set, or none
        const char* account;       // the account handed over, or none
        QString specif;            // kept in the data module
    };
    const std::vector<Case> cases{
        {"SP", "warehouseVisible", nullptr, QStringLiteral("old")},
        {"UDPP", "accountVisible", "211", QStringLiteral("old")},
        {"FVX", "proformaVisible", nullptr, QString()},
        {"OP", nullptr, nullptr, QStringLiteral("X1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agenda);
        dm().numberSeries.AgendaCisRadSpecif = QStringLiteral("old");
        seen.clear();
        form.ShowCisRady(QLatin1String(c.agenda), 10, QStringLiteral("X1"));
        EXPECT_EQ(seen.value(QStringLiteral("agenda")).toString(), QLatin1String(c.agenda));
        EXPECT_EQ(seen.value(QStringLiteral("maxWidth")).toInt(), 10);
        EXPECT_EQ(dm().numberSeries.AgendaCisRad, QLatin1String(c.agenda));
        EXPECT_EQ(dm().numberSeries.MaxAktRad, 10);
        for (const char* f : {"warehouseVisible", "accountVisible", "proformaVisible"}) {
            EXPECT_EQ(seen.value(QLatin1String(f)).toBool(), c.flag && qstrcmp(f, c.flag) == 0) << f;
        }
        if (c.account) {
            EXPECT_EQ(seen.value(QStringLiteral("account")).toString(), QLatin1String(c.account));
        }
        EXPECT_EQ(dm().numberSeries.AgendaCisRadSpecif, c.specif);
    }
    // A double-entry firm's cash journal series have no account box.
    form.ShowCisRady(QStringLiteral("PDPP"), 10, QString());
    EXPECT_FALSE(seen.value(QStringLiteral("accountVisible")).toBool());
    shell::FormRegistry::instance().remove(QStringLiteral("TInCislRadForm"));
    if (hadReal)
        shell::registerShellDialogs();
}

TEST(ProgramSettingsPageRates, TwoReducedRatesByCountryRatesAndDate)
{
    using P = shell::ProgramSettingsPage;
    EXPECT_EQ(P::reducedRatesText(false, 19, 10, QDate(2010, 12, 31)), QStringLiteral("10 | 6"));
    EXPECT_EQ(P::reducedRatesText(false, 19, 10, QDate(2011, 1, 1)), QString());
    EXPECT_EQ(P::reducedRatesText(false, 19, 10, QDate(2010, 4, 30)), QString());
    EXPECT_EQ(P::reducedRatesText(false, 23, 19, QDate(2025, 1, 1)), QStringLiteral("19 | 5"));
    EXPECT_EQ(P::reducedRatesText(false, 23, 19, QDate(2024, 12, 31)), QString());
    EXPECT_EQ(P::reducedRatesText(true, 21, 10, QDate(2023, 12, 31)), QStringLiteral("15 | 10"));
    EXPECT_EQ(P::reducedRatesText(true, 21, 10, QDate(2024, 1, 1)), QString());
    EXPECT_EQ(P::reducedRatesText(true, 19, 10, QDate(2010, 6, 1)), QString());
}

}  // namespace
