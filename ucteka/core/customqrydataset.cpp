#include "ucteka/core/customqrydataset.h"

namespace core {

TCustomQryDataSet::TCustomQryDataSet(TComponentOwner* owner, db::Database* database, const QString& tableName, bool useOrigDS)
    : TCliDataSet(owner, database, tableName, useOrigDS), query_(database, QStringLiteral("SELECT * FROM %1").arg(tableName))
{
    provider_->source = &query_;
    InitDataSet();
}

void TCustomQryDataSet::InitDataSet()
{
    triggers_ = std::make_unique<TTriggers>();
    provider_->beforeUpdateRecord = [this](db::DeltaRecord& d, db::UpdateKind kind, bool&) {
        triggers_->fire(kind == db::UpdateKind::Insert   ? TTriggerType::ttBoInsert
                        : kind == db::UpdateKind::Modify ? TTriggerType::ttBoUpdate
                                                         : TTriggerType::ttBoDelete,
                        d);
    };
    provider_->afterUpdateRecord = [this](const db::DeltaRecord& d, db::UpdateKind kind) {
        db::DeltaRecord copy = d;
        triggers_->fire(kind == db::UpdateKind::Insert   ? TTriggerType::ttAInsert
                        : kind == db::UpdateKind::Modify ? TTriggerType::ttAUpdate
                                                         : TTriggerType::ttADelete,
                        copy);
    };
}

void TCustomQryDataSet::setTableName(const QString& name)
{
    TCliDataSet::setTableName(name);
    query_.setSql(QStringLiteral("SELECT * from %1").arg(name));
}

void TCustomQryDataSet::setQueryString(const QString& sql)
{
    query_.setSql(sql);
}

}  // namespace core
