#include "ucteka/shell/dialogs/calculatorwindows.h"
#include "ucteka/shell/dialogs/dphcalcform.h"
#include "ucteka/shell/dialogs/eurocalcform.h"

#include "ucteka/shell/tests/shellfixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace {

using CalculatorWindowsTest = shelltest::ShellFixture;

TEST_F(CalculatorWindowsTest, ClosingOnlyHidesTheOneInstance)
{
    QWidget mainWindow;
    shell::CalculatorWindows calculators(dm(), &mainWindow);
    QPointer<shell::TDphCalcForm> dph = calculators.dphCalc();
    QPointer<shell::TEuroCalcForm> euro = calculators.euroCalc();
    ASSERT_TRUE(dph && euro);
    EXPECT_EQ(dph->windowTitle(), QStringLiteral("DPH kalkulačka"));
    EXPECT_EQ(euro->windowTitle(), QStringLiteral("EURO kalkulačka"));

    calculators.showDphCalc();
    EXPECT_TRUE(dph->isVisible());
    EXPECT_FALSE(dph->isModal());
    dph->close();
    EXPECT_FALSE(dph->isVisible());
    calculators.showEuroCalc();
    euro->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
    EXPECT_FALSE(euro->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dph && euro);
    calculators.showDphCalc();
    EXPECT_EQ(calculators.dphCalc(), dph.data());
    EXPECT_TRUE(dph->isVisible());
}

}  // namespace
