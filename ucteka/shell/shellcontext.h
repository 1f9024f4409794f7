#pragma once
// The process-wide references through which the main program's windows reach the data
// modules and the main window. The program fills them at start-up (see ProgramModules); a
// test fills the ones its windows use. Unset references are null.

#include "ucteka/shell/startupoptions.h"

class UserRights;

namespace core {
class ProgramPaths;
}
namespace data {
class FirmList;
class FirmOpening;
class TDM;
}
namespace ui {
class IUserDialogs;
class IFormLauncher;
}

namespace shell {

class MainHost;

struct ShellContext {
    StartupOptions options;
    data::TDM* dm = nullptr;
    data::FirmList* firms = nullptr;
    data::FirmOpening* opening = nullptr;
    UserRights* rights = nullptr;
    ui::IUserDialogs* dialogs = nullptr;
    ui::IFormLauncher* launcher = nullptr;
    core::ProgramPaths* paths = nullptr;
    MainHost* main = nullptr;
    // The stock module is part of the program (menus, settings pages).
    bool stockModule = true;

    // The rights system is in force: the firm's "Pravo" item is on and developer mode runs.
    bool rightsMode() const;
    // The logged-in user (1 is the administrator); 0 before a firm is open.
    int userId() const;
    bool administrator() const { return userId() == 1; }
    // The open firm keeps single-entry books ("J").
    bool singleEntry() const;
    bool czech() const { return options.czech(); }
    bool developerMode() const { return options.developerMode; }
    bool testMode() const { return options.testMode; }
};

// The one context of the process.
ShellContext& shellContext();

}  // namespace shell
