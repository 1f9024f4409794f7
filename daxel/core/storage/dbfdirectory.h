#pragma once
// The directory in the table DXDIR of the firm's data folder. A document is locked for
// other users by keeping its row in edit state, which holds the engine's record lock.

#include "daxel/core/storage/dbdirectory.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/iuserdialogs.h"

namespace daxel {

class TDbfDirectory : public TDbDirectory {
public:
    // Throws EDbFileNotFound (after its warning) when DXDIR is missing. `slovak` makes a
    // delete also clear the items table of the later Slovak forms.
    TDbfDirectory(const QString& folder, bool slovak, ui::IUserDialogs& dialogs);
    ~TDbfDirectory() override;

    void GetFormCode(QString& code) override;
    void GetName(QString& name) override;
    void Rename(const QString& name) override;
    int NameWidth() override;
    void Open() override;
    void Close() override;
    void FillList(std::vector<TDirRec>& list, const QStringList& codes) override;
    bool LockCurrent() override;
    void UnlockCurrent() override;
    bool Exists(int fileId) override;
    bool Locate(int fileId) override;
    void DeleteCurrent() override;
    void Insert(int fileId, const QString& code, const QString& name) override;

private:
    void showLockWarning();

    QString folder_;
    bool slovak_;
    ui::IUserDialogs& dialogs_;
    db::Database database_;
    db::Table table_;
};

}  // namespace daxel
