#pragma once
// The command-line options of the main program, read once before the main window exists.
// Options are compared in upper case and may stand in any position.

#include "common/vatsettings.h"

#include <QDate>
#include <QStringList>

namespace ui {
class IUserDialogs;
}

namespace shell {

struct StartupOptions {
    common::CountryVariant country = common::CountryVariant::Slovak;   // "SK" / "CZ"
    QDate date;                 // "DATE:" working-date override; invalid when not given
    int firm = -1;              // "FIR:" firm to open without the list; -1 when not given
    bool developerMode = false; // "LA" or "LAH"
    bool toolBarHidden = false; // "LAH"
    bool testMode = false;      // "TEST"
    bool ad = false;            // "AD"
    bool eKasaLog = false;      // "/EKASALOG"

    bool help = false;          // "--help", "-h", "/?": the options are printed, nothing starts
    // What was wrong with the options, one sentence each; the option is left out.
    QStringList problems;

    bool czech() const { return country == common::CountryVariant::Czech; }
    // Country code of the program: 1 Czech, 2 Slovak.
    int countryCode() const { return czech() ? 1 : 2; }

    // The arguments without the program name.
    static StartupOptions parse(const QStringList& arguments);
    // Whether the arguments ask for the list of options (read before anything starts).
    static bool asksForHelp(const QStringList& arguments);
    // The list of options for "--help".
    static QString helpText();
    // Each problem as a line on the error output, and all of them in one warning.
    static void reportProblems(const QStringList& problems, ui::IUserDialogs& dialogs);
};

}  // namespace shell
