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
    return new ui::UiApplication(argc, argv);
}

}  // namespace uitest
