#pragma once
// Opening a storage table of a folder: a missing table is named in a warning and ends the
// caller's work with EDbFileNotFound; the program never creates these tables itself.

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/iuserdialogs.h"

#include <memory>

namespace daxel {

void RequireStorageTable(const db::Database& database, const QString& folder, const QString& tableName,
                         ui::IUserDialogs& dialogs);

// The value of a character column as the storage reads it (right-trimmed).
QString FieldText(db::Table& table, const char* field);

}  // namespace daxel
