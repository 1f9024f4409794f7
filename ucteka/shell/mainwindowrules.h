#pragma once
// The main window's visible state as rules without widgets: which menu items and agenda-bar
// entries exist for the program type and the country, the window placement saved per firm
// and user, the minimum width, the status-bar texts.

#include <QRect>
#include <QSet>
#include <QString>

namespace shell {

struct MenuVisibility {
    // Component names of the items and bar entries ("PenDeMI", "bar0/2" ...) that are visible.
    QSet<QString> visible;
    bool isVisible(const QString& name) const { return visible.contains(name); }
};

class MainWindowRules {
public:
    // AktualizujMainMenuAPanelAgiend: items whose visibility depends on the program type,
    // the country and developer mode. Items not named here are always visible.
    static MenuVisibility menuVisibility(bool czech, bool developerMode, bool singleEntry);
    // The names menuVisibility decides on (everything else keeps its designed visibility).
    static const QStringList& ruledItems();

    // A stored placement (floats of the firm list or the user's record).
    struct Stored {
        double left = 0, top = 0, width = 0, height = 0;
    };
    struct Placement {
        QRect rect;
        bool maximised = false;
        bool apply = false;   // false: the window keeps its bounds
    };
    // NastavBounds steps 1 and 2: the user's record (another user than 1 with a record) or
    // the firm list's.
    static Placement fromUserRecord(const Stored& s);
    static Placement fromFirmList(const Stored& s, const QSize& screen);
    // Step 3, pulling a normal window back onto a screen with its title bar visible, is
    // ui::placeOnScreen (with the decoration round the stored rectangle).

    // The minimum width of the window by the agenda bar.
    static int minimumWidth(bool barShown, int barWidth, int splitterWidth, int panel5Width);

    // Status panel 4: "Užívateľ č. %d: " and "Správca" or the user's name; empty for no user.
    static QString userPanelText(int userId, const QString& meno, const QString& priezv);
    static QString versionPanelText(const QString& version, bool developerSwitch, bool czech);
};

}  // namespace shell
