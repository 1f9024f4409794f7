#include "ucteka/core/processes.h"

#include "ucteka/core/eoserror.h"

#include <QCoreApplication>
#include <QProcess>

namespace core {

namespace {

constexpr int kWaitStepMs = 100;

int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw EOSError(QStringLiteral("Program %1 sa nepodarilo spustiť: %2").arg(program, process.errorString()));
    // Our own events are served at least once, also for a program that ends at once.
    for (;;) {
        const bool ended = process.waitForFinished(kWaitStepMs) || process.state() == QProcess::NotRunning;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (ended)
            break;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

void RunAndWait(const QString& program, const QStringList& arguments)
{
    runAndWait(program, arguments, {});
}

int RunProcessAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return runAndWait(program, arguments, workingFolder);
}

}  // namespace core
