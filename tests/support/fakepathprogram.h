#pragma once
// An outside program for tests that really runs: a shell script under the program's name in
// a folder put first on PATH for the object's lifetime. The script gets the environment
// variable FAKE_PROGRAM_LOG (a file it may write what it was called with).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class FakePathProgram {
public:
    // script: the body of a /bin/sh script.
    FakePathProgram(const QString& name, const QByteArray& script);
    ~FakePathProgram();
    FakePathProgram(const FakePathProgram&) = delete;
    FakePathProgram& operator=(const FakePathProgram&) = delete;

    QString logFile() const;
    // The log's lines (the script writes one argument per line with `printf '%s\n' "$@"`).
    QStringList logLines() const;
    void clearLog() const;

    // A PATH on which the program is missing: only a folder with nothing in it.
    static QByteArray emptyPath();

private:
    QTemporaryDir dir_;
    QByteArray previousPath_;
    QByteArray previousLog_;
};

}  // namespace testsupport
