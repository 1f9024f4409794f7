#include "tests/support/fakepathprogram.h"

#include <QFile>

namespace testsupport {

FakePathProgram::FakePathProgram(const QString& name, const QByteArray& script)
    : previousPath_(qgetenv("PATH")), previousLog_(qgetenv("FAKE_PROGRAM_LOG"))
{
    QFile f(dir_.filePath(name));
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/sh\n" + script + "\n");
        f.close();
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + previousPath_);
    qputenv("FAKE_PROGRAM_LOG", QFile::encodeName(logFile()));
}

FakePathProgram::~FakePathProgram()
{
    qputenv("PATH", previousPath_);
    if (previousLog_.isNull())
        qunsetenv("FAKE_PROGRAM_LOG");
    else
        qputenv("FAKE_PROGRAM_LOG", previousLog_);
}

QString FakePathProgram::logFile() const
{
    return dir_.filePath(QStringLiteral("program.log"));
}

QStringList FakePathProgram::logLines() const
{
    QFile f(logFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void FakePathProgram::clearLog() const
{
    QFile::remove(logFile());
}

QByteArray FakePathProgram::emptyPath()
{
    static QTemporaryDir empty;
    return QFile::encodeName(empty.path());
}

}  // namespace testsupport
