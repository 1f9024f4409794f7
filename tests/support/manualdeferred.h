#pragma once
// Posted work for tests: calls pile up until the test runs them, so the order of posted
// steps, and that nothing runs inside the handler that posted it, can be checked.

#include "platform/ui/ideferred.h"

#include <deque>
#include <functional>

namespace testsupport {

class ManualDeferred : public ui::IDeferred {
public:
    void post(std::function<void()> call) override;

    int pending() const { return static_cast<int>(queue_.size()); }
    // Runs the oldest call; false when none is waiting.
    bool runNext();
    // Runs calls, those posted meanwhile included, until none is left; returns how many ran.
    // A chain longer than `limit` fails the test (a call that keeps posting itself).
    int drain(int limit = 10000);

private:
    std::deque<std::function<void()>> queue_;
};

}  // namespace testsupport
