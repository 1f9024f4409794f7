#pragma once
// Where controls send the errors of their own event handlers (a refused field value on
// exit, a navigator action that failed). Exceptions must not cross Qt's event dispatch, so
// controls catch them and hand them here; the application installs its message display.

#include <QString>
#include <exception>
#include <functional>

namespace ui {

class ControlErrors {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Another display of errors (tests record them); without one the application's
    // exception reporter shows them, or a plain error box when there is no such application.
    static void setHandler(Handler handler);
    static void report(std::exception_ptr error);
    // The text to show: the engine's or the exception's message; empty for a silent abort.
    static QString messageOf(std::exception_ptr error);
};

}  // namespace ui
