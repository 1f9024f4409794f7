#include "ucteka/core/currency6field.h"

namespace core {

TCurrency6Field::TCurrency6Field(db::Field& field) : field_(&field)
{
    field.displayFormat.clear();
}

common::Currency6 TCurrency6Field::Value() const { return core::AsCurrency6(*field_); }

void TCurrency6Field::setValue(common::Currency6 v) { SetAsCurrency6(*field_, v); }

db::Value TCurrency6Field::asVariant() const
{
    if (field_->isNull())
        return {};
    return db::Value(Value().ToDouble());
}

void TCurrency6Field::setAsVariant(const db::Value& v)
{
    if (v.isNull()) {
        field_->clear();
        return;
    }
    setValue(common::Currency6::FromDouble(v.toDouble()));
}

common::Currency6 AsCurrency6(const db::Field& field)
{
    return common::Currency6::FromDouble(field.asFloat());
}

void SetAsCurrency6(db::Field& field, common::Currency6 v)
{
    field.setAsFloat(v.ToDouble());
}

}  // namespace core
