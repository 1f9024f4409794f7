#include "daxel/core/settings/dbfcfgstore.h"

#include "daxel/core/storage/storagetable.h"
#include "platform/db/field.h"

namespace daxel::cfg {

TDbfCfgStore::TDbfCfgStore(const QString& tableName, const QString& folder, ui::IUserDialogs& dialogs)
    : TDBCfgStore(dialogs), database_(nullptr, folder), table_(&database_, tableName)
{
    RequireStorageTable(database_, folder, tableName, dialogs);
    table_.open();
}

bool TDbfCfgStore::locate(const QString& key)
{
    // Exact and case-sensitive, as the keys are written (cut to the column as stored).
    const QString stored = key.left(table_.fieldByName(QStringLiteral("ITEMNAME")).size());
    for (table_.first(); !table_.eof(); table_.next())
        if (FieldText(table_, "ITEMNAME") == stored)
            return true;
    return false;
}

bool TDbfCfgStore::ReadValue(const QStringList& path, const QString& name, QString& value)
{
    if (!locate(MakeKey(path, name)))
        return false;
    value = FieldText(table_, "ITEMVALUE");
    return true;
}

void TDbfCfgStore::WriteValue(const QStringList& path, const QString& name, const QString& value)
{
    const QString key = MakeKey(path, name);
    if (locate(key)) {
        table_.edit();
    } else {
        table_.append();
        table_.fieldByName(QStringLiteral("ITEMNAME"))
            .setAsString(key.left(table_.fieldByName(QStringLiteral("ITEMNAME")).size()));
    }
    table_.fieldByName(QStringLiteral("ITEMVALUE"))
        .setAsString(value.left(table_.fieldByName(QStringLiteral("ITEMVALUE")).size()));
    table_.post();
}

std::unique_ptr<TCfgStore> TDbfCfgConnection::CreateCfgStore()
{
    return std::make_unique<TDbfCfgStore>(QStringLiteral("DXCFG"), folder_, dialogs_);
}

}  // namespace daxel::cfg
