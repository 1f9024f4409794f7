#pragma once
// A document kept in the storage tables: a directory row and its items. Items collect in
// memory between Open and Close and are read or written as a whole.

#include "daxel/core/storage/dbdirectory.h"
#include "daxel/core/storage/dbfile.h"
#include "daxel/core/storage/memstr.h"
#include "daxel/core/storage/store.h"

#include <QStringList>

#include <memory>

namespace daxel {

class TDbDataConnection;

class TDbStore : public TStore {
public:
    // Creates and opens the item file and the directory through the connection.
    TDbStore(TDbDataConnection& connection, const QString& formCode);
    ~TDbStore() override;

    std::unique_ptr<TDbFile> ItemFile;
    std::unique_ptr<TDbDirectory> Directory;
    int ValueWidth = 0;
    int FileId = -1;
    QString FormCode;
    QString DocName;
    bool IsNew = true;
    TMemStr Items;
    TMemStr SavedItems;

    void GetTitle(QString& title) override;
    bool Open(bool load) override;
    void Exchange(const QString& key, QString& value) override;
    virtual void SplitValue(const QString& value, QStringList& parts);
    virtual void JoinPart(QString& value, const QString& part);

    bool OpenDocument(int fileId, bool asCopy);
    void ReleaseLock();
    void CopyItemsFrom(TDbStore& source);
    void NewFileId(const QString& code, const QString& name);

    TDbDataConnection& connection() const { return connection_; }

private:
    TDbDataConnection& connection_;
};

// The name of a document to save or rename; true on OK with the name replaced.
bool AskDocumentName(TDbDirectory& directory, QString& name, ui::IUserDialogs& dialogs);

}  // namespace daxel
