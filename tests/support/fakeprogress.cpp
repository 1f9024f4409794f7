#include "fakeprogress.h"

namespace testsupport {

void FakeProgress::begin(int total, const QString& text, const ui::ProgressOptions& options)
{
    running_ = true;
    ++begins_;
    total_ = total;
    text_ = text;
    options_ = options;
    position_ = 0;
    document_.clear();
    amount_.clear();
}

void FakeProgress::setPosition(int done)
{
    position_ = done;
}

bool FakeProgress::interrupted() const
{
    return interrupted_ || (interruptAt_ >= 0 && position_ >= interruptAt_);
}

void FakeProgress::end()
{
    if (running_)
        ++ends_;
    running_ = false;
}

}  // namespace testsupport
