#include "windowhelpers.h"

#include "dbedit.h"
#include "dbgrid.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/field.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace ui {

namespace {
// The dynamic property through which an action knows its list.
constexpr char kActionListProperty[] = "ui_actionList";
}  // namespace

// ---- datasets and grids

int GridColumnIndex(const DbGrid* grid, const QString& fieldName)
{
    return grid ? grid->gridColumnIndex(fieldName) : -1;
}

bool ClearEmptyDateEdit(DbEdit* edit)
{
    if (!edit || !edit->field())
        return false;
    // The line edit forgets its flag when the field is re-read; the link keeps a change
    // that was not written yet.
    if (!edit->isModified() && !edit->link().isModified())
        return false;
    const QString t = edit->text();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    edit->field()->clear();
    return true;
}

bool ShowDataSetGrid(db::Dataset* dataset, bool developerMode)
{
    if (!developerMode || !dataset)
        return false;
    const bool active = dataset->active();
    const db::Bookmark mark = active ? dataset->bookmark() : db::Bookmark{};

    {
        db::DataSource source(dataset);   // outlives the window and its grid
        QDialog window(QApplication::activeWindow());
        window.setWindowTitle(dataset->name);
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* grid = new DbGrid(&window);
        grid->setObjectName(QStringLiteral("DataSetGrid"));
        grid->setReadOnly(true);
        grid->setDataSource(&source);
        layout->addWidget(grid);
        window.exec();
        grid->setDataSource(nullptr);
    }

    if (active && dataset->active() && mark.isValid() && dataset->bookmarkValid(mark))
        dataset->gotoBookmark(mark);
    return true;
}

// ---- window messages

QEvent::Type FormMessageEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void BroadcastToForms(int message, qintptr wParam, qintptr lParam, bool wait)
{
    // A window may close or open others while it handles the message.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible())
            windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows) {
        if (!w || !w->isVisible())
            continue;
        if (wait) {
            FormMessageEvent e(message, wParam, lParam);
            QCoreApplication::sendEvent(w, &e);
        } else {
            QCoreApplication::postEvent(w, new FormMessageEvent(message, wParam, lParam));
        }
    }
}

// ---- actions

ActionList::~ActionList()
{
    for (const Entry& e : entries_)
        if (e.action && e.action->property(kActionListProperty).value<QObject*>() == this)
            e.action->setProperty(kActionListProperty, QVariant());
}

void ActionList::add(QAction* action)
{
    if (!action || of(action) == this)
        return;
    if (ActionList* old = of(action))
        std::erase_if(old->entries_, [action](const Entry& e) { return e.action == action; });
    action->setProperty(kActionListProperty, QVariant::fromValue<QObject*>(this));
    entries_.push_back({action, action->isEnabled()});
    if (suspended_)
        action->setEnabled(false);
}

std::vector<QAction*> ActionList::actions() const
{
    std::vector<QAction*> out;
    for (const Entry& e : entries_)
        if (e.action)
            out.push_back(e.action);
    return out;
}

ActionList* ActionList::of(const QAction* action)
{
    if (!action)
        return nullptr;
    return qobject_cast<ActionList*>(action->property(kActionListProperty).value<QObject*>());
}

void SuspendActionList(ActionList* list, bool enable)
{
    if (!list || list->suspended_ == !enable)
        return;
    if (!enable) {
        for (ActionList::Entry& e : list->entries_) {
            if (!e.action)
                continue;
            e.wasEnabled = e.action->isEnabled();
            e.action->setEnabled(false);
        }
        list->suspended_ = true;
    } else {
        list->suspended_ = false;
        for (const ActionList::Entry& e : list->entries_)
            if (e.action)
                e.action->setEnabled(e.wasEnabled);
    }
}

bool IsActionUsable(const QAction* action)
{
    if (!action || !action->isEnabled() || !action->isVisible())
        return false;
    const ActionList* list = ActionList::of(action);
    return !list || !list->suspended();
}

// ---- text on screen

QString PadToTextWidth(const QString& text, int side, const QString& sample, const QFontMetrics& metrics)
{
    const int target = metrics.horizontalAdvance(sample);
    QString out = text;
    while (metrics.horizontalAdvance(out) < target)
        out = side == -1 ? QLatin1Char(' ') + out : out + QLatin1Char(' ');
    return out;
}

QString PadToTextWidth(const QString& text, int side, const QString& sample, const QWidget* window)
{
    return PadToTextWidth(text, side, sample, window ? window->fontMetrics() : QFontMetrics(QApplication::font()));
}

QSize AverageCharWidth(const QFontMetrics& metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

// ---- rich text

void AppendRichText(QTextEdit* control, const QString& text, const QString& breakText, int size,
                    const QColor& color, int style)
{
    if (!control)
        return;
    // A cursor of its own: the control's cursor, selection and typing attributes stay.
    QTextCursor cursor(control->document());
    cursor.movePosition(QTextCursor::End);

    QTextCharFormat plain;
    plain.setFont(control->document()->defaultFont());
    plain.setForeground(control->palette().text());

    if (!text.isEmpty()) {
        QTextCharFormat f = plain;
        f.setFontWeight((style & RichBold) ? QFont::Bold : QFont::Normal);
        f.setFontItalic(style & RichItalic);
        f.setFontUnderline(style & RichUnderline);
        f.setFontStrikeOut(style & RichStrikeOut);
        if (color.isValid())
            f.setForeground(color);
        if (size > 0)
            f.setFontPointSize(size);
        cursor.insertText(text, f);
    }
    if (!breakText.isEmpty()) {
        QString b = breakText;
        b.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(b, plain);
    }
}

QPushButton* addNamedButton(QBoxLayout* layout, QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

}  // namespace ui
