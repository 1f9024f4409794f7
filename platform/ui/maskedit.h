#pragma once
// The masked edit: literals of the pattern are shown and skipped, each typed character is
// checked against its position (overtype, one position selected), and a field left
// incomplete is refused with the focus kept. Without a mask it is a plain line edit.

#include "common/editmask.h"

#include <QLineEdit>

namespace ui {

class MaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ editMask WRITE setEditMask)

public:
    explicit MaskEdit(QWidget* parent = nullptr);

    // Re-formats the current raw text into the new mask; an empty mask makes a plain edit.
    void setEditMask(const QString& mask);
    QString editMask() const { return mask_.maskString(); }
    const common::EditMask& mask() const { return mask_; }
    bool isMasked() const { return mask_.isMasked(); }
    // The mask syntax of the tax-form editor writes the date separator "?".
    void setMaskSyntax(common::EditMask::Syntax syntax);

    // The raw text: the typed characters, with the literals when the mask saves them.
    QString rawText() const;
    void setRawText(const QString& raw);

    // True when every required position is filled and a date mask holds a date that exists
    // (or none); else false with the position to correct.
    bool Validate(int* failPos = nullptr) const;
    // Restores the text the control had when it was entered, when it was changed since.
    void Reset();

    static QString invalidInputMessage();
    // What a refused leaving says: an impossible date by its text, anything else the
    // mask's message.
    QString validationMessage() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // Hooks of the data-aware edit. beginUserChange is asked before the user changes the
    // masked text (false refuses the change); doEnter and doExit run when the control is
    // entered and when it is left with acceptable text.
    virtual bool beginUserChange() { return true; }
    virtual void doEnter() {}
    virtual void doExit() {}
    // Text the control writes itself.
    virtual void setShownText(const QString& text);

    // Window activation and popups move the focus without entering or leaving a control.
    static bool isWindowSwitch(const QFocusEvent* e);
    // Entered and not left (a switch to another window leaves it entered).
    bool entered() const { return entered_; }

private:
    common::EditMask::State state() const;
    bool impossibleDate() const;
    void applyUserState(const common::EditMask::State& s);
    void showCursorAt(int pos);
    void maskedPaste();
    void maskedCut();
    void maskedDelete();
    bool ValidateEdit();   // false: the leaving or Enter is refused (the error is reported)

    common::EditMask mask_;
    common::EditMask::Syntax syntax_ = common::EditMask::Syntax::Standard;
    QString textAtEntry_;
    bool reEnter_ = false;
    bool entered_ = false;
    bool userChange_ = false;
};

}  // namespace ui
