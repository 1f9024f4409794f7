#pragma once
// "Predkontácie" of the double-entry journal.

#include "ucteka/shell/dialogs/predkontlistform.h"

namespace shell {

class TPredkontForm : public PredkontListForm {
    Q_OBJECT
public:
    explicit TPredkontForm(QWidget* parent = nullptr);
};

}  // namespace shell
