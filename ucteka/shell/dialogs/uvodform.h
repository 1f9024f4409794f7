#pragma once
// The start-up splash window: the About panel without border and without its button.

#include "ucteka/shell/dialogs/oapform.h"

namespace shell {

class TUvodForm : public TOApForm {
    Q_OBJECT
public:
    explicit TUvodForm(QWidget* parent = nullptr);
    explicit TUvodForm(const Facts& facts, QWidget* parent = nullptr);
};

}  // namespace shell
