#include "ucteka/core/mclientdataset.h"

namespace core {

TMCLientDataSet::TMCLientDataSet()
{
    DataSource.setDataSet(this);
}

void TMCLientDataSet::ClearFieldDef()
{
    if (fieldCount() == 0)
        return;
    clearFields();
}

void TMCLientDataSet::AddFieldDefFromDataSet(const db::Dataset& source)
{
    ClearFieldDef();
    fieldDefs().clear();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const db::Field& f = source.field(i);
        switch (f.dataType()) {
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
            fieldDefs().add(f.fieldName(), db::FieldType::Float, 0, 0, 11);
            break;
        case db::FieldType::Float:
            fieldDefs().add(f.fieldName(), db::FieldType::Float, 0, f.decimals() == 4 ? 4 : 6, 19);
            break;
        case db::FieldType::Date:
            fieldDefs().add(f.fieldName(), db::FieldType::Date);
            break;
        default:
            fieldDefs().add(f.fieldName(), f.dataType(), f.size());
        }
    }
}

}  // namespace core
