#pragma once
// Copies a firm's data folder into another firm's folder: the template folder DATA00\ for a
// new firm, a firm's own folder for its copy or its next period. Only files are copied, not
// subfolders; markers of one program's run (the crash marker, the engine's network lock
// file) and the work files of interrupted runs (".ROZ", ".NEZ") stay behind, and so do the
// tables of the accounting mode the new firm does not use. Files go through the engine's
// file operations, so a table another program is writing is never half copied.

#include <QString>

namespace db {
class SchemaCatalog;
}

namespace data {

class FirmDataCopy {
public:
    enum class Mode { SingleEntry, DoubleEntry };

    // catalog: tells which data module owns a table; without it every table is copied.
    FirmDataCopy(const db::SchemaCatalog* catalog, Mode mode) : catalog_(catalog), mode_(mode) {}

    // Copies the files of fromFolder into toFolder (which must exist), replacing files of the
    // same name. Returns the number of files copied. A file name that is not UTF-8 stops the
    // copy before it begins (db::DbError naming the folder).
    int copy(const QString& fromFolder, const QString& toFolder) const;

    // Whether a file of the source folder is left out.
    bool skipped(const QString& fileName) const;

private:
    const db::SchemaCatalog* catalog_;
    Mode mode_;
};

}  // namespace data
