#pragma once
// Starts an outside program (the desktop's opener, a calculator) without waiting for it and
// tells the caller when it could not do its job: it did not start at all, or it ended with a
// failure soon after starting, which is how xdg-open says that no program handles a file or
// an address. A failure after that grace time (a browser the user closed) is the program's
// own business. The program is never ended by this side, not even when this program ends.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace sys {

class OutsideProgram {
public:
    // The exit code of the failed program; NotStarted when it could not be started (or it
    // crashed).
    using Failure = std::function<void(int exitCode)>;
    static constexpr int NotStarted = -1;
    // xdg-open's answer when no program handles the file or address.
    static constexpr int NoHandler = 3;
    static constexpr int DefaultGraceMs = 10000;

    // How programs are started; tests put their own in place. The failure is reported from
    // the event loop, never from inside the call, and only while context lives.
    using Starter = std::function<void(const QString& program, const QStringList& arguments, QObject* context,
                                       const Failure& onFailure)>;
    static Starter& starter();

    static void start(const QString& program, const QStringList& arguments, QObject* context,
                      const Failure& onFailure);
    // The desktop's opener (xdg-open) with the path or address as its one argument.
    static void open(const QString& pathOrUrl, QObject* context, const Failure& onFailure);

    // The real start, as starter() does it by default.
    static void startWatched(const QString& program, const QStringList& arguments, QObject* context,
                             const Failure& onFailure, int graceMs = DefaultGraceMs);
};

}  // namespace sys
