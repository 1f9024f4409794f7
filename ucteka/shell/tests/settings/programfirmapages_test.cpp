// The "Program" and "Firma" pages of the settings window: what each country variant shows,
// the period checks on leaving a date, the VAT questions and clearing the firm's bank.

#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/settings/firmasettingspage.h"
#include "ucteka/shell/settings/nastavform.h"
#include "ucteka/shell/settings/programsettingspage.h"

#include "db/table.h"
#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"

#include <QGroupBox>
#include <QLabel>

#include <optional>

namespace {

using shell::FirmaSettingsPage;
using shell::ProgramSettingsPage;
using ui::ModalResult;
using ui::MsgDlgType;

class ProgramFirmaPagesTest : public shelltest::ShellFixture {
protected:
    void open()
    {
        form = std::make_unique<shell::TNastavForm>();
        form->show();
        program = qobject_cast<ProgramSettingsPage*>(form->page(QStringLiteral("pProgram")));
        firma = qobject_cast<FirmaSettingsPage*>(form->page(QStringLiteral("pFirma")));
        ASSERT_TRUE(program && firma);
    }
    void TearDown() override
    {
        form.reset();
        ShellFixture::TearDown();
    }
    void setFirNast(std::initializer_list<std::pair<const char*, db::Value>> values)
    {
        db::Table& t = dm().FirNast;
        if (!data::SaveOrCancel::isEditing(t))
            t.edit();
        for (const auto& [field, value] : values)
            t[QLatin1String(field)].setValue(value);
    }

    std::unique_ptr<shell::TNastavForm> form;
    ProgramSettingsPage* program = nullptr;
    FirmaSettingsPage* firma = nullptr;
};

}  // namespace

TEST_F(ProgramFirmaPagesTest, EachCountryShowsItsOwnControls)
{
    for (bool czech : {false, true}) {
        SCOPED_TRACE(czech ? "Czech" : "Slovak");
        if (czech) {
            form.reset();
            reopen(common::CountryVariant::Czech, QStringLiteral("P"));
        }
        open();
        EXPECT_EQ(program->gbEuro->isHidden(), czech);
        EXPECT_EQ(program->cbPoUhrade->isHidden(), czech);
        EXPECT_EQ(program->cbZmenaSadzby->isHidden(), czech);
        EXPECT_EQ(program->cmbZaokDPH->isHidden(), !czech);
        EXPECT_EQ(program->cbKoefDPH->isHidden(), !czech);
        EXPECT_EQ(program->cbNegVratDPH->isHidden(), !czech);
        EXPECT_EQ(firma->edIcDph->isHidden(), czech);
    }
}

TEST_F(ProgramFirmaPagesTest, DatesOutOfOrderAreReportedOnLeaving)
{
    open();
    setFirNast({{"UCT_OBD_1", QDate(2026, 7, 1)}, {"UCT_OBD_2", QDate(2026, 6, 30)},
                {"KONTDATUM", QDate(2026, 3, 1)}, {"KONTDATUM2", QDate(2026, 3, 1)}});
    dialogs.expectExactMessage(MsgDlgType::Error, QString::fromUtf8(ProgramSettingsPage::PeriodError), ModalResult::OK);
    program->UctObd2Exit();
    program->KontDatum2Exit();   // the same day at both ends is in order
    setFirNast({{"KONTDATUM2", QDate(2026, 2, 28)}});
    dialogs.expectExactMessage(MsgDlgType::Error, QString::fromUtf8(ProgramSettingsPage::CheckDateError),
                               ModalResult::OK);
    program->KontDatum2Exit();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(data::SaveOrCancel::isEditing(dm().FirNast));   // reported, not undone
}

TEST_F(ProgramFirmaPagesTest, TheAfterPaymentRegimeIsSwitchedOnlyWhenConfirmed)
{
    open();
    program->cbPlatcaDPH->setChecked(true);
    program->PlatcaDPHClick();
    const QString on = QStringLiteral("Chcete NAOZAJ zapnúť režim vstupu dokladov do výpočtu DPH až po úhrade ?");
    dialogs.expectExactMessage(MsgDlgType::Warning, on, ModalResult::No);
    program->cbPoUhrade->click();
    EXPECT_FALSE(program->cbPoUhrade->isChecked());   // put back
    dialogs.expectExactMessage(MsgDlgType::Warning, on, ModalResult::Yes);
    program->cbPoUhrade->click();
    EXPECT_TRUE(program->cbPoUhrade->isChecked());
    dialogs.expectExactMessage(MsgDlgType::Warning,
                               QStringLiteral("Prajete sa vrátiť do štandardného režimu vstupu dokladov do výpočtu DPH ?"),
                               ModalResult::No);
    program->cbPoUhrade->click();
    EXPECT_TRUE(program->cbPoUhrade->isChecked());
}

TEST_F(ProgramFirmaPagesTest, CzechCoefficientWarnsByThePeriodDates)
{
    reopen(common::CountryVariant::Czech, QStringLiteral("P"));
    open();
    program->cbPlatcaDPH->setChecked(true);   // a VAT payer: the box may be used
    program->PlatcaDPHClick();
    const QString off = QStringLiteral("Pre správny výpočet DPH by mal byť koeficient po 1.4.2019 vypnutý !");
    setFirNast({{"UCT_OBD_1", QDate(2019, 1, 1)}, {"UCT_OBD_2", QDate(2019, 12, 31)}, {"KOEFDPH", false}});
    dialogs.expectExactMessage(MsgDlgType::Warning, off, ModalResult::OK);   // the end only
    program->cbKoefDPH->click();
    setFirNast({{"UCT_OBD_1", QDate(2019, 4, 1)}, {"KOEFDPH", false}});
    dialogs.expectExactMessage(MsgDlgType::Warning, off, ModalResult::OK);   // both dates
    dialogs.expectExactMessage(MsgDlgType::Warning, off, ModalResult::OK);
    program->cbKoefDPH->setChecked(false);
    program->cbKoefDPH->click();
    setFirNast({{"UCT_OBD_1", QDate(2018, 1, 1)}, {"UCT_OBD_2", QDate(2018, 12, 31)}});
    dialogs.expectExactMessage(MsgDlgType::Warning,
                               QStringLiteral("Pre správny výpočet DPH by mal byť koeficient do 31.3.2019 zapnutý !"),
                               ModalResult::OK);
    program->cbKoefDPH->click();   // off again
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ProgramFirmaPagesTest, TheFirmsBankIsClearedAfterTheQuestion)
{
    open();
    const char* fields[] = {"BANKA", "UCET", "KODBANKY", "IBAN", "SWIFT"};
    const auto bank = [this, &fields] {
        QStringList values;
        for (const char* f : fields)
            values << dm().FirNast[QLatin1String(f)].asString().trimmed();
        return values;
    };
    setFirNast({{"BANKA", QStringLiteral("Tatra banka")}, {"UCET", QStringLiteral("2612345678")},
                {"KODBANKY", QStringLiteral("1100")}, {"IBAN", QStringLiteral("SK3111000000002612345678")},
                {"SWIFT", QStringLiteral("TATRSKBX")}});
    const QString question = QString::fromUtf8(FirmaSettingsPage::ClearBankQuestion);
    dialogs.expectExactMessage(MsgDlgType::Warning, question, ModalResult::No);
    firma->ZmazBankuClick();
    EXPECT_EQ(bank().first(), QStringLiteral("Tatra banka"));
    dialogs.expectExactMessage(MsgDlgType::Warning, question, ModalResult::Yes);
    firma->ZmazBankuClick();
    EXPECT_EQ(bank(), QStringList(5, QString()));
    firma->ZmazBankuClick();   // nothing left to clear: no question
    EXPECT_EQ(dialogs.pending(), 0);
}
