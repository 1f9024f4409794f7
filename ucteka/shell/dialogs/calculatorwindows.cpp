#include "calculatorwindows.h"

#include "dphcalcform.h"
#include "eurocalcform.h"

namespace shell {

namespace {

void bringUp(QWidget* w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

CalculatorWindows::CalculatorWindows(data::TDM& dm, QWidget* parent)
    : dph_(new TDphCalcForm(dm, parent)), euro_(new TEuroCalcForm(dm, parent))
{
}

CalculatorWindows::~CalculatorWindows()
{
    // Without a parent nobody else deletes them.
    if (dph_ && !dph_->parent())
        delete dph_;
    if (euro_ && !euro_->parent())
        delete euro_;
}

void CalculatorWindows::showDphCalc() { bringUp(dph_); }

void CalculatorWindows::showEuroCalc() { bringUp(euro_); }

}  // namespace shell
