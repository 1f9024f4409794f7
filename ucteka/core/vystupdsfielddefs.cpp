#include "ucteka/core/vystupdsfielddefs.h"

#include "db/dberror.h"
#include "ucteka/core/fieldfactory.h"

namespace core {

TCustomFieldDef TVystupDSFieldDefs::NewCustomFieldDef(TFieldClass fieldClass, const QString& name, int size,
                                                      const QString& displayFormat)
{
    return TCustomFieldDef{fieldClass, displayFormat, name, size};
}

void TVystupDSFieldDefs::ensureDefined()
{
    if (defined_)
        return;
    defined_ = true;
    DefineFields();
}

const std::vector<TCustomFieldDef>& TVystupDSFieldDefs::Defs()
{
    ensureDefined();
    return defs_;
}

void TVystupDSFieldDefs::FillDs(db::Dataset& dataSet)
{
    ensureDefined();
    for (const TCustomFieldDef& def : defs_) {
        // The factory takes size as a string's width or a floating field's precision.
        TDatasetFieldPtr f = CreateDatasetField(def.Name, dataSet, def.ClassType, def.Name, def.size);
        if (IsNumericFieldClass(def.ClassType))
            f->displayFormat = def.DisplayFormat;
    }
}

TVystupDSFieldDefs& TVystupDSFieldDefs::AddDetail(std::unique_ptr<TVystupDSFieldDefs> detail)
{
    details_.push_back(std::move(detail));
    return *details_.back();
}

TVystupDSFieldDefs& TVystupDSFieldDefs::DetailDefs(int index)
{
    ensureDefined();
    if (index < 0 || size_t(index) >= details_.size())
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("Definícia detailu %1 neexistuje.").arg(index));
    return *details_[size_t(index)];
}

int TVystupDSFieldDefs::DetailCount()
{
    ensureDefined();
    return int(details_.size());
}

}  // namespace core
