#include "fieldlink.h"

#include "db/dataset.h"
#include "db/field.h"
#include "db/query.h"
#include "db/table.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace ui {

FieldLink::FieldLink(QWidget* control)
    : control_(control)
{
}

FieldLink::~FieldLink()
{
    // The data source may be gone already (a form's own source dies before its child
    // controls); the base class leaves the source only while it still exists.
    unbindField();
}

void FieldLink::setDataSource(db::DataSource* source)
{
    if (dataSource() == source)
        return;
    unbindField();
    if (source)
        source->addLink(this);   // leaves the previous source too
    else if (dataSource())
        dataSource()->removeLink(this);
    bindField();
    editingChange();
    dataChange();
}

void FieldLink::setFieldName(const QString& name)
{
    if (fieldName_ == name)
        return;
    unbindField();
    fieldName_ = name;
    bindField();
    editingChange();
    dataChange();
}

db::Dataset* FieldLink::dataSet() const
{
    return dataSource() ? dataSource()->dataSet() : nullptr;
}

bool FieldLink::active() const
{
    const db::Dataset* ds = dataSet();
    return ds && ds->active();
}

void FieldLink::setReadOnly(bool on)
{
    if (readOnly_ == on)
        return;
    readOnly_ = on;
    editingChange();
}

bool FieldLink::dataSetReadOnly(const db::Dataset* ds)
{
    if (!ds)
        return true;
    if (const auto* t = dynamic_cast<const db::Table*>(ds))
        return t->readOnly();
    if (const auto* q = dynamic_cast<const db::Query*>(ds))
        return !q->requestLive;
    return false;
}

bool FieldLink::canModify() const
{
    return field_ && !readOnly_ && !field_->readOnly && field_->kind() == db::FieldKind::Data && active()
        && !dataSetReadOnly(dataSet());
}

bool FieldLink::editing() const
{
    if (!canModify())
        return false;
    const db::DsState s = dataSet()->state();
    return s == db::DsState::Edit || s == db::DsState::Insert;
}

bool FieldLink::canEditNow() const
{
    return editing() || (canModify() && dataSource()->autoEdit && dataSource()->enabled);
}

bool FieldLink::edit()
{
    if (editing())
        return true;
    if (!canModify() || !dataSource()->autoEdit)
        return false;
    inEdit_ = true;
    try {
        dataSet()->edit();
    } catch (...) {
        inEdit_ = false;
        throw;
    }
    inEdit_ = false;
    return editing();
}

void FieldLink::reset()
{
    dataChange();
    modified_ = false;
}

void FieldLink::updateRecord()
{
    if (!modified_)
        return;
    if (field_ && onUpdateData)
        onUpdateData();
    modified_ = false;
}

void FieldLink::dataEvent(db::DataEvent event, db::Field* f)
{
    switch (event) {
    case db::DataEvent::ActiveChanged:
        unbindField();
        bindField();
        editingChange();
        if (!inEdit_)
            reset();
        break;
    case db::DataEvent::DataSetChanged:
    case db::DataEvent::DataSetScrolled:
        if (!field_)
            bindField();
        editingChange();
        if (!inEdit_)
            reset();
        break;
    case db::DataEvent::RecordChanged:
        if ((!f || f == field_) && !inEdit_)
            reset();
        break;
    case db::DataEvent::StateChanged:
        editingChange();
        break;
    case db::DataEvent::UpdateData:
        updateRecord();
        break;
    }
}

void FieldLink::bindField()
{
    if (field_ || fieldName_.isEmpty() || !active())
        return;
    field_ = dataSet()->findField(fieldName_);
    if (field_)
        field_->focusControl = FocusTarget{this};
}

void FieldLink::unbindField()
{
    if (!field_)
        return;
    // Another control may have taken the field's focus request since; leave that one.
    if (const auto* t = field_->focusControl.target<FocusTarget>(); t && t->link == this)
        field_->focusControl = nullptr;
    field_ = nullptr;
}

void FieldLink::dataChange()
{
    if (onDataChange)
        onDataChange();
}

void FieldLink::editingChange()
{
    if (onEditingChange)
        onEditingChange();
}

void FieldLink::FocusTarget::operator()() const
{
    if (link->control_)
        focusControl(link->control_);
}

void FieldLink::focusControl(QWidget* control)
{
    // A control on a page not shown: show its page first, as a message about the field
    // would otherwise point nowhere.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
