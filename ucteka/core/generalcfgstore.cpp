#include "ucteka/core/generalcfgstore.h"

namespace core {

TGeneralCfgStore::TGeneralCfgStore(db::Database* database, const QString& tableName)
    : TDbCfgStore(database, tableName)
{
    userColumn_ = QStringLiteral("REFID");
}

}  // namespace core
