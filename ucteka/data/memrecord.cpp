#include "ucteka/data/memrecord.h"

namespace data {

void TMemRecord::LoadRecord(const db::Dataset& dataset)
{
    FBuffer.clear();
    FFieldNames.clear();
    FFieldType.clear();
    FBuffer.reserve(size_t(dataset.fieldCount()));
    FFieldType.reserve(size_t(dataset.fieldCount()));
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field& f = dataset.field(i);
        if (f.kind() != db::FieldKind::Data)
            continue;
        // Blank text is null to the engine, so it is kept as a null.
        FBuffer.push_back(f.isNull() ? db::Value() : f.value());
        FFieldType.push_back(f.dataType());
        FFieldNames.append(f.fieldName());
    }
}

void TMemRecord::SaveRecord(db::Dataset& dataset) const
{
    for (int i = 0; i < FFieldNames.size(); ++i)
        dataset.fieldByName(FFieldNames.at(i)).setValue(FBuffer.at(size_t(i)));
}

int TMemRecord::indexOf(const QString& fieldName) const
{
    // Field names compare as the engine compares them: without regard to case.
    for (int i = 0; i < FFieldNames.size(); ++i)
        if (FFieldNames.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Value TMemRecord::ValueByName(const QString& fieldName) const
{
    const int i = indexOf(fieldName);
    if (i < 0)
        return {};
    const db::Value& v = FBuffer.at(size_t(i));
    if (!v.isNull())
        return v;
    switch (FFieldType.at(size_t(i))) {
    case db::FieldType::String: return QString();
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Date: return 0;
    case db::FieldType::Float: return 0.0;
    case db::FieldType::Boolean: return false;
    default: return {};
    }
}

bool TMemRecord::FieldIsNull(const QString& fieldName) const
{
    const int i = indexOf(fieldName);
    return i < 0 || FBuffer.at(size_t(i)).isNull();
}

}  // namespace data
