#include "fielddefs.h"

#include "dberror.h"

namespace db {

MemFieldDef& FieldDefs::add(const QString& name, FieldType type, int size, int decimals, int precision)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Definícia poľa nemá meno."));
    if (indexOf(n) >= 0)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 je už definované.").arg(n));
    if (size < 0 || decimals < 0 || precision < 0)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 má zápornú dĺžku.").arg(n));
    MemFieldDef d;
    d.name = n;
    d.type = type;
    d.size = size;
    d.decimals = decimals;
    d.precision = precision;
    defs_.push_back(d);
    return defs_.back();
}

MemFieldDef& FieldDefs::add(const Field& source)
{
    const int size = source.dataType() == FieldType::String ? source.size() : 0;
    // A numeric column of a table keeps its scale: values round as the column would store them.
    const int precision = source.dataType() == FieldType::Float ? source.size() : 0;
    MemFieldDef& d = add(source.fieldName(), source.dataType(), size, source.decimals(), precision);
    d.required = source.required;
    return d;
}

int FieldDefs::indexOf(const QString& name) const
{
    const QString n = name.trimmed();
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const MemFieldDef* FieldDefs::find(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &defs_[size_t(i)];
}

}  // namespace db
