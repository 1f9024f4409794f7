#include "settingslistbox.h"

#include "settingspage.h"

#include "ucteka/shell/formregistry.h"

#include "ui/iuserdialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

namespace {
constexpr int CodeRole = Qt::UserRole;
constexpr int AgendaRole = Qt::UserRole + 1;
constexpr int WidthRole = Qt::UserRole + 2;
}  // namespace

SettingsListBox::SettingsListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (onOpen && item)
            onOpen(item);
    });
}

QListWidgetItem* SettingsListBox::addCoded(const QString& text, int code)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(CodeRole, code);
    return item;
}

QListWidgetItem* SettingsListBox::addCoded(const QString& text, const QString& code, int width)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(CodeRole, -1);
    item->setData(AgendaRole, code);
    item->setData(WidthRole, width);
    return item;
}

int SettingsListBox::code(const QListWidgetItem* item)
{
    return item ? item->data(CodeRole).toInt() : -1;
}

QString SettingsListBox::agenda(const QListWidgetItem* item)
{
    return item ? item->data(AgendaRole).toString() : QString();
}

int SettingsListBox::width(const QListWidgetItem* item)
{
    return item ? item->data(WidthRole).toInt() : 0;
}

void SettingsListBox::openCurrent()
{
    if (QListWidgetItem* item = currentItem(); item && onOpen)
        onOpen(item);
}

void SettingsListBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openCurrent();
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void SettingsListBox::focusInEvent(QFocusEvent* e)
{
    if (!currentItem() && count() > 0)
        setCurrentRow(0);
    QListWidget::focusInEvent(e);
}

QWidget* SettingsListBox::labelled(const QString& caption, SettingsListBox* list, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, box);
    label->setBuddy(list);
    l->addWidget(label);
    l->addWidget(list);
    return box;
}

void SettingsListBox::openNumberSeries(const SettingsContext& ctx, const QListWidgetItem* item)
{
    if (!item)
        return;
    if (ctx.ShowCisRady)
        ctx.ShowCisRady(agenda(item), width(item), QString());
    else if (ctx.dialogs)
        ctx.dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
}

}  // namespace shell
