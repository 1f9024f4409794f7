#pragma once
// The link between a dataset and what shows it: bound controls, grids and detail datasets
// register a DataLink on a DataSource and hear of opening, scrolling, changes and state.

#include <functional>
#include <vector>

namespace db {

class Dataset;
class Field;

enum class DataEvent { ActiveChanged, DataSetChanged, DataSetScrolled, RecordChanged, StateChanged, UpdateData };

class DataLink {
public:
    virtual ~DataLink();
    virtual void dataEvent(DataEvent event, Field* field) = 0;
    class DataSource* dataSource() const { return source_; }

private:
    friend class DataSource;
    class DataSource* source_ = nullptr;
};

class DataSource {
public:
    explicit DataSource(Dataset* dataset = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    void setDataSet(Dataset* dataset);
    Dataset* dataSet() const { return dataset_; }
    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    bool enabled = true;
    bool autoEdit = true;  // a change typed into a bound control puts the dataset into edit state
    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;

    // Called by the dataset.
    void notify(DataEvent event, Field* field = nullptr);

private:
    Dataset* dataset_ = nullptr;
    std::vector<DataLink*> links_;
};

}  // namespace db
