#include "dbexinplaceedit.h"

#include "expopuplistbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

constexpr int DropDownRows = 7;

bool ruleKey(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c.isDigit() || c == QLatin1Char('E') || c == QLatin1Char('e');
}

}  // namespace

TDBExInplaceEdit::TDBExInplaceEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, &TDBExInplaceEdit::textWasEdited);
}

void TDBExInplaceEdit::setEditStyle(TEditStyle s)
{
    editStyle_ = s;
    if (s == TEditStyle::esSimple) {
        delete button_;
        button_ = nullptr;
        setTextMargins(0, 0, 0, 0);
        return;
    }
    if (!button_) {
        button_ = new QToolButton(this);
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setCursor(Qt::ArrowCursor);
        connect(button_, &QToolButton::clicked, this, [this] {
            if (editStyle_ == TEditStyle::esEllipsis)
                emit editButtonClicked();
            else if (listVisible())
                closeUp(false);
            else
                dropDown();
        });
    }
    if (s == TEditStyle::esEllipsis) {
        button_->setArrowType(Qt::NoArrow);
        button_->setText(QStringLiteral("..."));
    } else {
        button_->setText(QString());
        button_->setArrowType(Qt::DownArrow);
    }
    placeButton();
}

void TDBExInplaceEdit::placeButton()
{
    if (!button_)
        return;
    // As wide as a vertical scroll bar, like the old editors' buttons.
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    button_->setGeometry(width() - w, 0, w, height());
    setTextMargins(0, 0, w, 0);
}

void TDBExInplaceEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    placeButton();
}

void TDBExInplaceEdit::setTextRule(TextRule rule)
{
    rule_ = std::move(rule);
    oldText_ = !rule_ || rule_(text()) ? text() : QString();
}

void TDBExInplaceEdit::loadText(const QString& t)
{
    adjusting_ = true;
    setText(t);
    adjusting_ = false;
    setModified(false);
    if (!rule_ || rule_(t))
        oldText_ = t;
}

bool TDBExInplaceEdit::allowChange()
{
    return !canModify || canModify();
}

bool TDBExInplaceEdit::changesText(QKeyEvent* e) const
{
    if (e == QKeySequence::Paste || e == QKeySequence::Cut || e == QKeySequence::Undo || e == QKeySequence::Redo
        || e == QKeySequence::Delete || e == QKeySequence::DeleteEndOfWord || e == QKeySequence::DeleteStartOfWord
        || e == QKeySequence::DeleteEndOfLine)
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void TDBExInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool listStyle = editStyle_ == TEditStyle::esPickList || editStyle_ == TEditStyle::esDataList;
    if (listStyle && ((e->key() == Qt::Key_F4 && mods == Qt::NoModifier)
                      || ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && (mods & Qt::AltModifier)))) {
        if (listVisible())
            closeUp(true);
        else
            dropDown();
        return;
    }
    if (editStyle_ == TEditStyle::esEllipsis && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (mods & Qt::ControlModifier)) {
        emit editButtonClicked();
        return;
    }
    if (changesText(e)) {
        if (!allowChange())
            return;
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar ch = t.at(0);
            if (rule_ && ruleKey(ch)) {
                QString would = text();
                int at = cursorPosition();
                if (hasSelectedText()) {
                    at = selectionStart();
                    would.remove(at, selectedText().size());
                }
                would.insert(at, ch);
                if (!rule_(would)) {
                    QApplication::beep();
                    return;
                }
            }
            // The field's own character check.
            const bool ok = charSet_ == CharSet::Any || ch.isDigit() || ch == QLatin1Char('+') || ch == QLatin1Char('-')
                            || (charSet_ == CharSet::Float
                                && (ch == QLatin1Char('E') || ch == QLatin1Char('e') || ch == QLatin1Char(',')));
            if (!ok) {
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TDBExInplaceEdit::putBack(const QString& t, int caret)
{
    adjusting_ = true;
    setText(t);
    setCursorPosition(std::clamp(caret, 0, int(t.size())));
    adjusting_ = false;
    setModified(true);
}

void TDBExInplaceEdit::textWasEdited(const QString& t)
{
    if (adjusting_)
        return;
    // Deletions and pastes pass the key filter: a text that breaks the rule is taken back.
    if (rule_) {
        if (!rule_(t)) {
            if (rule_(oldText_)) {
                const int caret = cursorPosition();
                QApplication::beep();
                putBack(oldText_, caret - 1);
            }
            return;
        }
        oldText_ = t;
    }
    if (charCase_ != TEditCharCase::ecNormal) {
        const QString c = charCase_ == TEditCharCase::ecUpperCase ? t.toUpper() : t.toLower();
        if (c != t)
            putBack(c, cursorPosition());
    }
}

bool TDBExInplaceEdit::listVisible() const
{
    return list_ && list_->isVisible();
}

void TDBExInplaceEdit::dropDown()
{
    if (editStyle_ != TEditStyle::esPickList && editStyle_ != TEditStyle::esDataList)
        return;
    if (listVisible())
        return;
    const QStringList items = listProvider ? listProvider() : QStringList();
    if (!list_) {
        // A child of the editor, so the focus moving into it does not end the editing.
        list_ = new TExPopupListbox(this);
        connect(list_, &TExPopupListbox::closedUp, this, [this](bool accept) { closeUp(accept); });
    }
    list_->clear();
    list_->clearSearch();
    list_->addItems(items);
    const QList<QListWidgetItem*> same = list_->findItems(text(), Qt::MatchFixedString);
    list_->setCurrentRow(same.isEmpty() ? (items.isEmpty() ? -1 : 0) : list_->row(same.first()));
    const int rowH = std::max(1, list_->sizeHintForRow(0));
    const int rows = std::clamp(int(items.size()), 1, DropDownRows);
    const int frame = 2 * list_->frameWidth();
    int w = std::max(width(), list_->sizeHintForColumn(0) + frame
                                  + (items.size() > DropDownRows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0));
    QPoint at = mapToGlobal(QPoint(0, height()));
    const int h = rows * rowH + frame;
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        if (at.y() + h > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - h);
        w = std::min(w, avail.width());
    }
    list_->setGeometry(at.x(), at.y(), w, h);
    list_->show();
    list_->setFocus();
}

void TDBExInplaceEdit::closeUp(bool accept)
{
    if (!list_)
        return;
    const int idx = list_->currentRow();
    const QString value = idx >= 0 ? list_->item(idx)->text() : QString();
    if (list_->isVisible()) {
        const QSignalBlocker quiet(list_);
        list_->hide();
    }
    if (accept && idx >= 0 && onListChosen)
        onListChosen(idx, value);
    setFocus();
}

}  // namespace ui
