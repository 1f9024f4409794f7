#include "daxel/core/storage/dbffile.h"

#include "daxel/core/registry/formregistry.h"
#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/storagetable.h"
#include "platform/db/field.h"

namespace daxel {

QString ItemsTableName(const QString& formCode)
{
    const TFormRec rec = RecByCode(formCode);
    return rec.country() == 1 && rec.year > 2011 ? QStringLiteral("DXVYKAZY") : QStringLiteral("DXFILES");
}

TDbfFile::TDbfFile(const QString& folder, const QString& formCode, ui::IUserDialogs& dialogs)
    : dialogs_(dialogs), tableName_(ItemsTableName(formCode)), database_(nullptr, folder), table_(&database_, tableName_)
{
    RequireStorageTable(database_, folder, tableName_, dialogs_);
}

void TDbfFile::Open()
{
    table_.open();
    // Every load and save reads one document's rows: keep them together by number.
    if (!table_.indexNames().contains(QStringLiteral("FILEID"), Qt::CaseInsensitive))
        table_.addIndex(QStringLiteral("FILEID"), QStringLiteral("FILEID"));
    table_.setIndexName(QStringLiteral("FILEID"));
}

void TDbfFile::Close()
{
    table_.close();
}

int TDbfFile::ValueWidth()
{
    return table_.fieldByName(QStringLiteral("ITEMVALUE")).size();
}

int TDbfFile::NameWidth()
{
    return table_.fieldByName(QStringLiteral("ITEMNAME")).size();
}

void TDbfFile::rangeOn(int fileId)
{
    table_.setRange({db::Value(fileId)}, {db::Value(fileId)});
    table_.first();
}

void TDbfFile::LoadItems(int fileId, TMemStr& items)
{
    items.Clear();
    if (fileId < 0)
        return;
    rangeOn(fileId);
    for (; !table_.eof(); table_.next()) {
        const QString itemName = FieldText(table_, "ITEMNAME");
        const qsizetype dot = itemName.indexOf(u'.');
        const QString name = dot < 0 ? itemName : itemName.left(dot);
        const QString key = dot < 0 ? QString() : itemName.mid(dot + 1);
        const int part = int(table_.fieldByName(QStringLiteral("PARTNO")).asInteger());
        int existing = 0;
        // A damaged table with a repeated row keeps its first value rather than failing the load.
        if (!items.FindIndex(name, key, existing, part))
            items.Add(name, key, FieldText(table_, "ITEMVALUE"), part);
    }
    table_.cancelRange();
}

void TDbfFile::SaveItems(int fileId, const TMemStr& items)
{
    const int nameWidth = NameWidth();
    database_.startTransaction();
    try {
        rangeOn(fileId);
        std::vector<db::Bookmark> rows;
        for (; !table_.eof(); table_.next())
            rows.push_back(table_.bookmark());
        table_.cancelRange();
        for (int i = 0; i < items.Count(); ++i) {
            QString name, value, key;
            int part = 0;
            items.GetItem(i, name, value, part, key);
            QString itemName = key.isEmpty() ? name : name + u'.' + key;
            if (itemName.size() > nameWidth) {
                ShowUnexpectedError(dialogs_, QStringLiteral("Prilis dlouhy ItemName - ") + itemName);
                itemName.truncate(nameWidth);
            }
            if (size_t(i) < rows.size()) {
                table_.gotoBookmark(rows[size_t(i)]);
                table_.edit();
            } else {
                table_.append();
            }
            table_.fieldByName(QStringLiteral("FILEID")).setAsInteger(fileId);
            table_.fieldByName(QStringLiteral("ITEMNAME")).setAsString(itemName);
            table_.fieldByName(QStringLiteral("PARTNO")).setAsInteger(part);
            table_.fieldByName(QStringLiteral("ITEMVALUE")).setAsString(value);
            table_.post();
        }
        for (size_t i = rows.size(); i > size_t(items.Count()); --i) {
            table_.gotoBookmark(rows[i - 1]);
            table_.remove();
        }
        database_.commit();
    } catch (...) {
        if (table_.state() != db::DsState::Browse)
            table_.cancel();
        table_.cancelRange();
        database_.rollback();
        throw;
    }
    table_.flush();
}

}  // namespace daxel
