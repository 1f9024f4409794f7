#include "ucteka/core/datasetfield.h"

#include "db/dataset.h"

namespace core {

bool IsNumericFieldClass(TFieldClass cls)
{
    switch (cls) {
    case TFieldClass::Integer:
    case TFieldClass::SmallInt:
    case TFieldClass::Currency6:
    case TFieldClass::Float: return true;
    default: return false;
    }
}

bool IsStringFieldClass(TFieldClass cls)
{
    return cls == TFieldClass::String || cls == TFieldClass::QryString || cls == TFieldClass::CdsString;
}

TDatasetField::TDatasetField(db::Dataset& dataset, const QString& fieldName, TFieldClass fieldClass)
    : Name(dataset.name + fieldName), displayLabel(fieldName), dataset_(&dataset), fieldName_(fieldName), class_(fieldClass)
{
}

db::Field* TDatasetField::field() const
{
    return dataset_->active() ? dataset_->findField(fieldName_) : nullptr;
}

void TDatasetField::applyTo(db::Field& f) const
{
    f.displayLabel = displayLabel;
    f.displayFormat = displayFormat;
    f.editFormat = editFormat;
    f.editMask = editMask;
    f.displayWidth = displayWidth;
    f.tag = tag;
    f.visible = visible;
    f.readOnly = readOnly;
    f.required = f.required || required;
    if (onGetText)
        f.onGetText = onGetText;
    if (onSetText)
        f.onSetText = onSetText;
    if (onChange)
        f.onChange = onChange;
    if (onValidate)
        f.onValidate = onValidate;
}

}  // namespace core
