#include "daxel/core/storage/dbfdirectory.h"

#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/storagetable.h"
#include "platform/db/collation.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"

#include <algorithm>

namespace daxel {

namespace {
const QString kDir = QStringLiteral("DXDIR");

// Deletes every row of the document from one items table.
void deleteItems(db::Database& database, const QString& tableName, int fileId)
{
    db::Table items(&database, tableName);
    items.open();
    if (!items.indexNames().contains(QStringLiteral("FILEID"), Qt::CaseInsensitive))
        items.addIndex(QStringLiteral("FILEID"), QStringLiteral("FILEID"));
    items.setIndexName(QStringLiteral("FILEID"));
    items.setRange({db::Value(fileId)}, {db::Value(fileId)});
    items.first();
    while (!items.eof())
        items.remove();
    items.close();
}
}  // namespace

TDbfDirectory::TDbfDirectory(const QString& folder, bool slovak, ui::IUserDialogs& dialogs)
    : folder_(folder), slovak_(slovak), dialogs_(dialogs), database_(nullptr, folder), table_(&database_, kDir)
{
    TypeColumn = QStringLiteral("Type");
    RequireStorageTable(database_, folder_, kDir, dialogs_);
}

TDbfDirectory::~TDbfDirectory()
{
    if (table_.active() && table_.state() != db::DsState::Browse)
        table_.cancel();
}

void TDbfDirectory::Open()
{
    table_.open();
    if (!table_.indexNames().contains(QStringLiteral("FILEID"), Qt::CaseInsensitive))
        table_.addIndex(QStringLiteral("FILEID"), QStringLiteral("FILEID"));
}

void TDbfDirectory::Close()
{
    UnlockCurrent();
    table_.close();
}

void TDbfDirectory::GetFormCode(QString& code)
{
    code = FieldText(table_, "TYPE");
}

void TDbfDirectory::GetName(QString& name)
{
    name = FieldText(table_, "NAME");
}

void TDbfDirectory::Rename(const QString& name)
{
    table_.fieldByName(QStringLiteral("NAME")).setAsString(name.left(NameWidth()));
}

int TDbfDirectory::NameWidth()
{
    return table_.fieldByName(QStringLiteral("NAME")).size();
}

void TDbfDirectory::FillList(std::vector<TDirRec>& list, const QStringList& codes)
{
    if (codes.isEmpty())
        return;
    std::vector<TDirRec> found;
    for (table_.first(); !table_.eof(); table_.next()) {
        const QString code = FieldText(table_, "TYPE");
        if (codes.contains(code, Qt::CaseInsensitive))
            found.push_back(TDirRec{int(table_.fieldByName(QStringLiteral("FILEID")).asInteger()), code,
                                    FieldText(table_, "NAME")});
    }
    std::stable_sort(found.begin(), found.end(), [](const TDirRec& a, const TDirRec& b) {
        const int byName = db::compareCollated(a.Name.toUpper(), b.Name.toUpper());
        if (byName != 0)
            return byName < 0;
        return db::compareCollated(a.FormCode.toUpper(), b.FormCode.toUpper()) < 0;
    });
    list.insert(list.end(), found.begin(), found.end());
}

void TDbfDirectory::showLockWarning()
{
    ShowWarning(dialogs_, QStringLiteral("Záznam sa nepodarilo zamknúť.\nPravdepodobne je už používaný."));
}

bool TDbfDirectory::LockCurrent()
{
    try {
        table_.edit();
    } catch (const db::DbError& e) {
        if (e.code() != db::ErrorCode::RecordLocked)
            throw;
        showLockWarning();
        return false;
    }
    return true;
}

void TDbfDirectory::UnlockCurrent()
{
    if (table_.active() && table_.state() == db::DsState::Edit)
        table_.post();
}

bool TDbfDirectory::Exists(int fileId)
{
    return table_.locate(QStringLiteral("FILEID"), db::Value(fileId));
}

bool TDbfDirectory::Locate(int fileId)
{
    if (!Exists(fileId)) {
        showLockWarning();
        return false;
    }
    CurrentFileId = fileId;
    return true;
}

void TDbfDirectory::DeleteCurrent()
{
    // The row's own lock gives way to the transaction's, which holds to the commit.
    if (table_.state() == db::DsState::Edit)
        table_.cancel();
    const int fileId = int(table_.fieldByName(QStringLiteral("FILEID")).asInteger());
    database_.startTransaction();
    try {
        deleteItems(database_, QStringLiteral("DXFILES"), fileId);
        if (slovak_)
            deleteItems(database_, QStringLiteral("DXVYKAZY"), fileId);
        if (table_.locate(QStringLiteral("FILEID"), db::Value(fileId)))
            table_.remove();
        database_.commit();
    } catch (...) {
        database_.rollback();
        throw;
    }
}

void TDbfDirectory::Insert(int fileId, const QString& code, const QString& name)
{
    table_.append();
    table_.fieldByName(QStringLiteral("FILEID")).setAsInteger(fileId);
    table_.fieldByName(QStringLiteral("TYPE")).setAsString(code);
    table_.fieldByName(QStringLiteral("NAME")).setAsString(name.left(NameWidth()));
    table_.post();
    CurrentFileId = fileId;
}

}  // namespace daxel
