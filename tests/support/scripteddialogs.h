#pragma once
// The dialogs service for tests: every dialog the code under test shows must have been
// announced, in order, with the answer the "user" gives. An unexpected dialog, or one that
// differs from the next announced one, fails the running test and names its text; every
// dialog shown is recorded.

#include "platform/ui/iuserdialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace testsupport {

class ScriptedDialogs : public ui::IUserDialogs {
public:
    enum class Kind { Message, MaskedText, Currency, Password, Choice, SaveFile, OpenFile, Folder };

    struct Shown {
        Kind kind;
        ui::MsgDlgType type = ui::MsgDlgType::Custom;  // messages only
        QString text;       // the message, or the prompt of an input, or the items of a list
        ui::MsgDlgButtons buttons;
        QStringList captions;
    };

    ScriptedDialogs() = default;
    // Fails the test when announced dialogs were never shown.
    ~ScriptedDialogs() override;

    // A message of that type whose text contains `text` (line breaks compared as "\n").
    ScriptedDialogs& expectMessage(ui::MsgDlgType type, const QString& text, ui::ModalResult answer);
    ScriptedDialogs& expectExactMessage(ui::MsgDlgType type, const QString& text, ui::ModalResult answer);
    // Inputs whose prompt contains `prompt`; no answer means Storno.
    ScriptedDialogs& expectText(const QString& prompt, std::optional<QString> answer);
    ScriptedDialogs& expectCurrency(const QString& prompt, std::optional<double> answer);
    ScriptedDialogs& expectPassword(const QString& prompt, std::optional<QString> answer);
    // A pop-up list (the period chooser included); -1 closes it without a choice.
    ScriptedDialogs& expectChoice(int answer);
    // File and folder dialogs; an empty answer (or none for a folder) cancels.
    ScriptedDialogs& expectSaveFile(const QString& answer);
    ScriptedDialogs& expectOpenFile(const QString& answer);
    ScriptedDialogs& expectFolder(std::optional<QString> answer);

    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the messages shown, in order.
    QStringList messages() const;
    int pending() const { return static_cast<int>(expected_.size()); }
    int beeps() const { return beeps_; }

    ui::ModalResult MessageDlgCaptions(const QString& text, ui::MsgDlgType type, const ui::MsgDlgButtons& buttons,
                                       const QStringList& captions, bool proportionalFont, bool memo,
                                       ui::MsgDlgBtn defaultButton, bool wordWrap) override;
    bool InputMaskedText(const QString& caption, const QString& prompt, QString& text, const QString& mask,
                         int maxLength) override;
    bool InputCurrencyValue(const QString& caption, const QString& prompt, ui::CurrencyValue& value, int maxLength,
                            int decimals) override;
    bool inputPassword(const QString& caption, const QString& prompt, QString& password, int maxLength) override;
    int ChooseFromList(const QStringList& texts, QPoint screenPos, int highlight) override;
    QString AskSaveFileName(const QString& proposedName, const QString& initialFolder, const QString& filter) override;
    QString askOpenFileName(const QString& caption, const QString& initialFolder, const QString& filter) override;
    bool SelectFolder(QString& folder) override;
    QString BrowseForFolder(const QString& title) override;
    void beep() override { ++beeps_; }

private:
    struct Expected {
        Kind kind;
        std::optional<ui::MsgDlgType> type;
        QString text;
        bool exact = false;
        ui::ModalResult result = ui::ModalResult::None;
        bool accept = false;  // inputs and files: OK rather than Storno
        QString textAnswer;
        double valueAnswer = 0;
        int index = -1;
    };
    // The next announced dialog when it matches what is shown; else the test fails.
    std::optional<Expected> take(Kind kind, const QString& text, std::optional<ui::MsgDlgType> type = {});

    std::deque<Expected> expected_;
    std::vector<Shown> shown_;
    int beeps_ = 0;
};

}  // namespace testsupport
