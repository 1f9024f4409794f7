#pragma once
// Fields of record classes and outputs made in code. On an in-memory dataset a created
// field adds its column definition (so create fields while it is closed, before
// createDataSet or open); on any dataset its presentation is set on the live db::Field
// after every open. Field-definition routines add bare definitions to an in-memory dataset.
//
// The presentation is applied from the dataset's afterOpen event, chained in front of the
// handler set at the time of the first created field: a handler assigned later must call
// the one it replaces.

#include "db/fielddefs.h"
#include "ucteka/core/datasetfield.h"

#include <memory>

namespace db {
class Dataset;
class MemDataset;
}

namespace core {

using TDatasetFieldPtr = std::shared_ptr<TDatasetField>;

// A field of the class on the dataset, component name dataset name + field name, display
// label the given one or else the field name. size is a string field's width, a floating
// field's precision; other classes ignore it. Raises db::DbError when the dataset already
// has a field of that component name or an in-memory dataset is open.
TDatasetFieldPtr CreateDatasetField(const QString& fieldName, db::Dataset& dataset, TFieldClass fieldClass,
                                    const QString& displayLabel = {}, int size = 0);

TDatasetFieldPtr CreateIntegerField(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});
TDatasetFieldPtr CreateSmallintField(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});
TDatasetFieldPtr CreateSmallintField2(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});
TDatasetFieldPtr CreateStringField(const QString& fieldName, db::Dataset& dataset, int size, const QString& displayLabel = {});
TDatasetFieldPtr CreateQryStringField(const QString& fieldName, db::Dataset& dataset, int size, const QString& displayLabel = {});
TDatasetFieldPtr CreateCdsStringField(const QString& fieldName, db::Dataset& dataset, int size, const QString& displayLabel = {});
TDatasetFieldPtr CreateCurrency6Field(const QString& fieldName, db::Dataset& dataset, int precision, const QString& displayLabel = {});
TDatasetFieldPtr CreateFloatField(const QString& fieldName, db::Dataset& dataset, int precision, const QString& displayLabel = {});
TDatasetFieldPtr CreateBooleanField(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});
TDatasetFieldPtr CreateMemoField(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});
TDatasetFieldPtr CreateDateTimeField(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});
TDatasetFieldPtr CreateDateField(const QString& fieldName, db::Dataset& dataset, const QString& displayLabel = {});

// The fields the factory made on the dataset, in the order made.
std::vector<TDatasetFieldPtr> DatasetFields(const db::Dataset& dataset);

// Bare definitions of an in-memory dataset (closed), each returned for further setting.
db::MemFieldDef& AddBCDFieldDef(db::MemDataset& dataset, const QString& name, int precision, int size);
db::MemFieldDef& AddStringFieldDef(db::MemDataset& dataset, const QString& name, int size);
db::MemFieldDef& AddDateFieldDef(db::MemDataset& dataset, const QString& name);
db::MemFieldDef& AddIntegerFieldDef(db::MemDataset& dataset, const QString& name);
// The engine keeps dates without a time of day, so this is a date column.
db::MemFieldDef& AddDateTimeFieldDef(db::MemDataset& dataset, const QString& name);

}  // namespace core
