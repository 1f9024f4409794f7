#pragma once
// The link of a detail dataset to its master data source. Either may be destroyed first: the
// source forgets its links as it goes and the link leaves its source as it goes, so the detail
// never reaches a source that is gone. Tables and in-memory datasets share it.

#include "datasource.h"
#include "value.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace db {

class MasterLink : public DataLink {
public:
    // follow runs whenever the master moved, reopened or changed one of the linked fields.
    explicit MasterLink(std::function<void()> follow) : follow_(std::move(follow)) {}

    void setSource(DataSource* source, const QString& fields);   // nullptr unlinks
    DataSource* source() const { return dataSource(); }
    const QString& fields() const { return fields_; }            // as given: "A;B" or "A,B"
    const QStringList& fieldList() const { return fieldList_; }
    bool linked() const { return source() && !fieldList_.isEmpty(); }
    // The master's dataset, while the source exists and has one.
    Dataset* master() const;
    // The linked fields' values on the master's current record; empty when the master is
    // gone, closed or empty.
    std::vector<Value> key() const;

    void dataEvent(DataEvent event, Field* field) override;

private:
    std::function<void()> follow_;
    QString fields_;
    QStringList fieldList_;
};

}  // namespace db
