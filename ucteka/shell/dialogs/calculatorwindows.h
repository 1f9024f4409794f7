#pragma once
// The VAT and euro calculators of the main window: made once when the main window is set up
// and kept for the whole run; showing one brings it up without blocking the main window.

#include <QPointer>

class QWidget;

namespace data {
class TDM;
}

namespace shell {

class TDphCalcForm;
class TEuroCalcForm;

class CalculatorWindows {
public:
    // Creates both windows (parent: the main window, so they close with it).
    CalculatorWindows(data::TDM& dm, QWidget* parent);
    ~CalculatorWindows();
    CalculatorWindows(const CalculatorWindows&) = delete;
    CalculatorWindows& operator=(const CalculatorWindows&) = delete;

    TDphCalcForm* dphCalc() const { return dph_; }
    TEuroCalcForm* euroCalc() const { return euro_; }
    // Ctrl+F8 and Shift+F8 of the main window.
    void showDphCalc();
    void showEuroCalc();

private:
    QPointer<TDphCalcForm> dph_;
    QPointer<TEuroCalcForm> euro_;
};

}  // namespace shell
