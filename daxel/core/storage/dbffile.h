#pragma once
// The item file in DXFILES or DXVYKAZY of the firm's data folder.

#include "daxel/core/storage/dbfile.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/iuserdialogs.h"

namespace daxel {

// "DXVYKAZY" for the Slovak forms of years after 2011, else "DXFILES" (also for an unknown code).
QString ItemsTableName(const QString& formCode);

class TDbfFile : public TDbFile {
public:
    // Throws EDbFileNotFound (after its warning) when the items table is missing.
    TDbfFile(const QString& folder, const QString& formCode, ui::IUserDialogs& dialogs);

    void Open() override;
    void Close() override;
    int ValueWidth() override;
    int NameWidth() override;
    void LoadItems(int fileId, TMemStr& items) override;
    void SaveItems(int fileId, const TMemStr& items) override;

    const QString& tableName() const { return tableName_; }

private:
    void rangeOn(int fileId);

    ui::IUserDialogs& dialogs_;
    QString tableName_;
    db::Database database_;
    db::Table table_;
};

}  // namespace daxel
