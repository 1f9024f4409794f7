#pragma once
// Statement parameters kept in the firm's table "VYKAZYP2"; changes are cached until the
// store's SaveCachedChanges. The statement forms derive from it and add their items.

#include "ucteka/core/ucvykazcfgparams.h"

namespace core {

class TVykazP2CfgParams : public TUcVykazCfgParams {
public:
    explicit TVykazP2CfgParams(db::Database* database);
};

}  // namespace core
