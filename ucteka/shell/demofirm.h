#pragma once
// The demo installation the README's run command starts the program on: a program folder
// made from the templates with one Slovak trading company, its address, bank account, VAT
// registration and a few settings.

#include <QString>

namespace shell {

class ProgramModules;

class DemoFirm {
public:
    // Adds the demo firm to the open program unless it has a firm already; returns its number.
    static int create(ProgramModules& modules);
};

}  // namespace shell
