// Outside programs: a failure is reported when the program cannot start or fails at once,
// not when it succeeds or fails only after the grace time, and not once its context is gone.

#include "sys/outsideprogram.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using sys::OutsideProgram;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "platform_sys_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// Runs the event loop for a while, where the ends of programs are reported.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Case {
    const char* what;
    QString program;
    QStringList arguments;
    int graceMs;
    std::optional<int> failure;
};

}  // namespace

TEST(OutsideProgram, ReportsWhatCouldNotDoItsJob)
{
    app();
    const Case cases[] = {
        {"not installed", QStringLiteral("/nonexistent/program"), {}, 10000, OutsideProgram::NotStarted},
        {"no handler", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, 10000, 3},
        {"succeeded", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}, 10000, {}},
        {"failed after the grace time", QStringLiteral("/bin/sh"),
         {QStringLiteral("-c"), QStringLiteral("sleep 0.3; exit 4")}, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QObject context;
        std::optional<int> failure;
        OutsideProgram::startWatched(c.program, c.arguments, &context, [&](int code) { failure = code; },
                                     c.graceMs);
        EXPECT_FALSE(failure);   // never from inside the call
        spin(500);
        EXPECT_EQ(failure, c.failure);
    }
}

TEST(OutsideProgram, NothingIsReportedToAContextThatIsGone)
{
    app();
    bool reported = false;
    {
        QObject context;
        OutsideProgram::startWatched(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")},
                                     &context, [&](int) { reported = true; });
    }
    spin(300);
    EXPECT_FALSE(reported);
}
