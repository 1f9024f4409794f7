#include "indexdefs.h"

#include "dberror.h"

namespace db {

QStringList IndexDefs::splitFields(const QString& names)
{
    QString n = names;
    n.replace(QLatin1Char(','), QLatin1Char(';'));
    QStringList out;
    for (const QString& part : n.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QStringList MemIndexDef::fieldList() const { return IndexDefs::splitFields(fields); }

bool MemIndexDef::isDescending(const QString& field) const
{
    return descending || IndexDefs::splitFields(descFields).contains(field, Qt::CaseInsensitive);
}

bool MemIndexDef::isCaseInsensitive(const QString& field) const
{
    return caseInsensitive || IndexDefs::splitFields(caseInsFields).contains(field, Qt::CaseInsensitive);
}

MemIndexDef& IndexDefs::add(const QString& name, const QString& fields, bool unique,
                            const QString& descFields, const QString& caseInsFields)
{
    MemIndexDef d;
    d.name = name;
    d.fields = fields;
    d.unique = unique;
    d.descFields = descFields;
    d.caseInsFields = caseInsFields;
    return add(d);
}

MemIndexDef& IndexDefs::add(const MemIndexDef& def)
{
    MemIndexDef d = def;
    d.name = d.name.trimmed();
    if (d.name.isEmpty())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Definícia indexu nemá meno."));
    if (find(d.name))
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Index %1 je už definovaný.").arg(d.name));
    if (d.fieldList().isEmpty())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Index %1 nemá polia.").arg(d.name));
    defs_.push_back(d);
    return defs_.back();
}

const MemIndexDef* IndexDefs::find(const QString& name) const
{
    const QString n = name.trimmed();
    for (const MemIndexDef& d : defs_)
        if (d.name.compare(n, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

}  // namespace db
