#pragma once
// The description of one right code: the tree node's text, whether the view-only level is
// offered, and the role templates that contain it.

#include "ucteka/core/typpravo.h"

#include <QString>
#include <array>

class TPopisPrava {
public:
    QString Popis;
    QString Typ;
    bool Prezeranie = false;
    std::array<TTypPravo, 4> TypPrv{pTypNo, pTypNo, pTypNo, pTypNo};

    bool hasRole(TTypPravo role) const
    {
        for (TTypPravo r : TypPrv)
            if (r == role)
                return true;
        return false;
    }
};
