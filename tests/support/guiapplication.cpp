#include "tests/support/guiapplication.h"

#include <QGuiApplication>

namespace testsupport {

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);   // kept for the whole run: fonts outlive the tests
}

}  // namespace testsupport
