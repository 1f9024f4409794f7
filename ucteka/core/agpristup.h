#pragma once
// The access entry of one agenda: whether its list window is open and which right codes
// pass as exceptions while another agenda's operation writes into it.

#include "ucteka/core/typagendy.h"

#include <QString>

class TAgPristup {
public:
    TTypAgendy TypAgendy = agNO;
    bool Aktivny = false;
    QString Pravo;
    QString Vynimka;   // codes joined by ","
};
