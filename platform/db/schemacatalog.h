#pragma once
// The schema catalogue: every permanent table of the program as the *.tables files of the
// schema folder declare it (folder kind, owner, fields, index tags, seed rows). The template
// generator writes DATA00\ and its subfolders from it; engines look tags up in it.

#include "db/tabledef.h"

#include <QString>
#include <vector>

namespace db {

class SchemaCatalog {
public:
    // Reads every *.tables file of the folder in name order. Throws DbError (BadCatalogue)
    // naming the file and line of the first fault, also for a table declared in two files.
    static SchemaCatalog loadFolder(const QString& folder);

    // Reads one catalogue text; sourceName is what error messages call it.
    static SchemaCatalog parse(const QString& text, const QString& sourceName);

    // Adds a table; a second table of the same file name (compared without case) throws
    // DbError (BadCatalogue).
    void add(TableDef table);

    // The table of a file name, compared without case; "FakVy" also finds "FakVy.DBF"
    // (a data table before a lock table of the same base name), and a folder part of the
    // name ("..\DATA01\FakVy.DBF") is ignored. nullptr when the catalogue lacks it.
    const TableDef* find(const QString& fileName) const;

    const std::vector<TableDef>& tables() const { return tables_; }

private:
    // Where a table was declared, so that a duplicate names both places.
    struct Origin {
        QString source;
        int line = 0;
    };
    void addFrom(TableDef table, const Origin& origin);

    std::vector<TableDef> tables_;
    std::vector<Origin> origins_;  // parallel to tables_
};

}  // namespace db
