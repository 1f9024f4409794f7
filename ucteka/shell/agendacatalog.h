#pragma once
// The agendas the main window opens: for each its opener's name, the rights code checked in
// the rights mode, the agenda whose read right the older scheme checks, and its list
// window's class. Also the agendas' editors and how each window is let go.

#include "ucteka/core/typagendy.h"

#include <QString>

#include <vector>

namespace shell {

struct AgendaEntry {
    TTypAgendy agenda;
    const char* handler;       // the opener's handler name, e.g. "FakVyMIClick"
    const char* rightsCode;    // rights mode; empty: no check
    TTypAgendy readRight;      // older scheme; agNO: no check
    const char* listClass;     // the list window's class
    bool silentRefusal;        // the older check ends silently (bank statements, payment orders)
};

class AgendaCatalog {
public:
    static const std::vector<AgendaEntry>& openers();
    static const AgendaEntry* find(TTypAgendy agenda);

    // How ZrusExistChildForm lets a window go.
    enum class Release {
        None,                 // not an agenda window
        CloseOrRelease,       // closed when visible (its close posts again), released otherwise
        ReleaseNow,           // an editor released at once
        ReleaseNowKeepList    // (unused)
    };
    static Release releaseKind(TTypAgendy agenda);
    // The list agenda whose rights exceptions are cleared when this editor is let go (agNO: none).
    static TTypAgendy exceptionListOf(TTypAgendy editor);
    // Windows whose BolChildForm the main window leaves as it was when an editor hands back.
    static bool keepsBolChildForm(TTypAgendy list);

    // The agenda stored in AGENDALAST that is reopened after the next opening (agNO: none).
    static TTypAgendy lastAgendaToReopen(int stored);
};

}  // namespace shell
