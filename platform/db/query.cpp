#include "query.h"

#include "database.h"
#include "dberror.h"
#include "dbffile.h"
#include "ddlparser.h"
#include "lockfile.h"
#include "sqlitehost.h"
#include "sqllint.h"
#include "table.h"
#include "tablemaintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

namespace {

const char* const recnoColumn = "__RECNO__";

Value columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return Value(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: return {};
    }
}

FieldType typeFromDecl(const char* decl)
{
    const QString d = QString::fromLatin1(decl ? decl : "").toUpper();
    if (d.startsWith(QLatin1String("DATE")))
        return FieldType::Date;
    if (d.startsWith(QLatin1String("BOOL")))
        return FieldType::Boolean;
    if (d.startsWith(QLatin1String("INT")))
        return FieldType::Integer;
    if (d.startsWith(QLatin1String("REAL")) || d.startsWith(QLatin1String("NUM")) || d.startsWith(QLatin1String("FLOAT")) || d.startsWith(QLatin1String("DOUBLE")))
        return FieldType::Float;
    if (d.startsWith(QLatin1String("BLOB")))
        return FieldType::Blob;
    return FieldType::String;
}

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// Replaces a table by one with the added fields, keeping every record.
void addFields(Database& database, const QString& tableName, const std::vector<FieldDef>& added)
{
    const QString path = database.tablePath(tableName);
    std::vector<FieldDef> fields;
    CodePage cp = CodePage::Cp1250;
    std::vector<std::vector<Value>> rows;
    {
        Table t(&database, tableName);
        t.setExclusive(true);
        t.open();
        fields = t.file()->fieldDefs();
        cp = t.file()->codePage();
        for (t.first(); !t.eof(); t.next()) {
            std::vector<Value> row;
            for (int i = 0; i < t.fieldCount(); ++i)
                row.push_back(t.field(i).value());
            rows.push_back(std::move(row));
        }
    }
    for (const FieldDef& f : added) {
        for (const FieldDef& e : fields)
            if (e.name.compare(f.name, Qt::CaseInsensitive) == 0)
                throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 už v tabuľke je.").arg(f.name), path);
        fields.push_back(f);
    }
    const QFileInfo info(path);
    const QString tmp = info.absolutePath() + QStringLiteral("/~alt_") + info.fileName();
    DbfFile::create(tmp, fields, cp);
    {
        auto out = DbfFile::open(tmp, cp);
        std::string rec(size_t(out->recordLength()), ' ');
        for (const auto& row : rows) {
            std::fill(rec.begin(), rec.end(), ' ');
            for (size_t i = 0; i < row.size(); ++i)
                out->writeValue(rec.data(), int(i), row[i]);
            out->appendRecord(rec.data());
        }
        out->flush();
    }
    TableMaintenance::installTable(tmp, path);
}

}  // namespace

Query::Query(Database* database, const QString& sql) : database_(database), sql_(sql) {}

Query::~Query()
{
    closeDestroying();
}

void Query::setDatabase(Database* database)
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Databázu otvoreného dotazu nemožno zmeniť."), name);
    database_ = database;
}

void Query::setSql(const QString& sql)
{
    if (active())
        close();
    sql_ = sql;
}

void Query::setParam(const QString& n, const Value& value)
{
    QString key = n.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    params_[key] = value;
}

Value Query::param(const QString& n) const
{
    QString key = n.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    return params_.value(key);
}

QStringList Query::paramNames() const
{
    static const QRegularExpression re(QStringLiteral("(?<![:\\w]):([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList out;
    // Names inside quotes are text, not parameters.
    QString plain = sql_;
    plain.replace(QRegularExpression(QStringLiteral("'[^']*'")), QStringLiteral("''"));
    for (auto it = re.globalMatch(plain); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (!out.contains(n, Qt::CaseInsensitive))
            out << n;
    }
    return out;
}

void Query::bindParams(sqlite3_stmt* st) const
{
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(st, i);
        if (!raw)
            continue;
        const QString key = QString::fromUtf8(raw + 1).toUpper();
        if (!params_.contains(key))
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Parameter :%1 nemá hodnotu.").arg(QString::fromUtf8(raw + 1)), name);
        const Value v = params_.value(key);
        switch (v.type()) {
        case Value::Type::Null: sqlite3_bind_null(st, i); break;
        case Value::Type::Bool: sqlite3_bind_int(st, i, v.toBool() ? 1 : 0); break;
        case Value::Type::Int: sqlite3_bind_int64(st, i, v.toInt()); break;
        case Value::Type::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
        case Value::Type::Date: {
            // Dates go in as ISO text, the form date columns have.
            const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, i, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Type::String: {
            const QByteArray u = v.toString().toUtf8();
            sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Type::Bytes: {
            const QByteArray b = v.toBytes();
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
}

QString Query::singleTable(const QString& sql)
{
    // SELECT <list> FROM <one table> [WHERE ... | ORDER BY ...], nothing that merges rows.
    static const QRegularExpression simple(
        QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)(.+?)\\s+FROM\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)\\s*(?:(?:AS\\s+)?[A-Za-z_]\\w*\\s*)?((?:WHERE|ORDER)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression merging(QStringLiteral("\\b(JOIN|GROUP|UNION|HAVING)\\b|,\\s*(\"[^\"]+\"|[A-Za-z_]\\w*)\\s*(WHERE|$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = simple.match(sql);
    if (!m.hasMatch() || merging.match(sql.mid(m.capturedStart(2))).hasMatch())
        return {};
    QString t = m.captured(2);
    if (t.startsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    return t;
}

void Query::doOpen()
{
    if (!database_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Dotaz nemá databázu."), name);
    SqlLint::check(sql_);
    SqliteHost& host = database_->sql();
    QString text = sql_;
    liveTable_.clear();
    if (requestLive) {
        liveTable_ = singleTable(sql_);
        if (!liveTable_.isEmpty()) {
            static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
            text.replace(select, QStringLiteral("SELECT rowid AS \"%1\", ").arg(QLatin1String(recnoColumn)));
        }
    }
    Statement s;
    s.st = host.prepare(text);
    if (sqlite3_column_count(s.st) == 0)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Príkaz nevracia riadky; spustite ho cez execSql."), name);
    bindParams(s.st);
    const int cols = sqlite3_column_count(s.st);
    const int first = liveTable_.isEmpty() ? 0 : 1;
    std::vector<std::vector<Value>> rows;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(size_t(cols));
        for (int i = 0; i < cols; ++i)
            row.push_back(columnValue(s.st, i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        host.fail(QStringLiteral("Dotaz zlyhal"), sql_);

    // Fields from the declared types of table columns, else from the values.
    fieldDefs().clear();
    QStringList names;
    for (int i = first; i < cols; ++i) {
        QString n = QString::fromUtf8(sqlite3_column_name(s.st, i));
        QString unique = n;
        for (int k = 1; names.contains(unique, Qt::CaseInsensitive); ++k)
            unique = n + QStringLiteral("_%1").arg(k);
        names << unique;
        // The stored column of a table, when the result column is one: its width types the field.
        const DbfFieldInfo* origin = nullptr;
        std::shared_ptr<DbfFile> originFile;
        if (const char* table = sqlite3_column_table_name(s.st, i)) {
            const char* column = sqlite3_column_origin_name(s.st, i);
            const QString path = host.attachedPath(QString::fromUtf8(table));
            if (column && !path.isEmpty()) {
                try {
                    originFile = DbfFile::open(path);
                    const int fi = originFile->fieldIndex(QString::fromUtf8(column));
                    if (fi >= 0)
                        origin = &originFile->field(fi);
                } catch (const DbError&) {
                }
            }
        }
        FieldType type;
        if (origin && origin->type != 'M' && origin->type != 'B' && origin->type != 'G') {
            // As a table cursor types it: wide whole numbers are not 32-bit integers.
            type = fieldTypeForDbase(origin->type, origin->width, origin->decimals);
        } else if (const char* decl = sqlite3_column_decltype(s.st, i)) {
            type = typeFromDecl(decl);
        } else {
            type = FieldType::String;
            for (const auto& r : rows) {
                const Value& v = r[size_t(i)];
                if (v.isNull())
                    continue;
                type = v.type() == Value::Type::Int ? FieldType::Integer
                     : v.type() == Value::Type::Double ? FieldType::Float
                     : v.type() == Value::Type::Bytes ? FieldType::Blob
                                                      : FieldType::String;
                break;
            }
        }
        int size = 0;
        if (type == FieldType::String) {
            // A column of a table keeps the table's width, so rows can be added to the result.
            size = origin && origin->type == 'C' ? origin->width : 1;
            for (const auto& r : rows)
                size = std::max<int>(size, int(r[size_t(i)].toString().size()));
        }
        fieldDefs().add(unique, type, size, type == FieldType::Float ? (origin ? origin->decimals : 6) : 0);
    }
    MemDataset::doOpen();
    rowIds_.clear();
    recnoOf_.clear();
    size_t next = 0;
    loadRows(
        [&](std::vector<Value>& row) {
            if (next >= rows.size())
                return false;
            auto& src = rows[next++];
            for (int i = first; i < cols; ++i) {
                Value v = std::move(src[size_t(i)]);
                const FieldType t = fieldDefs().at(i - first).type;
                if (t == FieldType::Date && !v.isNull())
                    v = Value(parseDateText(v.toString()));
                else if (t == FieldType::Boolean && !v.isNull())
                    v = Value(v.toInt() != 0);
                row[size_t(i - first)] = std::move(v);
            }
            return true;
        },
        &rowIds_);
    if (first)
        for (size_t r = 0; r < rows.size() && r < rowIds_.size(); ++r)
            recnoOf_[rowIds_[r]] = quint32(rows[r][0].toInt());
}

void Query::writeBack(bool inserting)
{
    Table t(database_, liveTable_);
    t.open();
    if (!inserting) {
        const auto it = recnoOf_.find(bookmark().id);
        if (it == recnoOf_.end() || !t.bookmarkValid(Bookmark{it->second}))
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam medzitým zmazal iný užívateľ."), t.filePath());
        t.gotoBookmark(Bookmark{it->second});
        t.edit();
    } else {
        t.append();
    }
    for (int i = 0; i < fieldCount(); ++i) {
        Field& f = field(i);
        if (f.kind() != FieldKind::Data)
            continue;
        if (Field* target = t.findField(f.fieldName()))
            if (inserting || !(f.value() == f.oldValue()))
                target->setValue(f.value());
    }
    t.post();
    lastRecno_ = t.physicalRecNo();
}

void Query::doPost(bool inserting)
{
    if (liveTable_.isEmpty()) {
        if (requestLive)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Výsledok tohto dotazu nemožno upravovať."), name);
        MemDataset::doPost(inserting);
        return;
    }
    writeBack(inserting);
    MemDataset::doPost(inserting);
    if (inserting)
        recnoOf_[bookmark().id] = lastRecno_;
}

void Query::doDelete()
{
    if (!liveTable_.isEmpty()) {
        const auto it = recnoOf_.find(bookmark().id);
        if (it != recnoOf_.end()) {
            Table t(database_, liveTable_);
            t.open();
            if (t.bookmarkValid(Bookmark{it->second})) {
                t.gotoBookmark(Bookmark{it->second});
                t.remove();
            }
        }
    }
    MemDataset::doDelete();
}

int Query::execSql()
{
    if (!database_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Dotaz nemá databázu."), name);
    const DdlStatement ddl = DdlParser::parse(sql_);
    if (ddl.kind == DdlStatement::Kind::Create) {
        const QString path = database_->tablePath(ddl.table);
        if (QFileInfo::exists(path))
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka už existuje."), path);
        DbfFile::create(path, ddl.fields, CodePage::Cp1250);
        return 0;
    }
    if (ddl.kind == DdlStatement::Kind::AlterAdd) {
        database_->sql().detachAll();  // the file is replaced
        addFields(*database_, ddl.table, ddl.fields);
        return 0;
    }
    SqlLint::check(sql_);
    SqliteHost& host = database_->sql();
    Statement s;
    s.st = host.prepare(sql_);
    bindParams(s.st);
    const bool own = !database_->inTransaction();
    if (own)
        database_->startTransaction();
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        if (own)
            database_->rollback();
        host.fail(QStringLiteral("Príkaz SQL zlyhal"), sql_);
    }
    const int changed = sqlite3_changes(host.handle());
    if (own)
        database_->commit();
    return changed;
}

}  // namespace db
