#include "templatebuilder.h"

#include "changelog.h"
#include "dberror.h"
#include "filemodes.h"
#include "dbffile.h"
#include "schemacatalog.h"

#include <QDir>
#include <QFile>
#include <string>

namespace db {

QString TemplateBuilder::folderOf(const TableDef& def)
{
    switch (def.folder) {
    case FolderKind::Firm: return QStringLiteral("DATA00/");
    case FolderKind::Shared: return QStringLiteral("DATA00/DATAS/");
    case FolderKind::Temp: return QStringLiteral("DATA00/DATAT/");
    case FolderKind::Docs: return QStringLiteral("DATA00/DATAD/");
    }
    return QStringLiteral("DATA00/");
}

static Value seedValue(const FieldDef& f, const QString& text)
{
    if (text.isEmpty())
        return {};
    switch (f.type) {
    case 'N':
    case 'F':
        if (f.decimals == 0 && !text.contains(QLatin1Char('.')))
            return Value(text.toLongLong());
        return Value(text.toDouble());
    case 'D': return Value(QDate::fromString(text, QStringLiteral("yyyyMMdd")));
    case 'L': return Value(text == QLatin1String("T"));
    default: return Value(text);
    }
}

void TemplateBuilder::writeTable(const TableDef& def, const QString& folder)
{
    FileModes::makePath(folder);
    const QString path = QDir(folder).filePath(def.name);
    if (def.lockFile) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, FileModes::filePermissions()))
            throwDbError(ErrorCode::Io, QStringLiteral("Súbor nemožno vytvoriť: %1").arg(f.errorString()), path);
        return;
    }
    DbfFile::create(path, def.fields, def.codePage);
    if (def.rows.empty())
        return;
    auto file = DbfFile::open(path, def.codePage);
    std::string rec(size_t(file->recordLength()), ' ');
    for (const QStringList& row : def.rows) {
        std::fill(rec.begin(), rec.end(), ' ');
        for (int i = 0; i < file->fieldCount(); ++i)
            file->writeValue(rec.data(), i, seedValue(def.fields[size_t(i)], i < row.size() ? row[i] : QString()));
        file->appendRecord(rec.data());
    }
    file->flush();
    // A template is copied into firms: like index files, the change log of its seed rows
    // stays out of it.
    file.reset();
    DbfFile::forget(path);
    ChangeLog::discard(path);
}

int TemplateBuilder::build(const QString& programFolder) const
{
    int written = 0;
    const QDir root(programFolder);
    for (const TableDef& def : catalog_.tables()) {
        writeTable(def, root.filePath(folderOf(def)));
        ++written;
    }
    return written;
}

}  // namespace db
