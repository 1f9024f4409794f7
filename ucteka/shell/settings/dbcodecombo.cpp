#include "dbcodecombo.h"

#include "codechoice.h"

#include "db/field.h"

namespace shell {

DbCodeCombo::DbCodeCombo(QWidget* parent) : QComboBox(parent), link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    connect(this, &QComboBox::activated, this, &DbCodeCombo::onActivated);
}

void DbCodeCombo::addCode(const QString& text, int code)
{
    loading_ = true;
    addItem(text, code);
    loading_ = false;
    link_.reset();
}

void DbCodeCombo::setPositions(const QStringList& texts)
{
    loading_ = true;
    clear();
    for (int i = 0; i < texts.size(); ++i)
        addItem(texts.at(i), i);
    loading_ = false;
    link_.reset();
}

void DbCodeCombo::clearCodes()
{
    loading_ = true;
    clear();
    loading_ = false;
}

int DbCodeCombo::code() const
{
    return currentIndex() < 0 ? -1 : currentData().toInt();
}

void DbCodeCombo::dataChange()
{
    loading_ = true;
    const std::optional<int> c = CodeChoice::stored(link_);
    setCurrentIndex(c ? findData(*c) : -1);
    loading_ = false;
}

void DbCodeCombo::updateData()
{
    db::Field* f = link_.field();
    if (currentIndex() < 0)
        f->clear();
    else if (f->dataType() == db::FieldType::Boolean)
        f->setAsBoolean(currentData().toInt() != 0);
    else
        f->setAsInteger(currentData().toInt());
}

void DbCodeCombo::showPopup()
{
    if (link_.field() && !link_.canEditNow())
        return;
    QComboBox::showPopup();
}

void DbCodeCombo::onActivated(int index)
{
    if (loading_ || !link_.field())
        return;
    const bool written = CodeChoice::write(link_, [this, index] {
        if (currentIndex() != index) {
            loading_ = true;
            setCurrentIndex(index);
            loading_ = false;
        }
    });
    if (written && onUserChange)
        onUserChange();
}

}  // namespace shell
