#pragma once
// Outside programs for tests: nothing is started; each start is recorded, and a program may
// be told to fail with an exit code (NotStarted: as if it were not installed). Replaces the
// process-wide starter for its lifetime.

#include "platform/sys/outsideprogram.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

class FakeOutsidePrograms {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    FakeOutsidePrograms();
    ~FakeOutsidePrograms();
    FakeOutsidePrograms(const FakeOutsidePrograms&) = delete;
    FakeOutsidePrograms& operator=(const FakeOutsidePrograms&) = delete;

    // Starts of this program (file name or full path) fail with the code.
    void fail(const QString& program, int exitCode);

    const std::vector<Start>& started() const { return started_; }

private:
    sys::OutsideProgram::Starter previous_;
    QHash<QString, int> failures_;
    std::vector<Start> started_;
};

}  // namespace testsupport
