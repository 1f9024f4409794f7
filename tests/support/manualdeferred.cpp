#include "manualdeferred.h"

#include <gtest/gtest.h>

namespace testsupport {

void ManualDeferred::post(std::function<void()> call)
{
    if (call)
        queue_.push_back(std::move(call));
}

bool ManualDeferred::runNext()
{
    if (queue_.empty())
        return false;
    // Taken off first: the call may post more.
    std::function<void()> call = std::move(queue_.front());
    queue_.pop_front();
    call();
    return true;
}

int ManualDeferred::drain(int limit)
{
    int ran = 0;
    while (!queue_.empty()) {
        if (ran >= limit) {
            ADD_FAILURE() << "Posted calls keep coming after " << limit << " runs";
            break;
        }
        runNext();
        ++ran;
    }
    return ran;
}

}  // namespace testsupport
