#pragma once
// A firm folder with the editor's tables, made from the schema catalogue, and a fixture
// that stores documents in it.

#include "daxel/core/storage/dbfdataconnection.h"
#include "daxel/core/storage/dbstore.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/schemacatalog.h"
#include "platform/db/table.h"
#include "platform/db/tabledef.h"
#include "platform/db/templatebuilder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace daxeltest {

inline void writeStorageTables(const QString& folder, const QStringList& tables = {
                                   QStringLiteral("DXDIR.DBF"), QStringLiteral("DXFILES.DBF"),
                                   QStringLiteral("DXVYKAZY.DBF"), QStringLiteral("DXCFG.DBF")})
{
    static const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR));
    for (const QString& name : tables)
        db::TemplateBuilder::writeTable(*catalog.find(name), folder);
}

// A Slovak double-entry firm with its document tables.
class StorageTest : public ::testing::Test {
protected:
    struct Item {
        QString name;
        QString key;
        QString value;
    };

    StorageTest()
    {
        settings.CountryVariant = 1;
        settings.BookkeepingKind = 2;
        writeStorageTables(dir.path());
    }

    std::unique_ptr<daxel::TDbStore> newStore(const QString& code = QStringLiteral("FSDPFB24"))
    {
        auto store = connection.CreateStore(code);
        return std::unique_ptr<daxel::TDbStore>(static_cast<daxel::TDbStore*>(store.release()));
    }

    // Saves the items as a new document of that name and returns its number.
    int saveNew(const QString& code, const QString& docName, const std::vector<Item>& items)
    {
        auto store = newStore(code);
        store->Open(false);
        for (const Item& item : items) {
            store->CurrentName = item.name;
            QString value = item.value;
            store->Exchange(item.key, value);
        }
        dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), docName);
        EXPECT_TRUE(store->Close());
        return store->FileId;
    }

    // "ITEMNAME=ITEMVALUE" of the document's rows in one items table.
    QStringList storedValues(const QString& table, int fileId)
    {
        db::Database database(nullptr, dir.path());
        db::Table t(&database, table);
        t.open();
        QStringList values;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("FILEID")).asInteger() == fileId)
                values << t.fieldByName(QStringLiteral("ITEMNAME")).asString() + u'=' +
                              t.fieldByName(QStringLiteral("ITEMVALUE")).asString();
        return values;
    }

    testsupport::TempFolder dir;
    testsupport::ScriptedDialogs dialogs;
    daxel::StartupSettings settings;
    daxel::TDbfDataConnection connection{dir.path(), settings, dialogs, nullptr};
};

}  // namespace daxeltest
