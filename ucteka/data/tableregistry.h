#pragma once
// The table components of the data modules by name, for code that names a table in text
// (report scripts, maintenance). The data modules fill it when they are created.

#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QString>

#include <utility>
#include <vector>

namespace data {

class TableRegistry {
public:
    explicit TableRegistry(ui::IUserDialogs& dialogs);

    // The data modules searched, in this order; a table of any other module is never found.
    static const QStringList& ModuleOrder();

    // module: the data module's name ("TDM", "TDMJ" ...); the table's component name is its name.
    void addTable(const QString& module, db::Table& table);
    void removeModule(const QString& module);

    // The first table of that component name (without regard to case) in the module order;
    // else "Tabuľka %s nenajdená !" is shown and the result is null.
    db::Table* NajdiTabulku(const QString& meno);

private:
    ui::IUserDialogs& dialogs_;
    std::vector<std::pair<QString, db::Table*>> tables_;
};

}  // namespace data
