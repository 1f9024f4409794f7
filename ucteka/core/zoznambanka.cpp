#include "ucteka/core/zoznambanka.h"

TZoznamBanka::TZoznamBanka(db::Database* database, const QString& tableName) : db::Table(database, tableName)
{
    name = QStringLiteral("ZoznamBanka");
    events.afterOpen = [this](db::Dataset&) { InitDataSet(); };
    events.afterClose = [this](db::Dataset&) { FKod = FKodChar = FNazov = FBIC = nullptr; };
}

void TZoznamBanka::InitDataSet()
{
    FKod = &fieldByName(QStringLiteral("KOD_N"));
    FKodChar = &fieldByName(QStringLiteral("KOD_C"));
    FNazov = &fieldByName(QStringLiteral("NAZOV"));
    FBIC = &fieldByName(QStringLiteral("KOD_S"));
}
