#include "fakeoutsideprograms.h"

#include <QFileInfo>

namespace testsupport {

FakeOutsidePrograms::FakeOutsidePrograms() : previous_(sys::OutsideProgram::starter())
{
    sys::OutsideProgram::starter() = [this](const QString& program, const QStringList& arguments, QObject*,
                                            const sys::OutsideProgram::Failure& onFailure) {
        started_.push_back({program, arguments});
        auto it = failures_.constFind(program);
        if (it == failures_.cend())
            it = failures_.constFind(QFileInfo(program).fileName());
        if (it != failures_.cend() && onFailure)
            onFailure(*it);
    };
}

FakeOutsidePrograms::~FakeOutsidePrograms()
{
    sys::OutsideProgram::starter() = previous_;
}

void FakeOutsidePrograms::fail(const QString& program, int exitCode)
{
    failures_.insert(program, exitCode);
}

}  // namespace testsupport
