#include "ucteka/shell/dialogs/nastdphform.h"
#include "ucteka/shell/dialogs/nastdphrates.h"

#include "testapplication.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using common::Currency;
using shell::NastDphRates;

namespace {

Currency pct(int p) { return Currency::FromInteger(p); }

TEST(NastDphRatesTest, PreselectionByPresentRatesThenByWorkingDate)
{
    struct Case {
        bool czech;
        int basic, reduced;
        QDate date;
        int row;   // from 1, as the dialog numbers them
    };
    const Case cases[] = {
        {false, 19, 10, QDate(2008, 6, 1), 8},    // the pair of rows 7 and 8 opens row 8
        {false, 23, 19, QDate(2025, 3, 1), 10},
        {false, 19, 0, QDate(2005, 1, 1), 6},
        {false, 20, 10, QDate(2015, 1, 1), 9},
        {false, 21, 7, QDate(2003, 6, 30), 5},    // no pair: the period of the date
        {false, 21, 7, QDate(1990, 1, 1), 8},     // before the first period
        {true, 21, 12, QDate(2024, 5, 1), 9},     // row 9 never by the pair: by the date
        {true, 21, 12, QDate(2023, 5, 1), 8},
        {true, 21, 10, QDate(2024, 5, 1), 8},
        {true, 1, 1, QDate(1992, 12, 31), 6},
        {true, 1, 1, QDate(2004, 5, 1), 3},       // a period's first day belongs to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.czech << " " << c.basic << "/" << c.reduced << " "
                                        << c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(NastDphRates::preselect(c.czech, pct(c.basic), pct(c.reduced), c.date) + 1, c.row);
    }
}

TEST(NastDphRatesTest, DialogReturnsTheCheckedRowsRates)
{
    uitest::application();
    shell::TNastDPHForm form(false, QDate(2026, 1, 1));
    form.AktDPHZakl = pct(19);
    form.AktDPHZniz = Currency();
    form.FormShow();
    EXPECT_TRUE(form.PanelSK->isVisibleTo(&form));
    EXPECT_FALSE(form.PanelCZ->isVisibleTo(&form));
    EXPECT_EQ(form.checkedRow(), 5);
    EXPECT_EQ(form.NovaDPHZakl, pct(19));
    EXPECT_EQ(form.NovaDPHZniz, Currency());

    // Storno keeps what showing computed; OK takes the row the user checked.
    form.findChild<QRadioButton*>(QStringLiteral("rbSK8"))->setChecked(true);
    form.reject();
    EXPECT_EQ(form.NovaDPHZniz, Currency());
    form.findChild<QRadioButton*>(QStringLiteral("rbSK10"))->setChecked(true);
    form.accept();
    EXPECT_EQ(form.NovaDPHZakl, pct(23));
    EXPECT_EQ(form.NovaDPHZniz, pct(19));

    shell::TNastDPHForm cz(true, QDate(2024, 2, 1));
    cz.AktDPHZakl = pct(21);
    cz.AktDPHZniz = pct(12);
    cz.FormShow();
    EXPECT_TRUE(cz.PanelCZ->isVisibleTo(&cz));
    EXPECT_TRUE(cz.findChild<QRadioButton*>(QStringLiteral("RadioButton9"))->isChecked());
}

}  // namespace
