#include "ucteka/core/vykazp2cfgparams.h"

namespace core {

TVykazP2CfgParams::TVykazP2CfgParams(db::Database* database)
{
    vykazCfg_ = std::make_unique<TGeneralCfgStore>(database, QStringLiteral("VYKAZYP2"));
    vykazCfg_->setCacheChanges(true);
}

}  // namespace core
