#pragma once
// The configuration store of parameter tables keyed by a referenced row ("REFID").

#include "ucteka/core/dbcfgstore.h"

namespace core {

class TGeneralCfgStore : public TDbCfgStore {
public:
    TGeneralCfgStore(db::Database* database, const QString& tableName);
};

}  // namespace core
