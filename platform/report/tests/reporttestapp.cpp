#include "reporttestapp.h"

#include <QGuiApplication>

namespace reporttest {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "platform_report_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);   // kept for the whole run: fonts outlive the tests
}

}  // namespace reporttest
