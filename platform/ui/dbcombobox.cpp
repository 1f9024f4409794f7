#include "dbcombobox.h"

#include "controlerrors.h"

#include "db/field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent), link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    link_.onEditingChange = [this] {
        if (lineEdit())
            lineEdit()->setReadOnly(!link_.canEditNow());
    };
    connect(this, &QComboBox::activated, this, &DbComboBox::onActivated);
}

void DbComboBox::dataChange()
{
    loading_ = true;
    const db::Field* f = link_.field();
    const QString t = f ? f->editText().trimmed() : QString();
    if (isEditable()) {
        setCurrentIndex(findText(t, Qt::MatchFixedString));
        setEditText(t);
        connect(lineEdit(), &QLineEdit::textEdited, this, &DbComboBox::onTextEdited, Qt::UniqueConnection);
        lineEdit()->setReadOnly(!link_.canEditNow());
    } else {
        setCurrentIndex(t.isEmpty() ? -1 : findText(t, Qt::MatchFixedString));
    }
    loading_ = false;
}

void DbComboBox::updateData()
{
    link_.field()->setText(currentText());
}

void DbComboBox::showPopup()
{
    if (!link_.canEditNow())
        return;
    QComboBox::showPopup();
}

void DbComboBox::onActivated(int index)
{
    if (loading_)
        return;
    const QString chosen = itemText(index);
    try {
        if (!link_.edit()) {
            link_.reset();
            return;
        }
        if (currentIndex() != index) {   // the record was re-read on the way
            loading_ = true;
            setCurrentIndex(index);
            loading_ = false;
        }
        if (isEditable())
            setEditText(chosen);
        link_.modified();
        link_.updateRecord();
    } catch (...) {
        link_.reset();
        ControlErrors::report(std::current_exception());
    }
}

void DbComboBox::onTextEdited(const QString& t)
{
    if (loading_)
        return;
    if (!link_.editing()) {
        try {
            if (!link_.edit()) {
                link_.reset();
                return;
            }
        } catch (...) {
            link_.reset();
            ControlErrors::report(std::current_exception());
            return;
        }
        if (currentText() != t) {
            loading_ = true;
            setEditText(t);
            loading_ = false;
        }
    }
    link_.modified();
}

void DbComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    try {
        link_.updateRecord();
    } catch (...) {
        link_.reset();
        ControlErrors::report(std::current_exception());
    }
}

void DbComboBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && link_.isModified()) {
        link_.reset();
        return;
    }
    QComboBox::keyPressEvent(e);
}

}  // namespace ui
