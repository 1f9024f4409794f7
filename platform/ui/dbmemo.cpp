#include "dbmemo.h"

#include "controlerrors.h"

#include "db/field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace ui {

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    link_.onEditingChange = [this] { applyReadOnly(); };
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::onTextChanged);
    applyReadOnly();
}

void DbMemo::setReadOnly(bool on)
{
    userReadOnly_ = on;
    link_.setReadOnly(on);
    applyReadOnly();
}

void DbMemo::applyReadOnly()
{
    settingReadOnly_ = true;
    QPlainTextEdit::setReadOnly(userReadOnly_ || !link_.canEditNow());
    settingReadOnly_ = false;
}

void DbMemo::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ReadOnlyChange && !settingReadOnly_)
        setReadOnly(QPlainTextEdit::isReadOnly());
    QPlainTextEdit::changeEvent(e);
}

void DbMemo::dataChange()
{
    const db::Field* f = link_.field();
    QString t = f ? f->asString() : QString();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    loading_ = true;
    if (toPlainText() != t)
        setPlainText(t);
    loading_ = false;
}

void DbMemo::updateData()
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    link_.field()->setText(t);
}

void DbMemo::onTextChanged()
{
    if (loading_)
        return;
    if (!link_.editing()) {
        const QString t = toPlainText();
        const int pos = textCursor().position();
        bool ok = false;
        try {
            ok = link_.edit();
        } catch (...) {
            ControlErrors::report(std::current_exception());
        }
        if (!ok) {
            link_.reset();
            return;
        }
        if (toPlainText() != t) {   // the record was re-read on the way
            loading_ = true;
            setPlainText(t);
            QTextCursor c = textCursor();
            c.setPosition(qMin(pos, int(t.size())));
            setTextCursor(c);
            loading_ = false;
        }
    }
    link_.modified();
}

void DbMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    try {
        link_.updateRecord();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        QPointer<DbMemo> self(this);
        QTimer::singleShot(0, this, [self, error] {
            if (self && self->isVisible())
                self->setFocus(Qt::OtherFocusReason);
            ControlErrors::report(error);
        });
    }
}

void DbMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && link_.isModified()) {
        link_.reset();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

}  // namespace ui
