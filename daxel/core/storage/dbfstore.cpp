#include "daxel/core/storage/dbfstore.h"

namespace daxel {

bool TDbfStore::Close()
{
    bool result = TStore::Close();
    if (IsSaving && IsNew) {
        QString name = DocName;
        if (!AskDocumentName(*Directory, name, dialogs_)) {
            result = false;
        } else {
            Directory->UnlockCurrent();
            NewFileId(FormCode, name);
            FileId = Directory->CurrentFileId;
            IsNew = false;
        }
    }
    if (IsSaving && result)
        ItemFile->SaveItems(FileId, Items);
    if (result)
        Items.CopyTo(SavedItems);
    Items.Clear();
    return result;
}

}  // namespace daxel
