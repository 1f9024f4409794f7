#include "formsetup.h"

#include "dbcheckbox.h"
#include "dbcombobox.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombo.h"
#include "dbmemo.h"
#include "dbnavigator.h"
#include "maskedit.h"

#include "common/editmask.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace ui {

void SetupFormControls(QWidget* form)
{
    if (!form)
        return;
    for (MaskEdit* edit : form->findChildren<MaskEdit*>()) {
        if (qobject_cast<DbEdit*>(edit))
            continue;   // data-aware edits take their field's mask
        const int tag = edit->property(TagProperty).toInt();
        if (tag == TagIbanEdit)
            edit->setEditMask(common::EditMask::ibanMask());
        else if (tag != TagKeepMask)
            edit->setEditMask(common::EditMask::dateEditMask());
    }
}

namespace {

constexpr const char* CaptionProperty = "multilineCaption";

// The caption broken at blanks into lines no wider than the width; a word wider than that
// keeps a line of its own.
QString wrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    const auto shownWidth = [&metrics](QString text) {
        return metrics.horizontalAdvance(text.remove(QLatin1Char('&')));
    };
    QStringList lines;
    for (const QString& paragraph : caption.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && shownWidth(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void wrapButton(QPushButton* button)
{
    const QString caption = button->property(CaptionProperty).toString();
    QStyleOptionButton option;
    option.initFrom(button);
    const int margins = 2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button)
                             + button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
    const QString wrapped = wrappedCaption(caption, button->fontMetrics(), button->width() - margins);
    if (button->text() != wrapped)
        button->setText(wrapped);
}

// Wraps the panel's buttons again when their width or font changes.
class CaptionWrapper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button) {
            if (event->type() == QEvent::Resize) {
                const auto* resize = static_cast<QResizeEvent*>(event);
                if (resize->size().width() != resize->oldSize().width())
                    wrapButton(button);
            } else if (event->type() == QEvent::FontChange) {
                wrapButton(button);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void MultilineButtons(QWidget* panel)
{
    if (!panel)
        return;
    CaptionWrapper* wrapper = nullptr;
    for (QObject* child : panel->children())
        if ((wrapper = dynamic_cast<CaptionWrapper*>(child)))
            break;
    if (!wrapper)
        wrapper = new CaptionWrapper(panel);
    for (QPushButton* button : panel->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!button->property(CaptionProperty).isValid()) {
            button->setProperty(CaptionProperty, button->text());
            button->installEventFilter(wrapper);
        }
        wrapButton(button);
    }
}

namespace {

void setBase(QWidget* w, bool editable)
{
    QPalette p = w->palette();
    const QPalette standard = QApplication::palette(w);
    p.setColor(QPalette::Base, editable ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
    w->setPalette(p);
}

// One control by its kind; false when the kind is none of those switched.
bool setupControl(QWidget* w, bool editable)
{
    if (auto* memo = qobject_cast<DbMemo*>(w)) {
        memo->setReadOnly(!editable);
        setBase(w, editable);
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->setReadOnly(!editable);
        setBase(w, editable);
        return true;
    }
    if (auto* memo = qobject_cast<QTextEdit*>(w)) {
        memo->setReadOnly(!editable);
        setBase(w, editable);
        return true;
    }
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* spin = qobject_cast<QAbstractSpinBox*>(w);
    if (line || (spin && !qobject_cast<QDateTimeEdit*>(w))) {
        if (auto* db = qobject_cast<DbEdit*>(w))
            db->setReadOnly(!editable);
        else if (line)
            line->setReadOnly(!editable);
        else
            spin->setReadOnly(!editable);
        setBase(w, editable);
        w->setEnabled(true);
        w->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
        w->setVisible(true);
        return true;
    }
    if (auto* c = qobject_cast<DbCheckBox*>(w)) {
        c->setReadOnly(!editable);
        w->setEnabled(editable);
        return true;
    }
    if (auto* c = qobject_cast<DbComboBox*>(w)) {
        c->setReadOnly(!editable);
        w->setEnabled(editable);
        return true;
    }
    if (auto* c = qobject_cast<DbLookupCombo*>(w)) {
        c->setReadOnly(!editable);
        w->setEnabled(editable);
        return true;
    }
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QListView*>(w) || qobject_cast<QComboBox*>(w)) {
        w->setEnabled(editable);
        return true;
    }
    if (auto* grid = qobject_cast<QTableView*>(w)) {
        if (!editable) {
            if (auto* dbGrid = qobject_cast<DbGrid*>(grid))
                dbGrid->setReadOnly(true);
            else
                grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        return true;
    }
    if (auto* nav = qobject_cast<DbNavigator*>(w)) {
        if (!editable) {
            for (auto b : {DbNavigator::Insert, DbNavigator::Delete, DbNavigator::Edit, DbNavigator::Post,
                           DbNavigator::Cancel, DbNavigator::Refresh})
                nav->setButtonVisible(b, false);
        }
        return true;
    }
    return false;
}

// The controls directly on a container, by what the container shows.
QList<QWidget*> childControls(QWidget* container)
{
    QList<QWidget*> out;
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->widget(i);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
        for (int i = 0; i < stack->count(); ++i)
            out << stack->widget(i);
    } else if (auto* split = qobject_cast<QSplitter*>(container)) {
        for (int i = 0; i < split->count(); ++i)
            out << split->widget(i);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(container)) {
        if (scroll->widget())
            out << scroll->widget();
    } else {
        for (QObject* o : container->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
                out << w;
    }
    return out;
}

// Controls of other kinds (labels, date pickers, trees, sliders) are left alone, and so
// are their insides.
bool isContainer(const QWidget* w)
{
    if (qobject_cast<const QScrollArea*>(w))
        return true;
    for (const char* leaf : {"QAbstractScrollArea", "QAbstractSpinBox", "QAbstractButton", "QComboBox",
                             "QLineEdit", "QLabel", "QAbstractSlider", "QProgressBar", "QTabBar"})
        if (w->inherits(leaf))
            return false;
    return true;
}

void setupContainer(QWidget* container, bool editable)
{
    for (QWidget* w : childControls(container))
        if (!setupControl(w, editable) && isContainer(w))
            setupContainer(w, editable);   // a page, panel, group box, frame or picker field
}

}  // namespace

void SetControlsEditable(QWidget* target, bool editable)
{
    if (!target)
        return;
    if (!setupControl(target, editable) && isContainer(target))
        setupContainer(target, editable);
}

}  // namespace ui
