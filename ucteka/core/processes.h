#pragma once
// Starting another program and waiting for it while this program's own events keep being
// processed (windows repaint, timers run). The program and its arguments are passed apart
// and never through a shell, so no argument can change what is run.

#include <QString>
#include <QStringList>

namespace core {

// Returns when the program has ended; a program that cannot be started raises EOSError.
void RunAndWait(const QString& program, const QStringList& arguments);
// The same in the working folder (the caller's when empty); returns the exit code.
int RunProcessAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder);

}  // namespace core
