#pragma once
// File-level helpers for tables: copying a table's files between folders, the header
// bytes that maintenance rewrites, temporary table names and file-in-use tests.
//
// Names are matched without regard to case. A table's files are every file whose name
// is the table name up to its first '.', then '.', then any extension. Deleting or
// overwriting a file first takes its "open" byte exclusively: Linux would let us remove
// a file another program has open, the data folders rely on that being refused.
// Deletions and copies that fail are skipped silently; header writes throw DbError.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace db {

class TableFiles {
public:
    // Full paths of the table's files in the folder, sorted by name.
    static QStringList filesOf(const QString& folder, const QString& table);

    // Copies the table's files; an existing target file (of any letter case) is replaced
    // only with overwrite and only when nobody has it open. Returns the files copied.
    static int copyTable(const QString& table, const QString& fromFolder, const QString& toFolder, bool overwrite);

    // Deletes the file unless a program (this one included) has it open. True when the
    // file is gone afterwards, also when it did not exist.
    static bool removeIfUnused(const QString& path);

    // Writes the production-index flag (offset 28) of the table's ".dbf", then deletes
    // its ".mdx" and ".cdx" whatever the flag.
    static void setIndexFlag(const QString& dbfPath, quint8 flag);

    // Writes the language-driver byte at offset 29 of the ".dbf" and at offset 31 of
    // the table's ".mdx" when there is one.
    static void setLanguageDriver(const QString& dbfPath, quint8 driver = 0x87);

    // Rewrites the record count (offset 4) when the file size does not fit it: a size
    // within 3 bytes of header + count x record length is kept (end-of-file mark, slack),
    // otherwise the count becomes (size - header) / record length. True when rewritten.
    // A header that cannot be trusted throws DbError DamagedFile and nothing is written.
    static bool repairRecordCount(const QString& dbfPath);

    // Creates an empty "<at most 3 characters of prefix><hex>.tmp" in the folder and
    // returns the same name with ".dbf" (no folder). The ".tmp" file stays.
    static QString tempTableName(const QString& folder, const QString& prefix);

    // True when the file exists and cannot be had for sole read/write use: another
    // opener (here or elsewhere) holds it, or it may not be written.
    static bool isFileLocked(const QString& path);
};

}  // namespace db
