#include "scriptedlauncher.h"

#include <gtest/gtest.h>

namespace testsupport {

ScriptedLauncher::~ScriptedLauncher()
{
    for (const Expected& e : expected_)
        ADD_FAILURE() << "Announced form "
                      << (e.className.isEmpty() ? std::string("(by type)") : e.className.toStdString())
                      << " was never shown";
}

ScriptedLauncher& ScriptedLauncher::expect(const QString& className, Play play)
{
    expected_.push_back({className, [className](ui::FormLogic& f) { return f.className() == className; },
                         std::move(play)});
    return *this;
}

ScriptedLauncher& ScriptedLauncher::expect(const QString& className, ui::ModalResult result)
{
    return expect(className, [result](ui::FormLogic&) { return result; });
}

ui::ModalResult ScriptedLauncher::ShowModal(ui::FormLogic& form)
{
    shown_ << form.className();
    if (expected_.empty() || !expected_.front().matches(form)) {
        std::string next;
        if (!expected_.empty())
            next = ", the next announced is " + (expected_.front().className.isEmpty()
                                                     ? std::string("one of another type")
                                                     : expected_.front().className.toStdString());
        ADD_FAILURE() << "Unexpected modal form " << form.className().toStdString() << next;
        return ui::ModalResult::Cancel;
    }
    const Play play = std::move(expected_.front().play);
    expected_.pop_front();
    return play ? play(form) : ui::ModalResult::Cancel;
}

}  // namespace testsupport
