#include "outsideprogram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace sys {

OutsideProgram::Starter& OutsideProgram::starter()
{
    static Starter s = [](const QString& program, const QStringList& arguments, QObject* context,
                          const Failure& onFailure) { startWatched(program, arguments, context, onFailure); };
    return s;
}

void OutsideProgram::start(const QString& program, const QStringList& arguments, QObject* context,
                           const Failure& onFailure)
{
    if (starter())
        starter()(program, arguments, context, onFailure);
}

void OutsideProgram::open(const QString& pathOrUrl, QObject* context, const Failure& onFailure)
{
    start(QStringLiteral("xdg-open"), {pathOrUrl}, context, onFailure);
}

void OutsideProgram::startWatched(const QString& program, const QStringList& arguments, QObject* context,
                                  const Failure& onFailure, int graceMs)
{
    // Without a parent: the process object is deleted when the program has ended, and one
    // still running when this program ends is left running (a QProcess destroyed while its
    // program runs would kill it, a file manager or browser the user is working in).
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());

    const bool tied = context != nullptr;
    const QPointer<QObject> guard(context);
    // Posted, so that the caller never hears of a failure from inside its own call.
    const auto report = [tied, guard, onFailure](int code) {
        QObject* receiver = tied ? guard.data() : QCoreApplication::instance();
        if (!onFailure || !receiver)
            return;
        QTimer::singleShot(0, receiver, [tied, guard, onFailure, code] {
            if (!tied || guard)
                onFailure(code);
        });
    };
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        report(NotStarted);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, report, started, graceMs](int code, QProcess::ExitStatus status) {
                         if (started->elapsed() <= graceMs) {
                             if (status == QProcess::CrashExit)
                                 report(NotStarted);
                             else if (code != 0)
                                 report(code);
                         }
                         process->deleteLater();
                     });
    process->start();
}

}  // namespace sys
