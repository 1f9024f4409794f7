#pragma once
// Work posted to run later from the event loop, after the current handler has returned
// (what the program does with posted window messages). A posted call never runs inside
// post() itself, so a handler may post work that closes or releases its own window.
// Header-only and QtCore-only.

#include <functional>

namespace ui {

class IDeferred {
public:
    virtual ~IDeferred() = default;
    // Calls run in the order they were posted.
    virtual void post(std::function<void()> call) = 0;
};

}  // namespace ui
