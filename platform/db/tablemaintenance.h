#pragma once
// Maintenance of whole tables on their files: pack, empty, index regeneration, rename and
// the rebuild of a table in the layout of its template.
//
// Each step needs sole use of the table: it takes the table's "open" byte exclusively and
// refuses with DbError TableBusy while anyone, another cursor of this process included, has
// the table open. SQL of this process and running transactions hold table files without that
// byte; a table they hold is refused the same way, so callers detach their database's SQL
// (Database::closeDatasets or sql().detachAll()) before maintenance.
//
// Rewrites never touch the old files until the new ones are complete: the new table is
// written under a temporary name beside the old one and then renamed over it. A damaged
// table gives DbError DamagedFile and stays as it is.

#include <QString>
#include <QStringList>

namespace db {

class TableMaintenance {
public:
    // Drops the records marked as deleted and the memo blocks no live record refers to.
    static void pack(const QString& path);

    // Reads every live record and lists what reads as blank because it is damaged: number
    // fields that hold no whole number, memo fields that refer to no memo of the memo file.
    // One Slovak line per finding, none for a sound table. Writes nothing; a table that
    // cannot be opened at all gives its DbError.
    static QStringList checkTable(const QString& path);

    // No records, the same layout; the memo file starts empty.
    static void emptyTable(const QString& path);

    // Index tags live in memory and are built on first use: the process forgets its object of
    // the table, clears the production-index flag and deletes stray ".mdx" and ".cdx" files.
    static void regenerateIndexes(const QString& path);

    // Renames every file of the table (name before the first '.' plus any extension) to the
    // new name, keeping each extension as spelled. Refuses when a file of the new name exists.
    static void renameTable(const QString& folder, const QString& oldName, const QString& newName);

    // Gives the table the layout of the template table: the old table is renamed to "u_" +
    // its name, a new table with the template's fields is filled from it (fields matched by
    // name, texts as stored bytes; extraMappings "DEST=SRC" add pairs, applied only when the
    // old table has SRC), put in place, and "u_" + name is deleted. A failure before the new
    // table is in place renames the old one back.
    // Left over from a run that broke off: when "u_" + name exists beside the table, it is
    // kept as "_u_" + name and removed; when it exists without the table, it is the source.
    static void rebuildFromTemplate(const QString& path, const QString& templatePath,
                                    const QStringList& extraMappings = {});

    // Puts a complete table written under a temporary name (its ".dbf" and, when it has memo
    // fields, its ".dbt") in place of the table at dbfPath, which may not exist yet. The old
    // memo file when the new table has none and the old index files are deleted. Needs sole
    // use of the old table; on failure the old table stays and the new files are deleted.
    static void installTable(const QString& newDbfPath, const QString& dbfPath);
};

}  // namespace db
