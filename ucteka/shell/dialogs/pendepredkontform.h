#pragma once
// "Predkontácie" of the cash journal: only templates valid in this version, except in the
// developer's test view.

#include "ucteka/shell/dialogs/predkontlistform.h"

namespace shell {

class TPenDePredKontForm : public PredkontListForm {
    Q_OBJECT
public:
    // testView: the developer panel's debugging switch with the test mode.
    explicit TPenDePredKontForm(QWidget* parent = nullptr, bool testView = false);
};

}  // namespace shell
