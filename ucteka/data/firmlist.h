#pragma once
// The list of firms (Firmy.DBF in DATASPOL\) and what is done to its rows: numbering and
// adding a firm with its data folder, copying a firm or starting its next period, deleting a
// firm with its folder, the firm opened automatically, the display filter and the place and
// filter the list remembers in param.ini. A firm's number is the position of its row in the
// table's physical order; a deleted firm's row stays as a free row, so numbers never move.
// The main data module owns one of these; the list window and the opening of a firm use it.

#include "firmeditfields.h"

#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>

#include <functional>

namespace core {
class ProgramPaths;
}
namespace db {
class Session;
}

namespace data {

class FirmList {
public:
    struct Hooks {
        // The password check before copying, editing or deleting a firm: the firm's main
        // password (or what opening a firm accepts for the administrator); shows its own
        // dialog and "Nesprávne heslo!". Unset: no check.
        std::function<bool(int firm)> checkFirmPassword;
        // The right to add, copy and delete firms (agNewFir in the older rights scheme);
        // shows its own refusal. Unset: allowed.
        std::function<bool()> maPravoNewFir;
        // The open firm's number (0 when none is open).
        std::function<int()> openFirm;
        // Switches the program's accounting mode to "J" or "P"; true when it changed.
        std::function<bool(const QString& uctoTyp)> setAccountingMode;
        // UCTO_TYP of the open firm's program settings (empty when none is open).
        std::function<QString()> openFirmAccountingType;
        // The main window rebuilds its menus for the accounting mode.
        std::function<void()> rebuildMenus;
        std::function<void()> updateMainCaption;
        std::function<void(bool busy)> hourglass;
        // Empties the closing values and zeroes the carried balances of a new period's
        // folder; unset: core::ResetClosingAndOpeningTables.
        std::function<void(int firm)> resetClosingAndOpening;
        std::function<QDate()> today;
        bool czechVariant = false;
    };

    // The add/edit window: fills the firm row and posts or clears it; true on OK.
    using EditWindow = std::function<bool(FirmEditFields& fields)>;

    FirmList(core::ProgramPaths& paths, db::Session* session, ui::IUserDialogs& dialogs, Hooks hooks);
    FirmList(const FirmList&) = delete;
    FirmList& operator=(const FirmList&) = delete;

    // The shared folder DATASPOL\ (the main window points the list there at start-up);
    // closes the table when the folder changes.
    void setSharedFolder(const QString& folder);
    QString sharedFolder() const { return spol_.folder(); }
    void open();
    void close();

    db::Database& database() { return spol_; }
    db::Table Firmy;   // Firmy.DBF, filter "(cislo > 0)"

    // Display filter: 0 all firms, 1 those of the current firm's year, 2 those of its chain.
    quint8 FirFilter = 0;
    // The firm marked for automatic opening (the list colours it); 0 for none.
    int automaticFirm = 0;
    // Told when the filter button is to be shown pressed or released.
    std::function<void(bool pressed)> onFilterShown;

    // Applies FirFilter to Firmy (the argument is not used).
    void NastavFilterFir(int = 0);

    // The current row's firm number, 0 when there is none.
    int currentFirm() const;
    bool locateFirm(int cislo);

    // Takes the first free row in physical order (or appends one) for a new firm, leaves the
    // table filtered on that row and returns its number.
    int reserveNewFirmRow();

    // Adds a firm: 0 or 1 a new firm from the templates, 2 a copy of the current firm, 3 the
    // current firm's next accounting period. True when the window ended with OK.
    bool Pridanie_Novej_Firmy(int RezimPridania, const EditWindow& window);
    // The work after the window's OK: the folder, the data copy and the new firm's settings.
    void finishNewFirm(int newFirm, const FirmEditFields& fields);

    // The password check of copying, editing and deleting, for the current firm.
    bool checkPassword();
    // The right to add, copy and delete firms.
    bool maPravoNewFir();

    // Edits the current firm's row (the window's mode 1). True on OK.
    bool OpravitFirmu(const EditWindow& window);

    // Deletes the current firm with its data folder. True when deleted.
    bool ZmazatFirmu();

    // DEF of the first row.
    void NastavAutomatickeOtvaranie();
    void ZrusAutomatickeOtvaranie();

    // param.ini of DATASPOL\, section FirParam.
    QString paramIniPath() const;
    void UlozKurzor();
    void UlozFilter();
    struct ParamIni {
        bool exists = false;
        int cislo = 1;
        int filter = 0;
    };
    ParamIni readParamIni() const;

    // Where the list stands when it is first shown: on the firm of param.ini (the first row
    // when that firm is missing), on the last row without the file; a remembered filter is
    // applied and the list placed again.
    void UmiestniPodlaParamIni();

    // Start-up: the firm of the "FIR:" option, otherwise the DEF firm of the first row, which
    // also becomes the automatic firm.
    void UmiestniPriStarte(int firOption);

    // Number of firms in the list (rows with a number).
    int firmCount();

private:
    void writeDef(const db::Value& value);
    void writeNewFirmSettings(int newFirm, const FirmEditFields& fields);
    void restoreAccountingMode();
    void deleteFirmFolder(int cislo);
    QDate today() const;

    core::ProgramPaths& paths_;
    ui::IUserDialogs& dialogs_;
    Hooks hooks_;
    db::Database spol_;
};

}  // namespace data
