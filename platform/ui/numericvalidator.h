#pragma once
// The validator of the numeric edits: typed, pasted, cut and deleted text all pass through
// it, so one rule judges every way the text can change. A refused change keeps the last
// valid text and beeps. Text the control writes itself is let through untouched.

#include <QValidator>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace ui {

class NumericValidator : public QValidator {
    Q_OBJECT
public:
    using Rule = std::function<bool(const QString&)>;
    NumericValidator(Rule rule, QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

    // While on, every text passes: the control is formatting its own text.
    void setSilent(bool on) { silent_ = on; }
    bool silent() const { return silent_; }

    // The key filter both numeric edits share: a point or a comma types the decimal separator,
    // any other printable key but a digit or the minus sign is dropped with a beep. True when
    // the key was consumed here.
    static bool filterKey(QLineEdit* edit, QKeyEvent* event);

private:
    Rule rule_;
    bool silent_ = false;
};

}  // namespace ui
