#include "keyrouter.h"

#include "dbcheckbox.h"
#include "dbcombobox.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombo.h"
#include "editnum.h"
#include "pickerfield.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace ui {

KeyRouter::KeyRouter(QObject* parent)
    : QObject(parent)
{
    setKeyHandler(QKeyCombination(Qt::Key_F4), &KeyRouter::openPicker);
}

KeyRouter::~KeyRouter()
{
    uninstall();
}

void KeyRouter::install()
{
    if (!installed_ && qApp) {
        qApp->installEventFilter(this);
        installed_ = true;
    }
}

void KeyRouter::uninstall()
{
    if (installed_ && qApp)
        qApp->removeEventFilter(this);
    installed_ = false;
}

void KeyRouter::setKeyHandler(QKeyCombination key, Handler handler)
{
    handlers_[key.toCombined()] = std::move(handler);
}

void KeyRouter::removeKeyHandler(QKeyCombination key)
{
    handlers_.erase(key.toCombined());
}

bool KeyRouter::openPicker(QWidget* focus)
{
    PickerField* p = PickerField::of(focus);
    if (!p || p->editor() != focus || !p->onPick)
        return false;
    p->openPicker();
    return true;
}

bool KeyRouter::isDefaultEnterTarget(QWidget* w)
{
    if (!w)
        return false;
    if (qobject_cast<DbEdit*>(w) || qobject_cast<TEditNum*>(w) || qobject_cast<QCheckBox*>(w)
        || qobject_cast<DbLookupCombo*>(w))
        return true;
    if (auto* combo = qobject_cast<DbComboBox*>(w))
        return !combo->view()->isVisible();
    // A plain edit, not the one inside a spin box or an editable combo box.
    if (w->metaObject() == &QLineEdit::staticMetaObject) {
        const QWidget* p = w->parentWidget();
        return !(p && (p->inherits("QAbstractSpinBox") || p->inherits("QComboBox")));
    }
    // A list grid (rows selected, no editing) keeps Enter: there it opens the record.
    if (auto* grid = qobject_cast<DbGrid*>(w))
        return !grid->readOnly() && grid->editTriggers() != QAbstractItemView::NoEditTriggers;
    if (auto* grid = qobject_cast<QTableView*>(w))
        return grid->editTriggers() != QAbstractItemView::NoEditTriggers;
    return false;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The key travels from the window to the focused control and on to its parents; act
    // once, when it reaches the focused control.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || watched != focus)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;

    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier
        && enterAsTab_ && (!enterCondition_ || enterCondition_())
        && (enterTargets_ ? enterTargets_(focus) : isDefaultEnterTarget(focus))) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        return true;
    }
    const auto it = handlers_.find(QKeyCombination(mods, Qt::Key(key->key())).toCombined());
    if (it != handlers_.end() && it->second && it->second(focus))
        return true;
    return false;
}

}  // namespace ui
