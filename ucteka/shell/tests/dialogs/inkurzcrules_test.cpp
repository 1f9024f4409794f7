#include "ucteka/shell/dialogs/ckurzcelform.h"
#include "ucteka/shell/dialogs/inkurzcform.h"
#include "ucteka/shell/dialogs/inkurzcrules.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ui/editnum.h"
#include "ui/maskedit.h"

#include <QLineEdit>
#include <QToolButton>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class InKurzCRulesTest : public shelltest::ShellFixture {
protected:
    db::Table& rates() { return dm().currencies.KurzyCel; }
    shell::InKurzCRules rules() { return shell::InKurzCRules(rates(), dm().Database, dialogs); }
};

TEST_F(InKurzCRulesTest, OneRatePerCurrencyAndDayAndNoZeroAmounts)
{
    auto r = rules();
    ASSERT_TRUE(r.save(QDate(2026, 3, 1), QStringLiteral("USD"), 1, 0.92));
    // Another day of the same month is another rate, whatever the message says.
    EXPECT_TRUE(r.save(QDate(2026, 3, 15), QStringLiteral("USD"), 1, 0.93));
    EXPECT_TRUE(r.save(QDate(2026, 3, 1), QStringLiteral("CZK"), 100, 4.0));

    dialogs.expectExactMessage(MsgDlgType::Warning, QStringLiteral("Kurz pre danú menu a mesiac je už zadaný !"),
                               ModalResult::OK);
    EXPECT_FALSE(r.save(QDate(2026, 3, 1), QStringLiteral("USD"), 1, 0.95));
    for (auto [zahr, sk] : {std::pair{0.0, 0.92}, std::pair{1.0, 0.0}}) {
        dialogs.expectExactMessage(MsgDlgType::Warning, QStringLiteral("Nesprávne zadaný kurz !"), ModalResult::OK);
        EXPECT_FALSE(r.save(QDate(2026, 4, 1), QStringLiteral("USD"), zahr, sk));
    }
    EXPECT_EQ(rates().recordCount(), 3);
}

TEST_F(InKurzCRulesTest, ListWindowCorrectsAddsAndDeletes)
{
    shell::TCKurzCelForm form(dm(), dialogs);
    // The entry dialog is filled and confirmed in place of the user.
    std::function<void(shell::TInKurzCForm&)> fill;
    bool datumEnabled = true;
    form.runEntry = [&](shell::TInKurzCForm& entry) {
        datumEnabled = entry.MaskEdit1->isEnabled() && entry.Edit2->isEnabled() && entry.sbtnMENA->isEnabled();
        fill(entry);
        entry.Button1Click();
        return entry.result();
    };
    fill = [](shell::TInKurzCForm& e) {
        e.setDatum(QDate(2026, 2, 1));
        e.Edit2->setText(QStringLiteral("GBP"));
        e.EditNum1->setValue(1);
        e.EditNum2->setValue(1.1512);
    };
    form.PridatBtnClick();
    ASSERT_EQ(rates().recordCount(), 1);
    EXPECT_TRUE(datumEnabled);
    EXPECT_EQ(rates()[QStringLiteral("MENA")].asString(), QStringLiteral("GBP"));
    EXPECT_EQ(rates()[QStringLiteral("DATUM")].asDate(), QDate(2026, 2, 1));

    // Correcting the rate of that day is no duplicate.
    fill = [](shell::TInKurzCForm& e) {
        EXPECT_EQ(e.datum(), QDate(2026, 2, 1));
        e.EditNum2->setValue(1.16);
    };
    form.OpravitBtnClick();
    EXPECT_FALSE(datumEnabled);
    EXPECT_EQ(rates().recordCount(), 1);
    EXPECT_DOUBLE_EQ(rates()[QStringLiteral("KURZ_SK")].asFloat(), 1.16);
    EXPECT_EQ(rates().state(), db::DsState::Browse);

    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Naozaj chcete zmazať vybraný kurz?"),
                               ModalResult::No);
    form.ZmazatBtnClick();
    EXPECT_EQ(rates().recordCount(), 1);
    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Naozaj chcete zmazať vybraný kurz?"),
                               ModalResult::Yes);
    form.ZmazatBtnClick();
    EXPECT_EQ(rates().recordCount(), 0);
}

}  // namespace
