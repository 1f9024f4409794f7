#include "pickerfield.h"

#include "controlerrors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace ui {

PickerField::PickerField(QLineEdit* editor, QWidget* parent)
    : QWidget(parent), editor_(editor ? editor : new QLineEdit), button_(new QToolButton)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(editor_, 1);
    layout->addWidget(button_);
    button_->setText(QStringLiteral("…"));
    // Like the old speed buttons: clicking it leaves the focus where it was.
    button_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(editor_);
    editor_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &PickerField::openPicker);
}

void PickerField::openPicker()
{
    if (!onPick || !button_->isEnabled())
        return;
    bool ok = false;
    try {
        ok = onPick();
    } catch (...) {
        ControlErrors::report(std::current_exception());
        return;
    }
    if (!ok)
        return;
    emit picked();
    focusNextField(editor_);
}

bool PickerField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::MouseButtonDblClick) {
        openPicker();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

PickerField* PickerField::of(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* p = qobject_cast<PickerField*>(w))
            return p;
    return nullptr;
}

void PickerField::focusNextField(QWidget* w)
{
    QWidget* window = w->window();
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
        if (n->window() == window && (n->focusPolicy() & Qt::TabFocus) && n->isEnabled()
            && n->isVisibleTo(window) && !n->focusProxy()) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace ui
