#include "scripteddialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

QString normalised(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

const char* kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message: return "message";
    case ScriptedDialogs::Kind::MaskedText: return "text input";
    case ScriptedDialogs::Kind::Currency: return "amount input";
    case ScriptedDialogs::Kind::Password: return "password input";
    case ScriptedDialogs::Kind::Choice: return "pop-up list";
    case ScriptedDialogs::Kind::SaveFile: return "save-file dialog";
    case ScriptedDialogs::Kind::OpenFile: return "open-file dialog";
    case ScriptedDialogs::Kind::Folder: return "folder dialog";
    }
    return "dialog";
}

std::string quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

}  // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    for (const Expected& e : expected_)
        ADD_FAILURE() << "Announced " << kindName(e.kind) << " " << quoted(e.text) << " was never shown";
}

ScriptedDialogs& ScriptedDialogs::expectMessage(ui::MsgDlgType type, const QString& text, ui::ModalResult answer)
{
    expected_.push_back({Kind::Message, type, normalised(text), false, answer, true, {}, 0, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectExactMessage(ui::MsgDlgType type, const QString& text,
                                                     ui::ModalResult answer)
{
    expected_.push_back({Kind::Message, type, normalised(text), true, answer, true, {}, 0, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectText(const QString& prompt, std::optional<QString> answer)
{
    expected_.push_back({Kind::MaskedText, {}, prompt, false, ui::ModalResult::None, answer.has_value(),
                         answer.value_or(QString()), 0, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectCurrency(const QString& prompt, std::optional<double> answer)
{
    expected_.push_back({Kind::Currency, {}, prompt, false, ui::ModalResult::None, answer.has_value(), {},
                         answer.value_or(0.0), -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPassword(const QString& prompt, std::optional<QString> answer)
{
    expected_.push_back({Kind::Password, {}, prompt, false, ui::ModalResult::None, answer.has_value(),
                         answer.value_or(QString()), 0, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectChoice(int answer)
{
    expected_.push_back({Kind::Choice, {}, {}, false, ui::ModalResult::None, answer >= 0, {}, 0, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(const QString& answer)
{
    expected_.push_back({Kind::SaveFile, {}, {}, false, ui::ModalResult::None, !answer.isEmpty(), answer, 0, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& answer)
{
    expected_.push_back({Kind::OpenFile, {}, {}, false, ui::ModalResult::None, !answer.isEmpty(), answer, 0, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFolder(std::optional<QString> answer)
{
    expected_.push_back({Kind::Folder, {}, {}, false, ui::ModalResult::None, answer.has_value(),
                         answer.value_or(QString()), 0, -1});
    return *this;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message)
            texts << s.text;
    return texts;
}

std::optional<ScriptedDialogs::Expected> ScriptedDialogs::take(Kind kind, const QString& text,
                                                               std::optional<ui::MsgDlgType> type)
{
    if (expected_.empty()) {
        ADD_FAILURE() << "Unexpected " << kindName(kind) << ": " << quoted(text);
        return std::nullopt;
    }
    const Expected& next = expected_.front();
    const bool textMatches = next.text.isEmpty() || (next.exact ? text == next.text : text.contains(next.text));
    const bool typeMatches = !next.type || !type || *next.type == *type;
    if (next.kind != kind || !textMatches || !typeMatches) {
        ADD_FAILURE() << "Unexpected " << kindName(kind) << ": " << quoted(text) << "\n  the next announced is a "
                      << kindName(next.kind) << ": " << quoted(next.text)
                      << (typeMatches ? "" : " (of another message type)");
        return std::nullopt;
    }
    Expected taken = next;
    expected_.pop_front();
    return taken;
}

ui::ModalResult ScriptedDialogs::MessageDlgCaptions(const QString& rawText, ui::MsgDlgType type,
                                                    const ui::MsgDlgButtons& buttons, const QStringList& captions,
                                                    bool, bool, ui::MsgDlgBtn defaultButton, bool)
{
    const QString text = normalised(rawText);
    shown_.push_back({Kind::Message, type, text, buttons, captions});
    const auto expected = take(Kind::Message, text, type);
    if (!expected) {
        // What Escape would give, else Enter: the least harmful answer.
        const ui::MsgDlgBtn cancel = ui::msgDlgCancelButton(buttons);
        return ui::msgDlgModalResult(buttons.contains(cancel) ? cancel
                                                              : ui::msgDlgDefaultButton(buttons, defaultButton));
    }
    bool offered = false;
    for (ui::MsgDlgBtn button : buttons)
        offered = offered || ui::msgDlgModalResult(button) == expected->result;
    if (!offered)
        ADD_FAILURE() << "The answer " << static_cast<int>(expected->result) << " is not a button of the message "
                      << quoted(text);
    return expected->result;
}

bool ScriptedDialogs::InputMaskedText(const QString& caption, const QString& prompt, QString& text, const QString&,
                                      int)
{
    shown_.push_back({Kind::MaskedText, ui::MsgDlgType::Custom, prompt, {}, {caption}});
    const auto expected = take(Kind::MaskedText, prompt);
    if (!expected || !expected->accept)
        return false;
    text = expected->textAnswer;
    return true;
}

bool ScriptedDialogs::InputCurrencyValue(const QString& caption, const QString& prompt, ui::CurrencyValue& value, int,
                                         int)
{
    shown_.push_back({Kind::Currency, ui::MsgDlgType::Custom, prompt, {}, {caption}});
    const auto expected = take(Kind::Currency, prompt);
    if (!expected || !expected->accept)
        return false;
    value = expected->valueAnswer;
    return true;
}

bool ScriptedDialogs::inputPassword(const QString& caption, const QString& prompt, QString& password, int)
{
    shown_.push_back({Kind::Password, ui::MsgDlgType::Custom, prompt, {}, {caption}});
    const auto expected = take(Kind::Password, prompt);
    if (!expected || !expected->accept)
        return false;
    password = expected->textAnswer;
    return true;
}

int ScriptedDialogs::ChooseFromList(const QStringList& texts, QPoint, int)
{
    if (texts.isEmpty())
        return -1;  // no list is shown at all
    const QString joined = texts.join(QLatin1String(" | "));
    shown_.push_back({Kind::Choice, ui::MsgDlgType::Custom, joined, {}, {}});
    const auto expected = take(Kind::Choice, joined);
    if (!expected)
        return -1;
    if (expected->index >= texts.size()) {
        ADD_FAILURE() << "Choice " << expected->index << " is past the list " << quoted(joined);
        return -1;
    }
    return expected->index;
}

QString ScriptedDialogs::AskSaveFileName(const QString& proposedName, const QString&, const QString&)
{
    shown_.push_back({Kind::SaveFile, ui::MsgDlgType::Custom, proposedName, {}, {}});
    const auto expected = take(Kind::SaveFile, proposedName);
    return expected && expected->accept ? expected->textAnswer : QString();
}

QString ScriptedDialogs::askOpenFileName(const QString& caption, const QString&, const QString&)
{
    shown_.push_back({Kind::OpenFile, ui::MsgDlgType::Custom, caption, {}, {}});
    const auto expected = take(Kind::OpenFile, caption);
    return expected && expected->accept ? expected->textAnswer : QString();
}

bool ScriptedDialogs::SelectFolder(QString& folder)
{
    shown_.push_back({Kind::Folder, ui::MsgDlgType::Custom, folder, {}, {}});
    const auto expected = take(Kind::Folder, folder);
    if (!expected || !expected->accept)
        return false;
    folder = expected->textAnswer;
    return true;
}

QString ScriptedDialogs::BrowseForFolder(const QString& title)
{
    shown_.push_back({Kind::Folder, ui::MsgDlgType::Custom, title, {}, {}});
    const auto expected = take(Kind::Folder, title);
    return expected && expected->accept ? expected->textAnswer : QString();
}

}  // namespace testsupport
