#pragma once
// Choosing and opening a firm: the firm list, the firm's main password or a user's password,
// the firm lock, the connection moved to the firm's folder, the data version, the structure
// upgrade, the marker of an unclean end, the standing tables and the working date. The main
// window runs it at start and whenever the user chooses another firm. Widget-free: the list
// window, the maintenance window and what the main window does afterwards come through Hooks.

#include "ucteka/core/typagendy.h"

#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>

namespace ui {
class IUserDialogs;
}

namespace data {

class FirmList;
class TDM;

class FirmOpening {
public:
    // Requests to the maintenance window (window message and parameter).
    enum class Maintenance { BackupOnLeave, BackupBeforeUpgrade, Upgrade, Optimise, Repair };

    struct Hooks {
        // The firm list window, modal; true when confirmed (the list stands on the choice).
        std::function<bool()> showFirmList;
        // The new-firm procedure of the list (mode new) for an installation without firms.
        std::function<void()> addFirstFirm;
        // The maintenance window; true when it ended with OK.
        std::function<bool(Maintenance)> maintenance;
        // The firm's data structure differs from the program's, or the program-state table is missing.
        std::function<bool()> structureUpgradeNeeded;
        std::function<void()> hideSplash;
        std::function<void()> endProgram;
        std::function<void(bool busy)> hourglass;
        // The main window may (or, after an unclean end, may not) open its start agenda.
        std::function<void(bool allowed)> startAgendaAllowed;
        // Everything the main window and the services do once the firm is open: caption, VAT
        // rate lists, backup age, filters, update check, status bar, document store root,
        // exchange folders, the state list of VAT payers' accounts.
        std::function<void()> firmOpened;
        std::function<QDate()> today;
    };

    FirmOpening(TDM& dm, FirmList& firms, ui::IUserDialogs& dialogs, Hooks hooks);
    // The main window fills its part once it exists.
    Hooks& hooks() { return hooks_; }

    // The program's data version (major.mm as a number, e.g. 24.05) and its version text.
    double programVersion = 0;
    QString programVersionText;
    bool developerMode = false;
    QString serviceAccessCode;   // the setting that holds the service access code
    // The "FIR:" option: -1 when not given.
    int firOption = -1;

    int OldFirmyCislo = 0;
    int NewFirmyCislo = 0;
    bool bKoncime = false;

    // Chooses and opens a firm; false when the previous firm stays (or the program ends).
    bool VyberFir(bool PriStarte);

    bool ZamkniFirLoc(int Cislo);
    // The firm's main password as stored (empty without one) and whether it is kept in the clear.
    QString VratHlHesloFirmy(int Cislo, bool* plainText = nullptr) const;
    // The typed text logs in the administrator: the main password, its ten-character rule or
    // (in developer mode) the service access code.
    bool isAdministratorPassword(int Cislo, const QString& typed) const;
    bool JeTakeHeslo(int Cislo, const QString& typed);
    // The password check of copying, editing and deleting a firm (asks for the password).
    bool checkFirmPassword(int Cislo);

    bool MaPravoCitat2(TTypAgendy agenda);
    bool MaPravoZapisat2(std::initializer_list<TTypAgendy> agendas);

    // The working date put into the accounting period; changed tells whether it moved.
    static QDate adjustWorkingDate(const QDate& W, const QDate& P1, const QDate& P2, const QDate& T, bool& changed);

private:
    bool showListIfNeeded(bool PriStarte, bool firstPass, bool& abort);
    bool openChosenFirm();
    bool loginAndLock(int firm, bool& lockedOut);
    // Older password forms of the firm become digests before a password is checked; false
    // (reported) when they could not be converted.
    bool upgradePasswords(int firm);
    void backToOldFirm();
    QDate today() const;

    int pendingUserFilter_ = 0;   // the rights table follows a user logged in by password
    TDM& dm_;
    FirmList& firms_;
    ui::IUserDialogs& dialogs_;
    Hooks hooks_;
};

}  // namespace data
