#include "ucteka/core/fieldfactory.h"

#include "db/dberror.h"
#include "db/memdataset.h"

#include <map>
#include <mutex>

namespace core {

namespace {

// The factory's fields of one dataset. The dataset's afterOpen handler holds it, so it
// lives exactly as long as the dataset (or that handler).
struct FieldRegistry {
    std::vector<TDatasetFieldPtr> fields;
};

std::mutex registryMutex;
std::map<const db::Dataset*, std::weak_ptr<FieldRegistry>> registries;

std::shared_ptr<FieldRegistry> findRegistry(const db::Dataset& ds)
{
    std::lock_guard lock(registryMutex);
    const auto it = registries.find(&ds);
    return it == registries.end() ? nullptr : it->second.lock();
}

void applyAll(db::Dataset& ds, const FieldRegistry& reg)
{
    for (const TDatasetFieldPtr& made : reg.fields) {
        db::Field* f = ds.findField(made->fieldName());
        if (!f) {
            ds.close();
            throw db::DbError(db::ErrorCode::FieldNotFound,
                              QStringLiteral("%1: pole %2 nenájdené.").arg(ds.name, made->fieldName()), ds.name);
        }
        made->applyTo(*f);
    }
}

std::shared_ptr<FieldRegistry> registryOf(db::Dataset& ds)
{
    if (auto reg = findRegistry(ds))
        return reg;
    auto reg = std::make_shared<FieldRegistry>();
    {
        std::lock_guard lock(registryMutex);
        // Forget datasets gone since; their handlers, and with them their registries, went too.
        std::erase_if(registries, [](const auto& kv) { return kv.second.expired(); });
        registries[&ds] = reg;
    }
    auto previous = ds.events.afterOpen;
    ds.events.afterOpen = [reg, previous](db::Dataset& d) {
        applyAll(d, *reg);
        if (previous)
            previous(d);
    };
    return reg;
}

void addDefinition(db::MemDataset& mem, const TDatasetField& made)
{
    if (mem.fieldDefs().find(made.fieldName()))
        return;   // a definition made before (copied from a table) is the column
    switch (made.fieldClass()) {
    case TFieldClass::Integer: mem.fieldDefs().add(made.fieldName(), db::FieldType::Integer); break;
    case TFieldClass::SmallInt: mem.fieldDefs().add(made.fieldName(), db::FieldType::SmallInt); break;
    case TFieldClass::String:
    case TFieldClass::QryString:
    case TFieldClass::CdsString: mem.fieldDefs().add(made.fieldName(), db::FieldType::String, made.size); break;
    // Floating columns: precision is what is shown, never a rounding of what is stored.
    case TFieldClass::Currency6: mem.fieldDefs().add(made.fieldName(), db::FieldType::Float, 0, 6); break;
    case TFieldClass::Float: mem.fieldDefs().add(made.fieldName(), db::FieldType::Float); break;
    case TFieldClass::Boolean: mem.fieldDefs().add(made.fieldName(), db::FieldType::Boolean); break;
    case TFieldClass::Memo: mem.fieldDefs().add(made.fieldName(), db::FieldType::Memo); break;
    case TFieldClass::DateTime:
    case TFieldClass::Date: mem.fieldDefs().add(made.fieldName(), db::FieldType::Date); break;
    }
}

}  // namespace

TDatasetFieldPtr CreateDatasetField(const QString& fieldName, db::Dataset& dataset, TFieldClass fieldClass,
                                    const QString& displayLabel, int size)
{
    auto made = std::make_shared<TDatasetField>(dataset, fieldName, fieldClass);
    if (!displayLabel.isEmpty())
        made->displayLabel = displayLabel;
    if (fieldClass == TFieldClass::Float || fieldClass == TFieldClass::Currency6)
        made->precision = size;
    else
        made->size = size;

    if (auto existing = findRegistry(dataset)) {
        for (const TDatasetFieldPtr& f : existing->fields)
            if (f->Name.compare(made->Name, Qt::CaseInsensitive) == 0)
                throw db::DbError(db::ErrorCode::InvalidOperation,
                                  QStringLiteral("Komponent s názvom %1 už existuje.").arg(made->Name), dataset.name);
    }
    auto* mem = dynamic_cast<db::MemDataset*>(&dataset);
    if (mem) {
        if (mem->active())
            throw db::DbError(db::ErrorCode::InvalidOperation,
                              QStringLiteral("%1: pole %2 nemožno pridať do otvoreného datasetu.").arg(dataset.name, fieldName),
                              dataset.name);
        addDefinition(*mem, *made);
    }
    registryOf(dataset)->fields.push_back(made);
    // A query or table already open shows the field as made from now on.
    if (!mem && dataset.active())
        if (db::Field* f = dataset.findField(fieldName))
            made->applyTo(*f);
    return made;
}

TDatasetFieldPtr CreateIntegerField(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::Integer, label);
}

TDatasetFieldPtr CreateSmallintField(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::SmallInt, label);
}

TDatasetFieldPtr CreateSmallintField2(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::SmallInt, label);
}

TDatasetFieldPtr CreateStringField(const QString& n, db::Dataset& ds, int size, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::String, label, size);
}

TDatasetFieldPtr CreateQryStringField(const QString& n, db::Dataset& ds, int size, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::QryString, label, size);
}

TDatasetFieldPtr CreateCdsStringField(const QString& n, db::Dataset& ds, int size, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::CdsString, label, size);
}

TDatasetFieldPtr CreateCurrency6Field(const QString& n, db::Dataset& ds, int precision, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::Currency6, label, precision);
}

TDatasetFieldPtr CreateFloatField(const QString& n, db::Dataset& ds, int precision, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::Float, label, precision);
}

TDatasetFieldPtr CreateBooleanField(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::Boolean, label);
}

TDatasetFieldPtr CreateMemoField(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::Memo, label);
}

TDatasetFieldPtr CreateDateTimeField(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::DateTime, label);
}

TDatasetFieldPtr CreateDateField(const QString& n, db::Dataset& ds, const QString& label)
{
    return CreateDatasetField(n, ds, TFieldClass::Date, label);
}

std::vector<TDatasetFieldPtr> DatasetFields(const db::Dataset& dataset)
{
    auto reg = findRegistry(dataset);
    return reg ? reg->fields : std::vector<TDatasetFieldPtr>{};
}

db::MemFieldDef& AddBCDFieldDef(db::MemDataset& ds, const QString& name, int precision, int size)
{
    return ds.fieldDefs().add(name, db::FieldType::Float, 0, size, precision);
}

db::MemFieldDef& AddStringFieldDef(db::MemDataset& ds, const QString& name, int size)
{
    return ds.fieldDefs().add(name, db::FieldType::String, size);
}

db::MemFieldDef& AddDateFieldDef(db::MemDataset& ds, const QString& name)
{
    return ds.fieldDefs().add(name, db::FieldType::Date);
}

db::MemFieldDef& AddIntegerFieldDef(db::MemDataset& ds, const QString& name)
{
    return ds.fieldDefs().add(name, db::FieldType::Integer);
}

db::MemFieldDef& AddDateTimeFieldDef(db::MemDataset& ds, const QString& name)
{
    return ds.fieldDefs().add(name, db::FieldType::Date);
}

}  // namespace core
