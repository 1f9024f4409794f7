#pragma once
// A field with a chooser button beside it. The button, a double-click in the field and F4
// (through the key router) open the chooser; when it closes with OK the focus moves on to
// the next field.

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace ui {

class PickerField : public QWidget {
    Q_OBJECT
public:
    // Takes over the edit given (a data-aware or masked edit), or makes a plain one.
    explicit PickerField(QLineEdit* editor = nullptr, QWidget* parent = nullptr);

    QLineEdit* editor() const { return editor_; }
    QToolButton* button() const { return button_; }

    // Opens the chooser and writes what was chosen; true when it closed with OK.
    std::function<bool()> onPick;

    // What the button, the double-click and F4 do.
    void openPicker();

    // The picker field an edit belongs to, if any.
    static PickerField* of(QWidget* w);
    // Moves the focus to the control after w in the tab order of its window.
    static void focusNextField(QWidget* w);

signals:
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* editor_;
    QToolButton* button_;
};

}  // namespace ui
