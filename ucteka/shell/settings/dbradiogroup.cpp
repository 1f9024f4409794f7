#include "dbradiogroup.h"

#include "ui/controlerrors.h"

#include "db/field.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

DbRadioGroup::DbRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), link_(this), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    connect(group_, &QButtonGroup::idClicked, this, &DbRadioGroup::clicked);
}

QRadioButton* DbRadioGroup::addCode(const QString& text, int code)
{
    auto* b = new QRadioButton(text, this);
    group_->addButton(b, code);
    layout_->addWidget(b);
    link_.reset();
    return b;
}

int DbRadioGroup::code() const
{
    return group_->checkedId();
}

void DbRadioGroup::dataChange()
{
    loading_ = true;
    const db::Field* f = link_.field();
    QAbstractButton* b = nullptr;
    if (f && link_.active()) {
        const int c = f->dataType() == db::FieldType::Boolean ? (f->asBoolean() ? 1 : 0) : int(f->asInteger());
        b = group_->button(c);
    }
    if (b) {
        b->setChecked(true);
    } else if (group_->checkedButton()) {
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
    }
    loading_ = false;
}

void DbRadioGroup::updateData()
{
    db::Field* f = link_.field();
    const int c = group_->checkedId();
    if (c < 0 && f->dataType() != db::FieldType::Boolean)
        f->clear();
    else if (f->dataType() == db::FieldType::Boolean)
        f->setAsBoolean(c > 0);
    else
        f->setAsInteger(c);
}

void DbRadioGroup::clicked(int)
{
    if (loading_ || !link_.field())
        return;
    try {
        if (!link_.edit()) {
            link_.reset();
            return;
        }
        link_.modified();
        link_.updateRecord();
    } catch (...) {
        link_.reset();
        ui::ControlErrors::report(std::current_exception());
        return;
    }
    if (onUserChange)
        onUserChange();
}

}  // namespace shell
