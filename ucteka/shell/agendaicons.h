#pragma once
// The icon of each agenda on the agenda bar: the desktop's icon theme where it has an icon of
// the agenda's name, else the program's own (icons/, drawn for it).

#include "ucteka/core/typagendy.h"

#include <QIcon>
#include <QString>

namespace shell {

class AgendaIcons {
public:
    // The theme's icon name for the agenda (a freedesktop name where one fits, else the
    // program's own name), empty for an agenda without an icon.
    static QString themeName(TTypAgendy agenda);
    // The program's own icon, empty for an agenda without one.
    static QIcon fallback(TTypAgendy agenda);
    static QIcon icon(TTypAgendy agenda);
};

}  // namespace shell
