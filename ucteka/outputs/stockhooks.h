#pragma once
// What the end of a report run needs of the stock module, which the program does not hold
// yet: whether the module is on and the register of stock-takings that a stock-taking output
// asks to show afterwards. Unset hooks read "off" and show nothing.

#include <functional>

namespace outputs {

struct StockHooks {
    std::function<bool()> stockModuleOn;   // switched on in the main window
    std::function<void()> DoInv;           // TfrmInventura::DoInv: the register, modal, released after

    bool isStockModuleOn() const { return stockModuleOn && stockModuleOn(); }
    void showInventoryRegister() const
    {
        if (DoInv)
            DoInv();
    }
};

}  // namespace outputs
