#include "daxel/core/storage/dbstore.h"

#include "daxel/core/registry/formregistry.h"
#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/dbdataconnection.h"

#include <QRandomGenerator>

namespace daxel {

TDbStore::TDbStore(TDbDataConnection& connection, const QString& formCode)
    : TStore(connection.dialogs()), FormCode(formCode), connection_(connection)
{
    ItemFile = connection.CreateItemFile(formCode);
    ItemFile->Open();
    ValueWidth = ItemFile->ValueWidth();
    Directory = connection.CreateDirectory();
    Directory->Open();
}

TDbStore::~TDbStore()
{
    try {
        ReleaseLock();
        Directory->Close();
        ItemFile->Close();
    } catch (...) {
        // The row's lock goes with the table; nothing more can be done in a destructor.
    }
}

void TDbStore::GetTitle(QString& title)
{
    const QString caption = RecByCode(FormCode).caption;
    if (FileId == -1) {
        title = caption;
        return;
    }
    QString name;
    Directory->GetName(name);
    title = name + QStringLiteral(" - ") + caption;
}

bool TDbStore::Open(bool load)
{
    TStore::Open(load);
    Items.Clear();
    if (load)
        ItemFile->LoadItems(FileId, Items);
    return true;
}

void TDbStore::Exchange(const QString& key, QString& value)
{
    TStore::Exchange(key, value);
    const QString& name = CurrentName;
    if (IsSaving) {
        QStringList parts;
        if (value.isEmpty())
            parts << QString();
        else
            SplitValue(value, parts);
        bool replacing = true;
        int i = 0;
        for (; i < parts.size(); ++i) {
            const QString quoted = u'"' + parts[i] + u'"';
            int index = 0;
            if (replacing && Items.FindIndex(name, key, index, i)) {
                Items.SetValue(index, quoted);
                continue;
            }
            replacing = false;
            Items.Add(name, key, quoted, i);
        }
        // A value that became shorter leaves no stale parts.
        if (replacing) {
            int index = 0;
            while (Items.FindIndex(name, key, index, i))
                Items.Delete(index);
        }
        return;
    }
    QString joined;
    QString part;
    bool any = false;
    for (int i = 0; Items.Find(name, key, part, i); ++i) {
        JoinPart(joined, part.mid(1, part.size() - 2));
        any = true;
    }
    if (any)
        value = joined;
}

void TDbStore::SplitValue(const QString& value, QStringList& parts)
{
    parts.clear();
    const int width = qMax(1, ValueWidth - 2);
    for (qsizetype at = 0; at < value.size(); at += width)
        parts << value.mid(at, width);
    if (parts.isEmpty())
        parts << QString();
}

void TDbStore::JoinPart(QString& value, const QString& part)
{
    value += part;
}

bool TDbStore::OpenDocument(int fileId, bool asCopy)
{
    if (!Directory->Locate(fileId))
        return false;
    if (!asCopy && !Directory->LockCurrent())
        return false;
    IsNew = asCopy;
    FileId = fileId;
    if (asCopy)
        Directory->GetName(DocName);
    return true;
}

void TDbStore::ReleaseLock()
{
    Directory->UnlockCurrent();
}

void TDbStore::CopyItemsFrom(TDbStore& source)
{
    source.Items.CopyTo(Items);
    source.Directory->GetName(DocName);
}

void TDbStore::NewFileId(const QString& code, const QString& name)
{
    int id = 0;
    do
        id = int(QRandomGenerator::global()->bounded(101, 9999999));
    while (Directory->Exists(id));
    Directory->Insert(id, code, name);
    Directory->LockCurrent();
}

bool AskDocumentName(TDbDirectory& directory, QString& name, ui::IUserDialogs& dialogs)
{
    QString text = name;
    if (!InputText(dialogs, QStringLiteral("Uložiť súbor"), QStringLiteral("Zadajte názov (popis)"), text,
                   directory.NameWidth()))
        return false;
    name = text;
    return true;
}

}  // namespace daxel
