#pragma once
// The information window of long operations: a text, a bar of items done out of a total,
// optional document and amount lines and an optional interrupt button. The operation
// reports its position and polls interrupted(); the window lets pending events run every
// processEventsEvery items so the button works and windows repaint, while the rest of the
// program takes no input. Header-only and QtCore-only.

#include <QString>

namespace ui {

struct ProgressOptions {
    bool interruptible = false;    // shows the "Prerušiť" button
    bool showCount = false;        // "done / total" line
    bool showBar = true;
    int repaintEvery = 0;          // repaint the main window every this many items; 0 never
    int processEventsEvery = 0;    // let pending events run every this many items; 0 never
};

class IProgress {
public:
    virtual ~IProgress() = default;

    // Shows the window for an operation of `total` items (0 or less: no bar movement).
    virtual void begin(int total, const QString& text, const ProgressOptions& options = {}) = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setTotal(int total) = 0;
    // The "Doklad :" and "Čiastka :" lines appear with their first value.
    virtual void setDocument(const QString& document) = 0;
    virtual void setAmount(const QString& amount) = 0;
    // Items done so far; repaints and, at the interval, lets events run.
    virtual void setPosition(int done) = 0;
    virtual int position() const = 0;
    void step() { setPosition(position() + 1); }
    // The user asked to stop; the operation decides where it is safe to.
    virtual bool interrupted() const = 0;
    // Closes the window; a no-op when none is shown.
    virtual void end() = 0;
};

// Ends the progress window however the operation leaves (an abort or an error included),
// so that the window never stays up blocking the program.
class ProgressRun {
public:
    ProgressRun(IProgress& progress, int total, const QString& text, const ProgressOptions& options = {})
        : progress_(progress)
    {
        progress_.begin(total, text, options);
    }
    ~ProgressRun() { progress_.end(); }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    IProgress* operator->() const { return &progress_; }

private:
    IProgress& progress_;
};

}  // namespace ui
