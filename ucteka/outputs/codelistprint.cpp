#include "ucteka/outputs/codelistprint.h"

#include "db/database.h"
#include "db/memdataset.h"
#include "db/table.h"

namespace outputs {

QString CodeListPrint::folderOf(TVCS member, const QString& firmFolder, const QString& sharedFolder)
{
    return CodeListCatalog::item(member).shared ? sharedFolder : firmFolder;
}

void CodeListPrint::fill(db::Dataset& table, db::MemDataset& print, TVCS member)
{
    print.close();
    print.setIndexFieldNames(QString());
    print.fieldDefs().clear();
    for (int i = 0; i < table.fieldCount(); ++i)
        print.fieldDefs().add(table.field(i));
    print.createDataSet();

    // Pairs of source and target field, found once rather than per record.
    std::vector<std::pair<db::Field*, db::Field*>> pairs;
    for (int i = 0; i < table.fieldCount(); ++i)
        if (db::Field* target = print.findField(table.field(i).fieldName()))
            pairs.emplace_back(&table.field(i), target);
    print.disableControls();
    for (table.first(); !table.eof(); table.next()) {
        print.append();
        for (const auto& [from, to] : pairs)
            to->setValue(from->value());
        print.post();
    }
    print.enableControls();
    print.setIndexFieldNames(CodeListCatalog::indexFields(member));
    print.first();
}

void CodeListPrint::fillFromFolder(const QString& folder, db::MemDataset& print, TVCS member)
{
    db::Database database;
    database.setFolder(folder);
    db::Table table(&database, CodeListCatalog::item(member).table);
    table.setReadOnly(true);
    table.open();
    fill(table, print, member);
    table.close();
}

}  // namespace outputs
