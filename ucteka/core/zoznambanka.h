#pragma once
// The list of bank codes (table KODYBANK of the shared folder) with its four fields.

#include "db/table.h"

class TZoznamBanka : public db::Table {
public:
    explicit TZoznamBanka(db::Database* database, const QString& tableName = QStringLiteral("KODYBANK"));

    // Valid while the list is open.
    db::Field* FKod = nullptr;       // KOD_N, the bank code
    db::Field* FKodChar = nullptr;   // KOD_C
    db::Field* FNazov = nullptr;     // NAZOV
    db::Field* FBIC = nullptr;       // KOD_S

private:
    void InitDataSet();
};
