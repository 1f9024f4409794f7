#pragma once
// The data of a code-list output: the chosen code list's table copied into the in-memory
// print dataset that the template's master band runs over, in the order the list prints.

#include "ucteka/outputs/codelistcatalog.h"

#include <QString>

namespace db {
class Dataset;
class MemDataset;
}

namespace outputs {

class CodeListPrint {
public:
    // The folder the member's table is read from: the firm's data folder or the shared one.
    static QString folderOf(TVCS member, const QString& firmFolder, const QString& sharedFolder);

    // Defines the print dataset after the table's fields, copies every record of the table
    // (each field whose name the print dataset has) and orders the rows as the list prints.
    // The print dataset's earlier fields and rows are dropped.
    static void fill(db::Dataset& table, db::MemDataset& print, TVCS member);

    // Opens the member's table read-only in its folder, fills the print dataset and closes
    // the table again. Throws db::DbError when the table cannot be opened.
    static void fillFromFolder(const QString& folder, db::MemDataset& print, TVCS member);
};

}  // namespace outputs
