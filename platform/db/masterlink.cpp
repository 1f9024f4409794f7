#include "masterlink.h"

#include "dataset.h"
#include "indexdefs.h"

namespace db {

void MasterLink::setSource(DataSource* source, const QString& fields)
{
    if (!source && dataSource())
        dataSource()->removeLink(this);
    fields_ = fields;
    fieldList_ = IndexDefs::splitFields(fields);
    if (source && source != dataSource())
        source->addLink(this);   // leaves a previous source too
}

Dataset* MasterLink::master() const
{
    return source() ? source()->dataSet() : nullptr;
}

std::vector<Value> MasterLink::key() const
{
    std::vector<Value> key;
    Dataset* m = master();
    if (m && m->active() && !m->isEmpty())
        for (const QString& n : fieldList_)
            key.push_back(m->fieldByName(n).value());
    return key;
}

void MasterLink::dataEvent(DataEvent event, Field* field)
{
    switch (event) {
    case DataEvent::ActiveChanged:
    case DataEvent::DataSetChanged:
    case DataEvent::DataSetScrolled:
        follow_();
        break;
    case DataEvent::RecordChanged:
        if (field && fieldList_.contains(field->fieldName(), Qt::CaseInsensitive))
            follow_();
        break;
    default: break;
    }
}

}  // namespace db
