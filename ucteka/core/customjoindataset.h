#pragma once
// A record class over a query that joins several tables; updates go to tableName.

#include "ucteka/core/customqrydataset.h"

namespace core {

class TCustomJoinDataSet : public TCustomQryDataSet {
public:
    TCustomJoinDataSet(TComponentOwner* owner, db::Database* database, const QString& tableName)
        : TCustomQryDataSet(owner, database, tableName)
    {
        provider_->updateTable = tableName;
    }
};

}  // namespace core
