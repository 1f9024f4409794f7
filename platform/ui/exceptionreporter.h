#pragma once
// What happens to an error that reaches the event loop: the silent abort passes without a
// word, every other error is shown once through the dialogs service. The shell plugs in its
// rewriting of the engine's texts and may subclass to change how the error is shown.

#include <QString>

#include <exception>
#include <functional>

namespace ui {

class IUserDialogs;

class ExceptionReporter {
public:
    // Gets the message and the error (null for an unknown one); returns the text to show.
    using TextRewriter = std::function<QString(const QString& message, const std::exception* error)>;

    explicit ExceptionReporter(IUserDialogs* dialogs = nullptr);
    virtual ~ExceptionReporter() = default;

    void setUserDialogs(IUserDialogs* dialogs) { dialogs_ = dialogs; }
    IUserDialogs* userDialogs() const { return dialogs_; }
    void setTextRewriter(TextRewriter rewriter) { rewriter_ = std::move(rewriter); }

    // Call from inside a catch block. Never throws.
    void reportCurrentException() noexcept;
    // Runs the call under the same rules; false when it ended with an error or an abort.
    bool guard(const std::function<void()>& call) noexcept;

    // The text an error carries for a user (what(), read as UTF-8); an engine error without
    // its file and the internal name of a field.
    static QString messageOf(const std::exception& error);

protected:
    // Shows the final text; the default is the error message dialog.
    virtual void showError(const QString& text);

private:
    void report(const QString& message, const std::exception* error);

    IUserDialogs* dialogs_;
    TextRewriter rewriter_;
    bool showing_ = false;
};

}  // namespace ui
