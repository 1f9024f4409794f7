#pragma once
// Turns the program's table and file names into native paths. The program spells one file
// in several ways ("FakVy.DBF", "FAKVY.DBF", "fakvy.dbf") and writes Windows paths with '\'
// and "..\"; on a case-sensitive file system the existing file is found without regard to case.

#include <QString>

namespace db {

class PathResolver {
public:
    // '\' becomes '/', a relative path is taken from the folder. The last component and
    // every folder component are matched without regard to case against what exists;
    // components that do not exist keep their spelling (so a new file is created as named).
    static QString resolve(const QString& folder, const QString& name);

    // The same for a name that may lack an extension: "FakVy" finds "FAKVY.DBF".
    static QString resolveTable(const QString& folder, const QString& name, const QString& defaultExtension = QStringLiteral(".dbf"));

    // A folder text with '/' separators and a trailing '/'.
    static QString normalizeFolder(const QString& folder);

    // Finds an entry of the folder whose name equals the name without regard to case;
    // returns the name as it exists, or an empty text.
    static QString findEntry(const QString& folder, const QString& name);
};

}  // namespace db
