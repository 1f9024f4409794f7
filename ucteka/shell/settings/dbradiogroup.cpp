#include "dbradiogroup.h"

#include "codechoice.h"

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
    const std::optional<int> c = CodeChoice::stored(link_);
    QAbstractButton* b = c ? group_->button(*c) : nullptr;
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
    if (CodeChoice::write(link_) && onUserChange)
        onUserChange();
}

}  // namespace shell
