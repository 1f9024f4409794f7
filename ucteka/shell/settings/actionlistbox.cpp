#include "actionlistbox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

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
}

void ActionListBox::clearActions()
{
    clear();
    actions_.clear();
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
