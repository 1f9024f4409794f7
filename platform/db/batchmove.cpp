#include "batchmove.h"

#include "changelog.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "dbffile.h"
#include "pathresolver.h"
#include "sqlitehost.h"
#include "table.h"
#include "tagcache.h"
#include "tablefiles.h"
#include "tablemaintenance.h"
#include "transaction.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace db {

namespace {

struct Column {
    int dest = -1;              // field of the destination file
    Field* source = nullptr;
    bool raw = false;           // stored bytes, no code page conversion
};

std::pair<QString, QString> splitMapping(const QString& mapping)
{
    const int eq = mapping.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {mapping.trimmed(), mapping.trimmed()};
    return {mapping.left(eq).trimmed(), mapping.mid(eq + 1).trimmed()};
}

// Only texts of a table have stored bytes; they go raw into text and memo fields.
bool rawCopy(bool transliterate, bool sourceIsTable, const Field& source, char destType)
{
    if (transliterate || !sourceIsTable)
        return false;
    const bool text = source.dataType() == FieldType::String || source.dataType() == FieldType::Memo;
    return text && (destType == 'C' || destType == 'M');
}

[[noreturn]] void notANumber(const DbfFieldInfo& fi, const Value& v, const QString& path)
{
    throwDbError(ErrorCode::FieldOverflow, QStringLiteral("Pole %1: „%2“ nie je číslo.").arg(fi.name, v.toString()), path);
}

// The value as the destination field takes it; the file itself refuses what does not fit.
Value convertFor(const DbfFieldInfo& fi, const Value& v, const QString& path)
{
    if (v.isNull())
        return v;
    switch (fi.type) {
    case 'N':
    case 'F':
        switch (v.type()) {
        case Value::Type::String: {
            QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                notANumber(fi, v, path);
            return Value(d);
        }
        case Value::Type::Date:
        case Value::Type::Bytes: notANumber(fi, v, path);
        default: return v;
        }
    case 'L':
        if (v.type() == Value::Type::String && v.toString().trimmed().isEmpty())
            return {};
        return Value(v.toBool());
    default: return v;
    }
}

void fillRecord(DbfFile& file, std::string& rec, const std::vector<Column>& columns)
{
    rec.assign(size_t(file.recordLength()), ' ');
    for (const Column& c : columns) {
        const DbfFieldInfo& fi = file.field(c.dest);
        if (c.raw) {
            QByteArray bytes = c.source->asBytes();
            if (fi.type == 'C') {
                while (bytes.endsWith(' '))
                    bytes.chop(1);
                if (bytes.size() > fi.width)
                    throwDbError(ErrorCode::FieldOverflow,
                                 QStringLiteral("Text „%1“ je pre pole %2 (%3 znakov) príliš dlhý.")
                                     .arg(c.source->asString(), fi.name)
                                     .arg(fi.width),
                                 file.path());
                std::memcpy(rec.data() + fi.offset, bytes.constData(), size_t(bytes.size()));
                continue;
            }
            file.writeValue(rec.data(), c.dest, Value(bytes));
            continue;
        }
        file.writeValue(rec.data(), c.dest, convertFor(fi, c.source->value(), file.path()));
    }
}

DbError atRow(const DbError& e, int row)
{
    return DbError(e.code(), e.message() + QStringLiteral(" (%1. záznam zdroja)").arg(row), e.fileName());
}

// The source open and positioned for a walk from its first record; afterwards as it was.
class SourceWalk {
public:
    explicit SourceWalk(Dataset& source) : source_(source), wasActive_(source.active())
    {
        if (!wasActive_)
            source_.open();
        else {
            source_.checkBrowseMode();
            mark_ = source_.bookmark();
        }
        source_.disableControls();
    }
    ~SourceWalk()
    {
        try {
            source_.enableControls();
            if (!wasActive_)
                source_.close();
            else if (mark_.isValid() && source_.bookmarkValid(mark_))
                source_.gotoBookmark(mark_);
        } catch (...) {
        }
    }
    SourceWalk(const SourceWalk&) = delete;
    SourceWalk& operator=(const SourceWalk&) = delete;

private:
    Dataset& source_;
    bool wasActive_;
    Bookmark mark_;
};

// A dBase name for a field of another kind of dataset: letters without diacritics, digits
// and '_', at most 10 characters, unique within the table.
QString dbaseName(const QString& name, QStringList& taken)
{
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D).toUpper()) {
        if (c.isMark())
            continue;
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        out += plain ? c : QLatin1Char('_');
    }
    if (out.isEmpty() || !out[0].isLetter())
        out.prepend(QLatin1Char('F'));
    out = out.left(10);
    QString unique = out;
    for (int k = 1; taken.contains(unique, Qt::CaseInsensitive); ++k) {
        const QString suffix = QString::number(k);
        unique = out.left(10 - suffix.size()) + suffix;
    }
    taken << unique;
    return unique;
}

// The dBase column for a field of a dataset that is not a table. dataSizeWidths gives the
// widths of a dataset written out as a table; otherwise those of the engine's copy.
FieldDef dbaseField(const Field& f, int longest, bool dataSizeWidths)
{
    FieldDef def;
    switch (f.dataType()) {
    case FieldType::String: {
        const int length = f.size() > 0 ? f.size() : std::max(1, longest);
        def.type = 'C';
        def.width = std::min(254, dataSizeWidths ? length + 1 : length);
        break;
    }
    case FieldType::SmallInt:
        def.type = 'N';
        def.width = dataSizeWidths ? 11 : 6;
        break;
    case FieldType::Integer:
        def.type = 'N';
        def.width = 11;
        break;
    case FieldType::Float:
        def.type = 'N';
        def.width = dataSizeWidths ? 19 : 20;
        def.decimals = f.decimals() > 0 ? std::min(f.decimals(), 15) : 6;
        break;
    case FieldType::Boolean:
        def.type = 'L';
        def.width = 1;
        break;
    case FieldType::Date:
        def.type = 'D';
        def.width = 8;
        break;
    case FieldType::Memo:
        def.type = 'M';
        def.width = 10;
        break;
    case FieldType::Blob:
        def.type = 'B';   // binary memo: read back as bytes, not as text
        def.width = 10;
        break;
    }
    return def;
}

// Longest text of each text field without a length, in one walk over the source.
std::vector<int> longestTexts(Dataset& source, const std::vector<Field*>& fields)
{
    std::vector<int> longest(fields.size(), 0);
    std::vector<size_t> open;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->dataType() == FieldType::String && fields[i]->size() <= 0)
            open.push_back(i);
    if (open.empty())
        return longest;
    for (source.first(); !source.eof(); source.next())
        for (size_t i : open)
            longest[i] = std::max(longest[i], int(fields[i]->asString().size()));
    return longest;
}

// Writes the source's records into a new table under a temporary name beside the target and
// puts it in place of the target. Column i of the layout takes fields[i].
int buildAndInstall(Dataset& source, const std::vector<Field*>& fields, const std::vector<FieldDef>& layout,
                    CodePage codePage, bool transliterate, const QString& target)
{
    const QString dir = QFileInfo(target).absolutePath();
    if (!QFileInfo(dir).isDir())
        throwDbError(ErrorCode::Io, QStringLiteral("Adresár %1 neexistuje.").arg(dir), target);
    const QString tmp = dir + QLatin1Char('/') + TableFiles::tempTableName(dir, QStringLiteral("bm"));
    const QFileInfo tmpInfo(tmp);
    const QString tmpBase = tmpInfo.absolutePath() + QLatin1Char('/') + tmpInfo.completeBaseName();
    struct Cleanup {
        QString base;
        bool keepTable = false;
        ~Cleanup()
        {
            QFile::remove(base + QStringLiteral(".tmp"));
            TagCache::discard(base + QStringLiteral(".dbf"));
            ChangeLog::discard(base + QStringLiteral(".dbf"));
            if (!keepTable) {
                DbfFile::forget(base + QStringLiteral(".dbf"));
                QFile::remove(base + QStringLiteral(".dbf"));
                QFile::remove(base + QStringLiteral(".dbt"));
            }
        }
    } cleanup{tmpBase};

    const bool sourceIsTable = dynamic_cast<Table*>(&source) != nullptr;
    int rows = 0;
    {
        DbfFile::create(tmp, layout, codePage);
        const auto file = DbfFile::open(tmp);
        WriteBatch batch(*file);
        std::vector<Column> columns;
        for (size_t i = 0; i < fields.size(); ++i)
            columns.push_back({int(i), fields[i], rawCopy(transliterate, sourceIsTable, *fields[i], layout[i].type)});
        std::string rec;
        for (source.first(); !source.eof(); source.next()) {
            ++rows;
            try {
                fillRecord(*file, rec, columns);
            } catch (const DbError& e) {
                throw atRow(e, rows);
            }
            file->appendRecord(rec.data());
        }
        batch.end();
        file->flush();
    }
    DbfFile::forget(tmp);
    cleanup.keepTable = true;   // from here installTable deletes the new files when it fails
    TableMaintenance::installTable(tmp, target);
    return rows;
}

}  // namespace

BatchMove::BatchMove(Dataset& source, Table& destination, Mode mode, QStringList mappings)
    : source_(source), destination_(destination), mode_(mode), mappings_(std::move(mappings))
{
    mappings_.removeAll(QString());
}

int BatchMove::execute()
{
    return mode_ == Mode::Copy ? copy() : append();
}

int BatchMove::append()
{
    Table& dst = destination_;
    const bool dstWasActive = dst.active();
    if (!dstWasActive)
        dst.open();
    else
        dst.checkBrowseMode();
    struct CloseAfter {
        Table& table;
        bool close;
        ~CloseAfter()
        {
            if (close)
                table.close();
        }
    } closeAfter{dst, !dstWasActive};

    DbfFile& file = *dst.file();
    if (dst.readOnly() || file.readOnly())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka je len na čítanie."), file.path());

    SourceWalk walk(source_);
    const auto* sourceTable = dynamic_cast<Table*>(&source_);
    const bool sourceIsTable = sourceTable != nullptr;
    if (sourceTable && sourceTable->file() == &file)   // the walk would meet its own records
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľku nemožno pripojiť samu k sebe."), file.path());
    std::vector<Column> columns;
    auto add = [&](int dest, Field* src) {
        columns.push_back({dest, src, rawCopy(transliterate, sourceIsTable, *src, file.field(dest).type)});
    };
    if (mappings_.isEmpty()) {
        for (int i = 0; i < file.fieldCount(); ++i)
            if (Field* s = source_.findField(file.field(i).name); s && s->kind() == FieldKind::Data)
                add(i, s);
    } else {
        for (const QString& m : std::as_const(mappings_)) {
            const auto [to, from] = splitMapping(m);
            const int dest = file.fieldIndex(to);
            if (dest < 0)
                throwDbError(ErrorCode::FieldNotFound, QStringLiteral("Pole %1 v cieľovej tabuľke neexistuje.").arg(to), file.path());
            Field* src = source_.findField(from);
            if (!src)
                throwDbError(ErrorCode::FieldNotFound, QStringLiteral("Pole %1 v zdroji presunu neexistuje.").arg(from), source_.name);
            add(dest, src);
        }
    }

    Transaction* tx = dst.database() ? dst.database()->transaction() : nullptr;
    // The header is written once, when the move ends (and synced with the file at its start).
    WriteBatch batch(file);
    const quint32 countBefore = file.recordCount();
    std::vector<quint32> appended;
    std::string rec;
    int rows = 0;
    try {
        for (source_.first(); !source_.eof(); source_.next()) {
            ++rows;
            try {
                fillRecord(file, rec, columns);
            } catch (const DbError& e) {
                throw atRow(e, rows);
            }
            if (tx)
                appended.push_back(file.appendRecord(rec.data(), [&](quint32 n) { tx->noteAppend(file, n); }));
            else
                appended.push_back(file.appendRecord(rec.data()));
        }
    } catch (...) {
        // Inside a transaction its rollback takes the records back; outside, the move does.
        if (!tx) {
            try {
                file.giveBack(appended, countBefore);
            } catch (...) {
            }
        }
        throw;
    }
    batch.end();
    if (dstWasActive)
        dst.refresh();
    return rows;
}

int BatchMove::copy()
{
    Table& dst = destination_;
    // The destination's own cursor would keep its file; it comes back on the new one, and
    // on the old one when the copy fails.
    struct ReopenAfter {
        Table& table;
        bool reopen;
        ~ReopenAfter()
        {
            try {
                if (reopen)
                    table.open();
            } catch (...) {
            }
        }
    } reopenAfter{dst, dst.active()};
    if (reopenAfter.reopen)
        dst.close();
    const QString target = dst.filePath();

    int rows = 0;
    {
        SourceWalk walk(source_);
        auto* table = dynamic_cast<Table*>(&source_);
        if (table && QFileInfo(table->filePath()).canonicalFilePath() == QFileInfo(target).canonicalFilePath()
            && QFileInfo::exists(target))
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľku nemožno kopírovať samu do seba."), target);

        std::vector<std::pair<QString, Field*>> plan;
        if (mappings_.isEmpty()) {
            for (int i = 0; i < source_.fieldCount(); ++i) {
                Field& f = source_.field(i);
                if (!table || f.kind() == FieldKind::Data)
                    plan.emplace_back(f.fieldName(), &f);
            }
        } else {
            for (const QString& m : std::as_const(mappings_)) {
                const auto [to, from] = splitMapping(m);
                Field* src = source_.findField(from);
                if (!src)
                    throwDbError(ErrorCode::FieldNotFound, QStringLiteral("Pole %1 v zdroji presunu neexistuje.").arg(from), source_.name);
                plan.emplace_back(to, src);
            }
        }

        std::vector<Field*> fields;
        for (const auto& p : plan)
            fields.push_back(p.second);
        const std::vector<int> longest = longestTexts(source_, fields);
        std::vector<FieldDef> layout;
        QStringList taken;
        for (size_t i = 0; i < plan.size(); ++i) {
            FieldDef def;
            if (table && plan[i].second->kind() == FieldKind::Data) {
                // A table's own column, as stored.
                const DbfFile& file = *table->file();
                const DbfFieldInfo& fi = file.field(file.fieldIndex(plan[i].second->fieldName()));
                def = {QString(), fi.type, fi.width, fi.decimals};
            } else {
                def = dbaseField(*plan[i].second, longest[i], false);
            }
            def.name = dbaseName(plan[i].first, taken);
            layout.push_back(def);
        }
        // Texts of other datasets go into a table for print and export work, code page 1250.
        const CodePage codePage = table ? table->file()->codePage() : CodePage::Cp1250;
        if (dst.database())
            dst.database()->sql().detachAll();   // SQL must not keep the old file
        rows = buildAndInstall(source_, fields, layout, codePage, transliterate, target);
    }
    if (reopenAfter.reopen) {
        reopenAfter.reopen = false;
        dst.open();
    }
    return rows;
}

int BatchMove::writeNewTable(Dataset& source, const QString& path, CodePage codePage)
{
    QString target = path;
    if (!target.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        target += QStringLiteral(".DBF");
    target = PathResolver::resolve(QString(), target);

    SourceWalk walk(source);
    std::vector<Field*> fields;
    for (int i = 0; i < source.fieldCount(); ++i)
        fields.push_back(&source.field(i));
    const std::vector<int> longest = longestTexts(source, fields);
    std::vector<FieldDef> layout;
    QStringList taken;
    for (size_t i = 0; i < fields.size(); ++i) {
        FieldDef def = dbaseField(*fields[i], longest[i], true);
        def.name = dbaseName(fields[i]->fieldName(), taken);
        layout.push_back(def);
    }
    return buildAndInstall(source, fields, layout, codePage, true, target);
}

}  // namespace db
