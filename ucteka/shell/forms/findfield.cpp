#include "findfield.h"

#include "db/field.h"

namespace shell {

TFindField::Kind TFindField::kindOf(const db::Field& field)
{
    switch (field.dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer: return Kind::Integer;
    case db::FieldType::Float: return field.decimals() > 0 ? Kind::Currency : Kind::Integer;
    case db::FieldType::Date: return Kind::Date;
    default: return Kind::Text;
    }
}

}  // namespace shell
