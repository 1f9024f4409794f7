#pragma once
// How windows are created, set up and released, and how a whole window is switched between
// viewing and editing.

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace ui {

// The designer's Tag of a control is its dynamic property "tag".
inline constexpr const char* TagProperty = "tag";
// Masked edits with these tags keep the IBAN mask or the mask they were designed with.
inline constexpr int TagIbanEdit = 22;
inline constexpr int TagKeepMask = 20;

// Gives the window's masked edits their masks: the IBAN mask by tag 22, the designed one by
// tag 20, the date mask to all others. (The old character-set step has nothing to do here:
// fonts render every script.)
void SetupFormControls(QWidget* form);

// Makes the controls of a window, a page or a panel (containers taken recursively) editable
// or read-only, each by its kind: edits read-only with the button-face look and no tab stop,
// data-aware check and combo boxes and plain buttons and lists disabled, grids without
// editing, navigators without their editing buttons.
void SetControlsEditable(QWidget* target, bool editable);

// Lets the captions of the buttons placed directly on the panel wrap onto more lines within
// each button's width, and follow it when the button is resized (a long caption on a narrow
// button of a tool panel). Buttons inside the panel's inner panels are left alone.
void MultilineButtons(QWidget* panel);

// Creates the window into its variable when the variable is empty, and sets it up.
template <class Form>
void MakeDialogForm(QPointer<Form>& variable, QWidget* parent = nullptr)
{
    if (variable)
        return;
    variable = new Form(parent);
    SetupFormControls(variable);
}

// Lets the window go once its pending events are handled, and empties its variable;
// an empty variable only beeps.
template <class Form>
void FormRelease(QPointer<Form>& variable)
{
    if (!variable) {
        QApplication::beep();
        return;
    }
    variable->deleteLater();
    variable = nullptr;
}

}  // namespace ui
