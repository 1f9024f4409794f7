#pragma once
// Running modal forms. A form's behaviour lives in a widget-free logic class named as the
// program names the form (TInDatumForm ...), derived from FormLogic; its fields are what the
// caller sets before and reads after the run. The launcher turns the logic into a window
// (the Qt launcher keeps a factory per class name that builds the view over the logic),
// runs it modally and returns the modal result. Tests use a scripted launcher that plays the
// user's part on the logic object directly. Header-only and QtCore-only.

#include "modalresult.h"

#include <QString>

#include <utility>

namespace ui {

class FormLogic {
public:
    // The program's class name of the form; the launcher finds the view by it.
    explicit FormLogic(QString className) : className_(std::move(className)) {}
    virtual ~FormLogic() = default;
    FormLogic(const FormLogic&) = delete;
    FormLogic& operator=(const FormLogic&) = delete;

    const QString& className() const { return className_; }

private:
    QString className_;
};

class IFormLauncher {
public:
    virtual ~IFormLauncher() = default;
    // Shows the form modally and returns how it was closed; a window closed from its frame
    // answers Cancel.
    virtual ModalResult ShowModal(FormLogic& form) = 0;
};

}  // namespace ui
