#include "expopuplistbox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

TExPopupListbox::TExPopupListbox(QWidget* parent) : QListWidget(parent)
{
    setWindowFlags(Qt::Popup);
    setFocusPolicy(Qt::StrongFocus);
    setUniformItemSizes(true);
}

void TExPopupListbox::searchFor(QChar ch, qint64 elapsedMs)
{
    if (elapsedMs > SearchPauseMs)
        searchText_.clear();
    if (searchText_.size() < SearchMaxLength)
        searchText_ += ch;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(searchText_, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
    }
}

void TExPopupListbox::keyPressEvent(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        finish(true);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            finish(true);
            return;
        }
        break;
    case Qt::Key_Escape:
        searchText_.clear();
        finish(false);
        return;
    case Qt::Key_Backspace:
        searchText_.clear();
        return;
    default: break;
    }
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const qint64 elapsed = searchTick_.isValid() ? searchTick_.elapsed() : SearchPauseMs + 1;
        searchTick_.start();
        searchFor(t.at(0), elapsed);
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TExPopupListbox::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        finish(rect().contains(e->position().toPoint()) && itemAt(e->position().toPoint()) != nullptr);
}

void TExPopupListbox::hideEvent(QHideEvent* e)
{
    QListWidget::hideEvent(e);
    // Closed by a click elsewhere: without a value.
    if (!finishing_)
        emit closedUp(false);
}

void TExPopupListbox::finish(bool accept)
{
    finishing_ = true;
    hide();
    finishing_ = false;
    emit closedUp(accept);
}

}  // namespace ui
