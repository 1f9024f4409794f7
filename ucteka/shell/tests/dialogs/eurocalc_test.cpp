#include "ucteka/shell/dialogs/eurocalc.h"
#include "ucteka/shell/dialogs/eurocalcform.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ui/editnum.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using shell::EuroCalc;

namespace {

TEST(EuroCalcTest, ConversionsToTheCent)
{
    struct Case {
        double amount, rate, euro, old;
    };
    const Case cases[] = {
        {100.00, 30.126, 3.32, 3012.60},
        {1.00, 30.126, 0.03, 30.13},
        {0.15, 30.126, 0.00, 4.52},      // 4.5189 up
        {50.00, 30.126, 1.66, 1506.30},
        {1000.00, 35.4424, 28.21, 35442.40},
        {-100.00, 30.126, -3.32, -3012.60},
        {100.00, 0, 0, 0},                // no rate: nothing to convert to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.rate);
        EXPECT_DOUBLE_EQ(EuroCalc::VratCiastkuEUR(c.amount, c.rate), c.euro);
        EXPECT_DOUBLE_EQ(EuroCalc::VratCiastkuPov(c.amount, c.rate), c.old);
    }
}

TEST(EuroCalcTest, WhatIsLeftToPayOrToGiveBack)
{
    struct Case {
        double paidOld, paidEuro;
        bool doplatit;
        double euro, old;
    };
    const Case cases[] = {
        {50.00, 1.00, true, 0.66, 19.87},
        {50.00, 2.00, false, 0.34, 10.25},
        {0, 0, true, 3.32, 100.00},
        {100.00, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paidOld << " + " << c.paidEuro << " EUR");
        const auto r = EuroCalc::zvysok(100.00, 3.32, c.paidOld, c.paidEuro, 30.126);
        EXPECT_EQ(r.doplatit, c.doplatit);
        EXPECT_DOUBLE_EQ(r.euro, c.euro);
        EXPECT_DOUBLE_EQ(r.old, c.old);
    }
}

TEST(EuroCalcTest, RateListButton)
{
    const QDate changeover(2009, 1, 1);
    EXPECT_TRUE(EuroCalc::rateListVisible(false, QDate(2008, 12, 31), changeover));
    EXPECT_FALSE(EuroCalc::rateListVisible(false, changeover, changeover));
    EXPECT_TRUE(EuroCalc::rateListVisible(true, QDate(2026, 1, 1), changeover));
}

using EuroCalcFormTest = shelltest::ShellFixture;

TEST_F(EuroCalcFormTest, TypingFillsTheOtherCurrencyAndTheResultLine)
{
    shell::TEuroCalcForm form(dm());
    form.EditNumKurzEur->setValue(30.126);
    form.EditNumCiastkaPov->setValue(100);
    form.EditNumCiastkaPovChange();
    EXPECT_DOUBLE_EQ(form.EditNumCiastkaNew->value(), 3.32);
    EXPECT_EQ(form.lSipka->text(), QStringLiteral("--->"));
    form.EditNumUhrPov->setValue(50);
    form.EditNumUhrPovChange();
    form.EditNumUhrNew->setValue(2);
    form.EditNumUhrNewChange();
    EXPECT_DOUBLE_EQ(form.EditNumUhrNewPrep->value(), 1.66);
    EXPECT_DOUBLE_EQ(form.EditNumUhrPovPrep->value(), 60.25);
    EXPECT_EQ(form.lVysledok->text(), QStringLiteral("Vrátiť"));
    EXPECT_DOUBLE_EQ(form.EditNumVratNew->value(), 0.34);
    EXPECT_DOUBLE_EQ(form.EditNumVratPov->value(), 10.25);

    form.EditNumCiastkaNew->setValue(10);
    form.EditNumCiastkaNewChange();
    EXPECT_DOUBLE_EQ(form.EditNumCiastkaPov->value(), 301.26);
    EXPECT_EQ(form.lSipka->text(), QStringLiteral("<---"));

    form.btnVynulujClick();
    EXPECT_DOUBLE_EQ(form.EditNumVratPov->value(), 0);
    EXPECT_DOUBLE_EQ(form.EditNumCiastkaPov->value(), 0);
}

// Keystroke by keystroke, as a user types: the other box follows every edit, and leaving
// the box (which reformats it) changes nothing.
TEST_F(EuroCalcFormTest, ResultFollowsEveryKeystroke)
{
    shell::TEuroCalcForm form(dm());
    form.EditNumKurzEur->setValue(30.126);
    struct Step {
        ui::TEditNum* typedInto;
        bool fresh;   // emptied first, else typed on
        const char* keys;
        ui::TEditNum* shows;
        double expected;
    };
    const Step steps[] = {
        {form.EditNumCiastkaPov, true, "1", form.EditNumCiastkaNew, 0.03},
        {form.EditNumCiastkaPov, false, "00", form.EditNumCiastkaNew, 3.32},
        {form.EditNumCiastkaNew, true, "2", form.EditNumCiastkaPov, 60.25},
        {form.EditNumUhrPov, true, "50", form.EditNumUhrNewPrep, 1.66},
        {form.EditNumUhrNew, true, "1", form.EditNumUhrPovPrep, 30.13},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE((st.typedInto->objectName() + QStringLiteral(" <- ") + QLatin1String(st.keys)).toStdString());
        if (st.fresh)
            st.typedInto->clear();
        QTest::keyClicks(st.typedInto, QLatin1String(st.keys));
        EXPECT_DOUBLE_EQ(st.shows->value(), st.expected);
    }
    form.EditNumCiastkaPov->clear();
    QTest::keyClicks(form.EditNumCiastkaPov, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(form.EditNumCiastkaNew->value(), 6.64);
    QTest::keyClick(form.EditNumCiastkaPov, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(form.EditNumCiastkaNew->value(), 0.66);
}

TEST_F(EuroCalcFormTest, RateOfTheDateWithoutAListedRate)
{
    shell::TEuroCalcForm form(dm());
    form.DateTimePicker1->setDate(QDate(2008, 5, 28));
    form.DateTimePicker1Exit();
    EXPECT_DOUBLE_EQ(form.EditNumKurzEur->value(), 35.4424);
    form.DateTimePicker1->setDate(QDate(2008, 5, 29));
    form.DateTimePicker1Exit();
    EXPECT_DOUBLE_EQ(form.EditNumKurzEur->value(), 30.126);
}

}  // namespace
