#pragma once
// One agenda at a time in the main window's work panel: the guard of every opener, the
// hand-over between an agenda's list and its editor, and how windows are let go. The
// windows themselves are reached through Windows, so the rules run without widgets in tests.

#include "ucteka/core/typagendy.h"

#include <functional>

namespace shell {

class AgendaSwitcher {
public:
    // What the switcher does to the agenda windows (one window per agenda).
    struct Windows {
        std::function<bool(TTypAgendy)> exists;
        std::function<bool(TTypAgendy)> visible;
        // Creates the agenda's window (an existing one released first), parented to the work
        // panel, its NadradenyForm set; false when it cannot be created.
        std::function<bool(TTypAgendy agenda, TTypAgendy parent)> create;
        std::function<void(TTypAgendy)> show;
        // Runs the window's close (its handler lowers the count and posts 0x40D).
        std::function<void(TTypAgendy)> close;
        // Lets the window go after its events and clears its reference.
        std::function<void(TTypAgendy)> release;
        std::function<void(TTypAgendy)> detach;   // hidden and out of the work panel
        std::function<void(TTypAgendy)> attach;   // back in the work panel and visible
        std::function<void(TTypAgendy list, TTypAgendy editor)> setBolChildForm;
        std::function<void()> formResize1;
        // Clears the rights exceptions of a list agenda (rights mode only).
        std::function<void(TTypAgendy)> clearExceptions;
        std::function<bool()> rightsMode;
    };

    explicit AgendaSwitcher(Windows windows) : w_(std::move(windows)) {}

    int StavOkien = 0;
    TTypAgendy AktivnyForm = agNO;

    // The guard of every opener: false when the command must be refused.
    bool PovolZmenuAgendy(TTypAgendy agenda);
    // Steps 2 to 4 of an opener (the rights check is the caller's).
    bool openList(TTypAgendy agenda);
    // An editor over a window of the work panel (its creator posts 0x40E with the parent).
    bool openEditor(TTypAgendy editor, TTypAgendy parent);

    // The window messages.
    void ZrusExistChildForm(TTypAgendy agenda);                              // 0x40D
    void SchovajNadradenyForm(TTypAgendy parent);                            // 0x40E
    void ZobrazNadradenyForm(TTypAgendy parent, TTypAgendy editor);          // 0x40F

    // Called by the windows' close handlers.
    void windowClosed();

private:
    Windows w_;
};

}  // namespace shell
