#include "testapplication.h"

#include "ui/uiapplication.h"

#include <QApplication>

namespace uitest {

QApplication* application()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return existing;
    static int argc = 1;
    static char name[] = "platform_ui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the platform plugin must outlive every widget a test leaves behind.
    auto* app = new ui::UiApplication(argc, argv);
    // Tests record the errors they expect; an unexpected one goes to the log rather than
    // into a modal box nobody closes.
    app->exceptionReporter().setUserDialogs(nullptr);
    return app;
}

}  // namespace uitest
