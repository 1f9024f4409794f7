#include "dbedit.h"

#include "controlerrors.h"

#include "db/dataset.h"
#include "db/field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace ui {

DbEdit::DbEdit(QWidget* parent)
    : MaskEdit(parent), link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    link_.onEditingChange = [this] { applyReadOnly(); };
    connect(this, &QLineEdit::textEdited, this, &DbEdit::onTextEdited);
    applyReadOnly();
}

void DbEdit::applyReadOnly()
{
    settingReadOnly_ = true;
    QLineEdit::setReadOnly(userReadOnly_ || !link_.canEditNow());
    settingReadOnly_ = false;
}

void DbEdit::setReadOnly(bool on)
{
    userReadOnly_ = on;
    link_.setReadOnly(on);
    applyReadOnly();
}

void DbEdit::changeEvent(QEvent* e)
{
    // Made read-only through the plain line edit: the form means it all the same.
    if (e->type() == QEvent::ReadOnlyChange && !settingReadOnly_)
        setReadOnly(QLineEdit::isReadOnly());
    MaskEdit::changeEvent(e);
}

void DbEdit::dataChange()
{
    db::Field* f = link_.field();
    if (!f) {
        if (usesFieldMask())
            setEditMask(QString());
        setShownText(QString());
        return;
    }
    if (usesFieldMask() && f->editMask != editMask())
        setEditMask(f->editMask);
    if (!isMasked() && f->dataType() == db::FieldType::String) {
        // The field's width limits typing, unless the form set a limit of its own.
        if (maxLength() == 32767 || maxLength() == fieldMaxLength_) {
            fieldMaxLength_ = f->size() > 0 ? f->size() : 32767;
            setMaxLength(fieldMaxLength_);
        }
    }
    const bool numeric = f->dataType() == db::FieldType::Float || f->dataType() == db::FieldType::Integer
        || f->dataType() == db::FieldType::SmallInt;
    if (entered() && link_.canModify()) {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QString t = f->editText();
        if (isMasked())
            setRawText(t);
        else
            setShownText(t);
    } else {
        setAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        QString shown = f->displayText();
        // A masked text field shows its literals at rest too (an IBAN in groups of four).
        if (isMasked() && f->dataType() == db::FieldType::String && !shown.isEmpty())
            shown = mask().editTextFromRaw(shown).replace(mask().blank(), QLatin1Char(' '));
        setShownText(shown);
    }
    setModified(false);
}

void DbEdit::updateData()
{
    db::Field* f = link_.field();
    if (!f)
        return;
    // An empty mask means no value: a date left blank clears the date.
    if (isMasked())
        f->setText(mask().isBlank(text()) ? QString() : rawText());
    else
        f->setText(text());
}

bool DbEdit::beginUserChange()
{
    try {
        if (link_.edit())
            return true;
    } catch (...) {
        ControlErrors::report(std::current_exception());
        link_.reset();
        return false;
    }
    QApplication::beep();
    return false;
}

void DbEdit::onTextEdited(const QString& t)
{
    if (!link_.editing()) {
        // The line edit changed its text already; start editing, then put the text back in
        // case the record was re-read on the way.
        const int cursor = cursorPosition();
        if (!beginUserChange()) {
            link_.reset();
            return;
        }
        if (text() != t) {
            setShownText(t);
            setCursorPosition(cursor);
            setModified(true);
        }
    }
    link_.modified();
}

void DbEdit::doEnter()
{
    // Coming back after a refused exit keeps what the user typed.
    if (!link_.isModified())
        link_.reset();
}

void DbEdit::doExit()
{
    try {
        link_.updateRecord();
    } catch (...) {
        // The field refused the text: back into the edit, then the message.
        const std::exception_ptr error = std::current_exception();
        QPointer<DbEdit> self(this);
        QTimer::singleShot(0, this, [self, error] {
            if (self && self->isVisible()) {
                self->setFocus(Qt::OtherFocusReason);
                self->selectAll();
            }
            ControlErrors::report(error);
        });
        return;
    }
    if (!link_.isModified())
        link_.reset();
}

void DbEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        if (link_.isModified()) {
            link_.reset();
            selectAll();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Validate()) {
            try {
                link_.updateRecord();
            } catch (...) {
                ControlErrors::report(std::current_exception());
                selectAll();
                return;
            }
        }
        break;
    default:
        break;
    }
    MaskEdit::keyPressEvent(e);
}

}  // namespace ui
