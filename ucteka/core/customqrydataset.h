#pragma once
// A record class read through its own query ("SELECT * FROM table") and written back to
// the table, with triggers around the write of each record.

#include "db/query.h"
#include "ucteka/core/clidataset.h"
#include "ucteka/core/trigger.h"

namespace core {

class TCustomQryDataSet : public TCliDataSet {
public:
    TCustomQryDataSet(TComponentOwner* owner, db::Database* database, const QString& tableName, bool useOrigDS = false);

    db::Query& query() { return query_; }
    TTriggers& triggers() { return *triggers_; }
    void setTableName(const QString& name) override;
    void setQueryString(const QString& sql);
    virtual void OpenEmpty() { OpenTable(); }

protected:
    // Record classes extend it (fields, keys, update mode, triggers) after calling this one.
    virtual void InitDataSet();

private:
    db::Query query_;
    std::unique_ptr<TTriggers> triggers_;
};

}  // namespace core
