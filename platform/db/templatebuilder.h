#pragma once
// Writes the template folders of a program folder from the schema catalogue: DATA00\ (firm
// tables), DATA00\DATAS\ (shared tables), DATA00\DATAT\ (work tables) and DATA00\DATAD\,
// with their seed rows and lock tables. New firms, repairs and upgrades copy from there.

#include <QString>

namespace db {

class SchemaCatalog;
struct TableDef;

class TemplateBuilder {
public:
    explicit TemplateBuilder(const SchemaCatalog& catalog) : catalog_(catalog) {}

    // Writes every table of the catalogue under programFolder; existing template files are
    // replaced (templates hold no user data). Returns the number of files written.
    int build(const QString& programFolder) const;

    // The template folder of a table, relative to the program folder ("DATA00/DATAS/").
    static QString folderOf(const TableDef& def);
    // Writes one table (with its seed rows) into the folder.
    static void writeTable(const TableDef& def, const QString& folder);

private:
    const SchemaCatalog& catalog_;
};

}  // namespace db
