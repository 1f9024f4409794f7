#pragma once
// The form launcher for tests: each modal form the code under test opens must have been
// announced, in order, with what the "user" does in it (a handler that sets the form's
// fields and returns the modal result). Anything else fails the running test.

#include "platform/ui/iformlauncher.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace testsupport {

class ScriptedLauncher : public ui::IFormLauncher {
public:
    using Play = std::function<ui::ModalResult(ui::FormLogic&)>;

    ScriptedLauncher() = default;
    ~ScriptedLauncher() override;

    // A form of that class name; the handler plays the user's part.
    ScriptedLauncher& expect(const QString& className, Play play);
    // A form of that class name closed at once with the result.
    ScriptedLauncher& expect(const QString& className, ui::ModalResult result);
    // A form of that logic type, handed to the handler as that type.
    template <class Form, class Handler>
    ScriptedLauncher& expect(Handler handler)
    {
        expected_.push_back({QString(), [](ui::FormLogic& f) { return dynamic_cast<Form*>(&f) != nullptr; },
                             [handler](ui::FormLogic& f) { return handler(static_cast<Form&>(f)); }});
        return *this;
    }

    ui::ModalResult ShowModal(ui::FormLogic& form) override;

    // Class names of the forms shown, in order.
    const QStringList& shown() const { return shown_; }
    int pending() const { return static_cast<int>(expected_.size()); }

private:
    struct Expected {
        QString className;                              // empty when matched by type
        std::function<bool(ui::FormLogic&)> matches;
        Play play;
    };
    std::deque<Expected> expected_;
    QStringList shown_;
};

}  // namespace testsupport
