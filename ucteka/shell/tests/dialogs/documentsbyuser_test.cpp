#include "ucteka/shell/dialogs/documentsbyuser.h"
#include "ucteka/shell/dialogs/zozdokluzivform.h"

#include "testapplication.h"

#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using shell::DocumentsByUser;

TEST(DocumentsByUser, RowsOfADocumentForThePeriod)
{
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    struct Case {
        QDate zarad;
        int zaradil;
        QDate zmeny;
        int zmenil;
        std::vector<std::pair<bool, int>> rows;
    };
    const Case cases[] = {
        {{2024, 3, 5}, 2, {2024, 3, 5}, 2, {{false, 2}}},                 // same day, same user: entry only
        {{2024, 3, 5}, 2, {2024, 3, 5}, 4, {{false, 2}, {true, 4}}},      // same day, another user
        {{2024, 3, 5}, 2, {2024, 3, 9}, 2, {{false, 2}, {true, 2}}},      // changed later by the same user
        {{2024, 2, 5}, 2, {2024, 3, 9}, 4, {{true, 4}}},                  // entered before, changed within
        {{2024, 3, 31}, 2, {2024, 4, 1}, 4, {{false, 2}}},                // changed after the period
        {{2024, 2, 5}, 2, QDate(), 0, {}},                                 // outside, never changed
    };
    for (const Case& c : cases) {
        const auto rows = DocumentsByUser::rowsFor(c.zarad, c.zaradil, c.zmeny, c.zmenil, from, to);
        std::vector<std::pair<bool, int>> got;
        for (const auto& r : rows)
            got.push_back({r.uprav, r.user});
        EXPECT_EQ(got, c.rows) << c.zarad.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(DocumentsByUser::userName(QStringLiteral("Ján"), QStringLiteral("Novák"), QStringLiteral("jan")),
              QStringLiteral("Ján Novák (jan)"));
}

TEST(TZozDoklUzivForm, MarkAllAndInvoiceFilters)
{
    uitest::application();
    shell::TZozDoklUzivForm form(QStringLiteral("Účtovný denník"));
    EXPECT_EQ(form.cboxDE->text(), QStringLiteral("Účtovný denník"));
    EXPECT_FALSE(form.anyChecked());
    EXPECT_FALSE(form.cboxFltFv->isEnabled());
    form.cboxPH->setChecked(true);
    form.btnOznacVsetkyClick();   // not all checked: all get checked
    for (QCheckBox* b : form.boxes())
        EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(form.cboxFltFv->isEnabled());
    EXPECT_TRUE(form.cboxFltFp->isEnabled());
    form.btnOznacVsetkyClick();   // all checked: all cleared
    EXPECT_FALSE(form.anyChecked());
    EXPECT_FALSE(form.cboxFltFp->isEnabled());
    EXPECT_EQ(form.cboxFltFv->currentIndex(), 0);
}

TEST(TZozDoklUzivForm, TheOutputGoesOnOnlyWithAnAgenda)
{
    uitest::application();
    testsupport::ScriptedDialogs dialogs;
    shell::TZozDoklUzivForm form(QStringLiteral("Peňažný denník"));
    const auto answer = [](QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); };

    dialogs.expectExactMessage(ui::MsgDlgType::Information,
                               QString::fromUtf8(shell::TZozDoklUzivForm::NoAgendaChosen), ui::ModalResult::OK);
    answer(form.btnOK);
    EXPECT_FALSE(form.Run(dialogs));

    form.cboxSP->setChecked(true);
    answer(form.btnCancel);
    EXPECT_FALSE(form.Run(dialogs));   // Storno: no message
    answer(form.btnOK);
    EXPECT_TRUE(form.Run(dialogs));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}
