#include "actionlistbox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

ActionListBox::ActionListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { runItem(row(item)); });
}

ActionListBox* ActionListBox::addLabelled(QVBoxLayout* column, const QString& caption, const QString& objectName,
                                         QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    column->addWidget(label);
    auto* list = new ActionListBox(parent);
    list->setObjectName(objectName);
    label->setBuddy(list);
    column->addWidget(list);
    return list;
}

void ActionListBox::addAction(const QString& text, std::function<void()> action)
{
    addItem(text);
    actions_.push_back(std::move(action));
    updateGeometry();
}

void ActionListBox::clearActions()
{
    clear();
    actions_.clear();
    updateGeometry();
}

QSize ActionListBox::minimumSizeHint() const
{
    const int entries = count() > 0 ? sizeHintForColumn(0) : 0;
    const int width = entries + 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 4;
    return QSize(std::max(width, QListWidget::minimumSizeHint().width()), QListWidget::minimumSizeHint().height());
}

QSize ActionListBox::sizeHint() const
{
    return QSize(std::max(minimumSizeHint().width(), QListWidget::sizeHint().width()), QListWidget::sizeHint().height());
}

void ActionListBox::runItem(int r)
{
    if (r >= 0 && r < int(actions_.size()) && actions_[size_t(r)])
        actions_[size_t(r)]();
}

void ActionListBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        runItem(currentRow());
        return;
    }
    QListWidget::keyPressEvent(e);
}

void ActionListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (currentRow() < 0 && count() > 0)
        setCurrentRow(0);
}

}  // namespace shell
