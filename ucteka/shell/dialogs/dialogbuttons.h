#pragma once
// The closing buttons several shell dialogs share, so their names, defaults and wiring stay alike.

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace shell {

class DialogButtons {
public:
    // "&OK" (btnOK, the default, accepts) and "&Storno" (btnCancel, rejects), created at the
    // call so the tab order follows the caller's; returned in a row pushed to the right.
    static QHBoxLayout* okCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);
};

}  // namespace shell
