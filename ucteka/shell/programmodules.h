#pragma once
// The main program's modules and their wiring: the session with its schema catalogue, the
// main data module, the firm list, the opening of a firm and the user rights, created in the
// start-up order and entered into the shell context. The main window adds its own hooks
// (firm list window, maintenance, menus) before the first firm is opened; tests use the
// same wiring without a window.

#include "ucteka/data/firmopening.h"
#include "ucteka/shell/startupoptions.h"

#include "db/session.h"

#include <QString>

#include <functional>
#include <memory>

class TDMSpol;
class UserRights;

namespace core {
class ProgramPaths;
}
namespace data {
class FirmList;
class TDM;
}
namespace db {
class SchemaCatalog;
}
namespace ui {
class IUserDialogs;
class IFormLauncher;
}

namespace shell {

struct ShellContext;

class ProgramModules {
public:
    // The program folder must hold the generated templates.
    ProgramModules(const QString& programFolder, const StartupOptions& options, ui::IUserDialogs& dialogs,
                   std::shared_ptr<const db::SchemaCatalog> catalog, ui::IFormLauncher* launcher = nullptr);
    ~ProgramModules();
    ProgramModules(const ProgramModules&) = delete;
    ProgramModules& operator=(const ProgramModules&) = delete;

    // The schema catalogue of the tables, from the folder the program was built with unless
    // UCTEKA_SCHEMA_DIR names another.
    static std::shared_ptr<const db::SchemaCatalog> loadCatalog(const QString& fallbackFolder);

    // The shared folder DATASPOL\: created when missing (from the install templates), the
    // firm list's field "Ucto_Typ" ensured, the list opened. Failures are reported with the
    // numbered messages and do not stop the start.
    void prepareSharedFolder();
    // The folder upgrade of an installation with the old folder layout (DATA01\ beside the
    // program); the maintenance window does it. Unset: the upgrade is not available.
    std::function<void()> upgradeOldFolders;

    // Opens a firm: at start (the list skipped with one firm or "FIR:") or later.
    bool chooseFirm(bool atStart);

    // Takes the open firm's user and rights mode into the rights checks.
    void syncRights();

    // Closes the open firm's tables and removes its crash marker (a clean end).
    void closeFirm();

    db::Session session;
    core::ProgramPaths& paths;
    std::unique_ptr<TDMSpol> spol;   // the shared codebooks of the shared folder
    std::unique_ptr<data::TDM> dm;
    std::unique_ptr<data::FirmList> firms;
    std::unique_ptr<data::FirmOpening> opening;
    std::unique_ptr<UserRights> rights;

private:
    void fillContext();

    StartupOptions options_;
    ui::IUserDialogs& dialogs_;
    ui::IFormLauncher* launcher_;
};

}  // namespace shell
