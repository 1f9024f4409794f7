#include "datasource.h"

#include "dataset.h"

#include <algorithm>

namespace db {

DataLink::~DataLink()
{
    if (source_)
        source_->removeLink(this);
}

DataSource::DataSource(Dataset* dataset)
{
    setDataSet(dataset);
}

DataSource::~DataSource()
{
    setDataSet(nullptr);
    for (DataLink* l : links_)
        l->source_ = nullptr;
}

void DataSource::setDataSet(Dataset* dataset)
{
    if (dataset_ == dataset)
        return;
    if (dataset_)
        dataset_->detachDataSource(this);
    dataset_ = dataset;
    if (dataset_)
        dataset_->attachDataSource(this);
    notify(DataEvent::ActiveChanged);
}

void DataSource::addLink(DataLink* link)
{
    if (link->source_)
        link->source_->removeLink(link);
    link->source_ = this;
    links_.push_back(link);
}

void DataSource::removeLink(DataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    link->source_ = nullptr;
}

void DataSource::notify(DataEvent event, Field* field)
{
    if (!enabled)
        return;
    // A link may remove itself while handling the event.
    const std::vector<DataLink*> copy = links_;
    for (DataLink* l : copy)
        if (std::find(links_.begin(), links_.end(), l) != links_.end())
            l->dataEvent(event, field);
    if ((event == DataEvent::DataSetChanged || event == DataEvent::DataSetScrolled || event == DataEvent::RecordChanged) && onDataChange)
        onDataChange(*this, field);
    if (event == DataEvent::StateChanged && onStateChange)
        onStateChange(*this);
}

}  // namespace db
