#include "dbcheckbox.h"

#include "controlerrors.h"

#include "db/field.h"

namespace ui {

DbCheckBox::DbCheckBox(QWidget* parent)
    : QCheckBox(parent), link_(this)
{
    init();
}

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(this)
{
    init();
}

void DbCheckBox::init()
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
}

static QString firstOf(const QString& values)
{
    return values.section(QLatin1Char(';'), 0, 0);
}

void DbCheckBox::dataChange()
{
    const db::Field* f = link_.field();
    bool on = false;
    if (f && !f->isNull()) {
        if (f->dataType() == db::FieldType::Boolean) {
            on = f->asBoolean();
        } else {
            const QString t = f->asString().trimmed();
            for (const QString& v : valueChecked_.split(QLatin1Char(';')))
                if (t.compare(v.trimmed(), Qt::CaseInsensitive) == 0)
                    on = true;
        }
    }
    setChecked(on);
}

void DbCheckBox::updateData()
{
    db::Field* f = link_.field();
    if (f->dataType() == db::FieldType::Boolean)
        f->setAsBoolean(isChecked());
    else
        f->setText(firstOf(isChecked() ? valueChecked_ : valueUnchecked_));
}

void DbCheckBox::nextCheckState()
{
    try {
        if (!link_.edit())
            return;   // the field cannot change: the box keeps its state
        QCheckBox::nextCheckState();
        link_.modified();
        link_.updateRecord();
    } catch (...) {
        link_.reset();
        ControlErrors::report(std::current_exception());
    }
}

}  // namespace ui
