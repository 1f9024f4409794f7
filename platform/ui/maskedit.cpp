#include "maskedit.h"

#include "controlerrors.h"
#include "edbediterror.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace ui {

MaskEdit::MaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // A text set by the program is the one Escape goes back to.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!userChange_)
            textAtEntry_ = text();
    });
}

QString MaskEdit::invalidInputMessage()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

bool MaskEdit::isWindowSwitch(const QFocusEvent* e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void MaskEdit::setMaskSyntax(common::EditMask::Syntax syntax)
{
    if (syntax_ == syntax)
        return;
    syntax_ = syntax;
    setEditMask(editMask());
}

void MaskEdit::setEditMask(const QString& m)
{
    const int cursor = cursorPosition();
    const QString raw = rawText();
    mask_ = m.isEmpty() ? common::EditMask() : common::EditMask(m, syntax_);
    setMaxLength(mask_.isMasked() ? mask_.length() : 32767);
    setAcceptDrops(!mask_.isMasked());
    setShownText(mask_.isMasked() ? mask_.editTextFromRaw(raw) : raw);
    if (hasFocus() && mask_.isMasked())
        showCursorAt(mask_.nextInput(cursor));
}

QString MaskEdit::rawText() const
{
    return mask_.isMasked() ? mask_.rawFromEditText(text()) : text();
}

void MaskEdit::setRawText(const QString& raw)
{
    setShownText(mask_.isMasked() ? mask_.editTextFromRaw(raw) : raw);
}

void MaskEdit::setShownText(const QString& t)
{
    setText(t);
    if (hasFocus() && mask_.isMasked())
        showCursorAt(mask_.firstInput());
}

bool MaskEdit::Validate(int* failPos) const
{
    if (!mask_.isMasked())
        return true;
    if (!mask_.validate(text(), failPos))
        return false;
    if (impossibleDate()) {
        if (failPos)
            *failPos = mask_.firstInput();
        return false;
    }
    return true;
}

bool MaskEdit::impossibleDate() const
{
    // Only a date typed in full or in part; an empty one is no date at all.
    return mask_.isDateMask() && !mask_.isBlank(text()) && !mask_.dateOf(text()).isValid();
}

QString MaskEdit::validationMessage() const
{
    return impossibleDate() ? QStringLiteral("'%1' nie je platný dátum.").arg(text()) : invalidInputMessage();
}

void MaskEdit::Reset()
{
    if (!isModified())
        return;
    setShownText(textAtEntry_);
    setModified(false);
}

common::EditMask::State MaskEdit::state() const
{
    common::EditMask::State s;
    s.text = text().size() == mask_.length() ? text() : mask_.editTextFromRaw(text());
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = int(selectedText().size());
        s.cursor = s.selStart;
    } else {
        s.cursor = cursorPosition();
        s.selStart = s.cursor;
    }
    return s;
}

void MaskEdit::applyUserState(const common::EditMask::State& s)
{
    const bool changed = s.text != text();
    userChange_ = true;
    setText(s.text);
    userChange_ = false;
    if (s.selLength > 1)
        setSelection(s.selStart, s.selLength);
    else
        showCursorAt(s.cursor);
    if (changed) {
        setModified(true);
        emit textEdited(text());
    }
}

void MaskEdit::showCursorAt(int pos)
{
    // Overtype: the position under the cursor is shown selected.
    if (pos >= 0 && pos < mask_.length() && pos < text().size() && !isReadOnly())
        setSelection(pos, 1);
    else
        setCursorPosition(qBound(0, pos, int(text().size())));
}

void MaskEdit::maskedPaste()
{
    if (!beginUserChange())
        return;
    common::EditMask::State s = state();
    mask_.paste(s, QGuiApplication::clipboard()->text());
    applyUserState(s);
}

void MaskEdit::maskedCut()
{
    if (!hasSelectedText())
        return;
    copy();
    maskedDelete();
}

void MaskEdit::maskedDelete()
{
    if (!beginUserChange())
        return;
    common::EditMask::State s = state();
    mask_.del(s);
    applyUserState(s);
}

bool MaskEdit::ValidateEdit()
{
    int pos = 0;
    if (!isMasked() || !isModified() || Validate(&pos))
        return true;
    showCursorAt(pos);
    QApplication::beep();
    ControlErrors::report(std::make_exception_ptr(EDBEditError(validationMessage())));
    return false;
}

void MaskEdit::keyPressEvent(QKeyEvent* e)
{
    if (!isMasked() || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        maskedPaste();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        maskedCut();
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const common::EditMask::State s0 = state();
    switch (e->key()) {
    case Qt::Key_Escape:
        if (isModified()) {
            Reset();
            return;
        }
        e->ignore();   // nothing to undo: the window's cancel gets the key
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ValidateEdit())
            return;
        QLineEdit::keyPressEvent(e);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (shift || (mods & Qt::ControlModifier)) {
            // Selecting: from a plain cursor, as the line edit extends selections.
            if (s0.selLength == 1)
                setCursorPosition(s0.selStart);
            QLineEdit::keyPressEvent(e);
            return;
        }
        if (e->key() == Qt::Key_Left) {
            const int p = mask_.prevInput(s0.cursor - 1);
            showCursorAt(p >= 0 ? p : mask_.firstInput());
        } else if (e->key() == Qt::Key_Right) {
            showCursorAt(mask_.nextInput(s0.selLength > 1 ? s0.selStart + s0.selLength : s0.cursor + 1));
        } else if (e->key() == Qt::Key_Home) {
            showCursorAt(mask_.firstInput());
        } else {
            showCursorAt(mask_.lastInput());
        }
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (mods != Qt::NoModifier) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        if (!beginUserChange())
            return;
        common::EditMask::State s = state();
        if (e->key() == Qt::Key_Backspace)
            mask_.backspace(s);
        else
            mask_.del(s);
        applyUserState(s);
        return;
    }
    default:
        break;
    }
    const QString typed = e->text();
    if (!typed.isEmpty() && typed[0].unicode() >= 0x20 && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (!beginUserChange())
            return;
        common::EditMask::State s = state();
        for (QChar c : typed)
            mask_.typeChar(s, c);   // a character that fits no position is dropped
        applyUserState(s);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!isMasked() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Composed characters (dead keys) are typed like keys; composing is not shown inline.
    if (!e->commitString().isEmpty() && beginUserChange()) {
        common::EditMask::State s = state();
        for (QChar c : e->commitString())
            mask_.typeChar(s, c);
        applyUserState(s);
    }
    e->accept();
}

void MaskEdit::focusInEvent(QFocusEvent* e)
{
    // Switching windows is no entry, but the first control of a window just shown is entered.
    const bool entering = !entered_ || !isWindowSwitch(e);
    if (entering) {
        entered_ = true;
        doEnter();
        if (isMasked() && !reEnter_)
            textAtEntry_ = text();
    }
    QLineEdit::focusInEvent(e);
    if (!entering || !isMasked() || isReadOnly())
        return;
    const Qt::FocusReason r = e->reason();
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
        selectAll();   // typing then replaces the whole field from its first position
    else if (selectedText().size() <= 1)
        showCursorAt(mask_.nextInput(hasSelectedText() ? selectionStart() : cursorPosition()));
}

void MaskEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (isWindowSwitch(e))
        return;
    entered_ = false;
    int pos = 0;
    if (isMasked() && isModified() && !Validate(&pos)) {
        // Leaving is refused: the focus comes back once the focus change is over.
        reEnter_ = true;
        QPointer<MaskEdit> self(this);
        const QString message = validationMessage();
        QTimer::singleShot(0, this, [self, pos, message] {
            if (!self || !self->isVisible()) {   // the window went away meanwhile
                if (self)
                    self->reEnter_ = false;
                return;
            }
            self->setFocus(Qt::OtherFocusReason);
            self->reEnter_ = false;
            self->showCursorAt(pos);
            QApplication::beep();
            ControlErrors::report(std::make_exception_ptr(EDBEditError(message)));
        });
        return;
    }
    doExit();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (!isMasked() || isReadOnly() || !hasFocus() || selectedText().size() > 1)
        return;
    int p = hasSelectedText() ? selectionStart() : cursorPosition();
    p = mask_.nextInput(p);
    showCursorAt(p < mask_.length() ? p : mask_.lastInput());
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (isMasked() && !isReadOnly()) {
        // The line edit's own paste, cut and delete know nothing of the mask.
        for (QAction* a : menu->actions()) {
            const QString name = a->objectName();
            if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-cut")
                || name == QLatin1String("edit-delete")) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                if (name == QLatin1String("edit-paste"))
                    connect(a, &QAction::triggered, this, [this] { maskedPaste(); });
                else if (name == QLatin1String("edit-cut"))
                    connect(a, &QAction::triggered, this, [this] { maskedCut(); });
                else
                    connect(a, &QAction::triggered, this, [this] { maskedDelete(); });
            } else if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
                a->setEnabled(false);
            }
        }
    }
    menu->exec(e->globalPos());
    delete menu;
}

}  // namespace ui
