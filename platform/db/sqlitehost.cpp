#include "sqlitehost.h"

#include "collation.h"
#include "database.h"
#include "dberror.h"
#include "dbfvtab.h"

#include <QDate>
#include <QRegularExpression>

#include "value.h"

namespace db {

namespace {

int collateSk(void*, int na, const void* a, int nb, const void* b)
{
    return compareCollatedUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// LIKE as the old engine had it: case-sensitive, % any run, _ one character.
bool likeMatch(QStringView pat, QStringView text, QChar escape)
{
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pat.size()) {
            QChar pc = pat[p];
            if (!escape.isNull() && pc == escape && p + 1 < pat.size()) {
                if (pat[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == QLatin1Char('%')) {
                starP = p++;
                starT = t;
                continue;
            } else if (pc == QLatin1Char('_') || pc == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    while (p < pat.size() && pat[p] == QLatin1Char('%'))
        ++p;
    return p == pat.size();
}

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text[, escape]) is how SQLite calls it for "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar esc;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE musí byť jeden znak", -1);
            return;
        }
        esc = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(argText(argv[0]), argText(argv[1]), esc) ? 1 : 0);
}

QDate argDate(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    return parseDateText(argText(v));
}

template <int Part>
void datePartFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = argDate(argv[0]);
    if (!d.isValid())
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

QByteArray hexPath(const QString& path) { return path.toUtf8().toHex(); }

}  // namespace

void registerSqlFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "SK", SQLITE_UTF8, nullptr, collateSk);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, upperFn, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, lowerFn, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFn, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFn, nullptr, nullptr);
    sqlite3_create_function(db, "year", 1, flags, nullptr, datePartFn<0>, nullptr, nullptr);
    sqlite3_create_function(db, "month", 1, flags, nullptr, datePartFn<1>, nullptr, nullptr);
    sqlite3_create_function(db, "day", 1, flags, nullptr, datePartFn<2>, nullptr, nullptr);
}

SqliteHost::SqliteHost(Database& database) : database_(database)
{
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throwDbError(ErrorCode::Io, QStringLiteral("SQL nemožno spustiť."));
    // Sorts and temporary tables in memory: otherwise every sort larger than the cache is
    // written to temporary files in runs and merged back.
    sqlite3_exec(db_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    registerSqlFunctions(db_);
    registerDbfModule(db_, database_, &error_);
}

SqliteHost::~SqliteHost()
{
    sqlite3_close_v2(db_);
}

void SqliteHost::fail(const QString& what, const QString& sql) const
{
    if (error_.code) {
        const VtabError e = error_;
        error_ = {};
        throwDbError(ErrorCode(e.code), e.message, e.file);
    }
    QString msg = what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
    if (!sql.isEmpty())
        msg += QStringLiteral("\n") + sql;
    throwDbError(ErrorCode::BadExpression, msg);
}

void SqliteHost::attachTable(const QString& sqlName, const QString& path)
{
    QString quoted = sqlName;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // The path goes in as hex: no quoting of it can change the statement.
    const QByteArray ddl = "CREATE VIRTUAL TABLE temp.\"" + quoted.toUtf8() + "\" USING dbf('" + hexPath(path) + "')";
    char* err = nullptr;
    if (sqlite3_exec(db_, ddl.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        if (error_.code) {
            const VtabError e = error_;
            error_ = {};
            throwDbError(ErrorCode(e.code), e.message, e.file);
        }
        throwDbError(ErrorCode::TableNotFound, msg, path);
    }
    attached_ << sqlName;
    paths_.insert(sqlName, path);
}

void SqliteHost::detachAll()
{
    for (const QString& n : std::as_const(attached_)) {
        QString quoted = n;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray ddl = "DROP TABLE IF EXISTS temp.\"" + quoted.toUtf8() + "\"";
        sqlite3_exec(db_, ddl.constData(), nullptr, nullptr, nullptr);
    }
    attached_.clear();
    paths_.clear();
}

sqlite3_stmt* SqliteHost::prepare(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    static const QRegularExpression missing(QStringLiteral("^no such table: (?:temp\\.|main\\.)?(.+)$"));
    // Each round attaches one more table the statement names; a statement names few.
    for (int round = 0; round < 64; ++round) {
        sqlite3_stmt* st = nullptr;
        error_ = {};
        const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, nullptr);
        if (rc == SQLITE_OK)
            return st;
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        const auto m = missing.match(msg);
        if (!m.hasMatch())
            fail(QStringLiteral("Chyba v príkaze SQL"), sql);
        const QString name = m.captured(1);
        if (attached_.contains(name))
            fail(QStringLiteral("Chyba v príkaze SQL"), sql);
        attachTable(name, database_.tablePath(name));
    }
    fail(QStringLiteral("Príkaz SQL uvádza priveľa tabuliek"), sql);
}

}  // namespace db
