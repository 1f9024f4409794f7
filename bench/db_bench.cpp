// The table engine against SQLite on the same journal-like rows, each case as a pair in one
// run: a full scan reading three fields, building an index tag, key look-ups, appends with
// three tags maintained, and three SQL statements (a GROUP BY, a join to the chart of
// accounts, an UPDATE of a tenth of the rows in one transaction) that ours runs through the
// virtual tables over the .DBF files. The ratios ours/SQLite are printed at the end.
//
// The reference is a SQLite file database beside the .DBF in the same temporary folder,
// set up the way our engine works so that the comparison is like with like:
//   journal_mode=OFF, synchronous=OFF  our writes neither journal nor sync;
//   mmap_size, cache_size              cover the whole file: our reads come from a mapping;
//   temp_store=MEMORY                  our tags are sorted in memory;
//   BINARY collation                   SQLite's cheapest; ours sorts by the Slovak collation.
// Dates are stored in SQLite as Julian day numbers; both sides hand a QDate to the caller.
// For the SQL statements SQLite keeps its BINARY texts and native tables: the cost of our
// virtual tables and of the Slovak collation is part of what is measured. The chart's
// account column has an index in SQLite, as a real schema has; ours has no tag on either
// side and answers the join from an index the engine builds for the statement, kept while
// the file is unchanged (the first iteration pays for it). The UPDATE runs in a transaction
// on both sides, each with a rollback journal written before the data (see updateSqlite).
// The data are generated once per run in a folder under /tmp that is removed at the end.

#include "db/database.h"
#include "db/dbffile.h"
#include "db/memindex.h"
#include "db/query.h"
#include "db/table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kAppendRows = 100'000;
constexpr int kLookupKeys = 1 << 16;
constexpr int kSyntets = 16;
constexpr int kAnalyts = 625;   // 16 x 625 = 10,000 accounts in the chart

// ---------------------------------------------------------------- rows

// Deterministic generator (splitmix64), so every run measures the same data.
class Rng {
public:
    explicit Rng(quint64 seed) : s_(seed) {}
    quint64 next()
    {
        quint64 z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 s_;
};

struct Row {
    QString cislomr;
    int riadok = 0;
    QDate datum;
    QString syntet, analyt, stredisko, popis;
    QString ucet;   // SYNTET+ANALYT: the key of the chart of accounts
    double ciastka = 0;
    QString mena;
    double kurz = 0;
    bool aktivni = false;
    QString ico, varsym;
};

const std::vector<db::FieldDef>& layout()
{
    static const std::vector<db::FieldDef> f = {
        {"CISLOMR", 'C', 10, 0}, {"RIADOK", 'N', 4, 0},    {"DATUM", 'D', 8, 0},
        {"SYNTET", 'C', 3, 0},   {"ANALYT", 'C', 6, 0},    {"STREDISKO", 'C', 6, 0},
        {"POPIS", 'C', 60, 0},   {"CIASTKA", 'N', 14, 2},  {"MENA", 'C', 3, 0},
        {"KURZ", 'N', 13, 6},    {"AKTIVNI", 'L', 1, 0},   {"ICO", 'C', 8, 0},
        {"VARSYM", 'C', 10, 0},  {"UCET", 'C', 9, 0},
    };
    return f;
}

constexpr const char* kSqlCreate =
    "CREATE TABLE %s(CISLOMR TEXT, RIADOK INTEGER, DATUM INTEGER, SYNTET TEXT, ANALYT TEXT,"
    " STREDISKO TEXT, POPIS TEXT, CIASTKA REAL, MENA TEXT, KURZ REAL, AKTIVNI INTEGER, ICO TEXT, VARSYM TEXT,"
    " UCET TEXT)";

const char* const kAccounts[kSyntets] = {"311", "321", "343", "221", "211", "501", "504", "518",
                                         "602", "604", "395", "012", "022", "112", "331", "336"};

// Names of the synthetic accounts; an analytic account adds its number, so the names of one
// synthetic account share a long prefix, as in a real chart.
const char16_t* const kAccountNames[kSyntets] = {
    u"Odberatelia", u"Dodávatelia", u"Daň z pridanej hodnoty", u"Bankové účty", u"Pokladnica",
    u"Spotreba materiálu", u"Predaný tovar", u"Ostatné služby", u"Tržby za vlastné výkony",
    u"Tržby z predaja tovaru", u"Vnútorné zúčtovanie", u"Samostatné hnuteľné veci",
    u"Dopravné prostriedky", u"Materiál na sklade", u"Zamestnanci", u"Zúčtovanie s inštitúciami SZ a ZP"};

// Journal lines: documents of several agendas interleaved, 1 to 8 lines each, numbered
// upwards within their agenda; descriptions from a pool of Slovak words.
class RowGenerator {
public:
    explicit RowGenerator(quint64 seed) : rng_(seed) {}

    Row next()
    {
        if (line_ >= lines_)
            startDocument();
        Row r;
        r.cislomr = doc_;
        r.riadok = ++line_;
        r.datum = date_;
        r.syntet = QString::fromLatin1(kAccounts[rng_.below(kSyntets)]);
        r.analyt = QStringLiteral("%1").arg(rng_.below(kAnalyts) * 100, 6, 10, QLatin1Char('0'));
        r.ucet = r.syntet + r.analyt;
        r.stredisko = QStringLiteral("ST%1").arg(rng_.below(40), 4, 10, QLatin1Char('0'));
        static const char16_t* const words[] = {
            u"Úhrada", u"faktúry", u"dobropis", u"záloha", u"nájomné", u"služby", u"tovar",
            u"čistiace", u"prostriedky", u"oprava", u"údržba", u"vozidla", u"kancelárske",
            u"potreby", u"mzdy", u"odvody", u"poistné", u"daň", u"z", u"pridanej", u"hodnoty",
            u"Košice", u"Žilina", u"Bratislava", u"Prešov", u"Nitra", u"Trenčín", u"Banská",
            u"Bystrica", u"ďalšie", u"účtovné", u"obdobie", u"vklad", u"výber", u"pokladňa",
            u"bankový", u"výpis", u"ľadový", u"žltý", u"kôň", u"Ťahanovce", u"Ľubovňa"};
        const int len = 12 + rng_.below(48);
        QString p;
        while (p.size() < len) {
            if (!p.isEmpty())
                p += QLatin1Char(' ');
            p += QString::fromUtf16(words[rng_.below(int(std::size(words)))]);
        }
        r.popis = p.left(60).trimmed();
        r.ciastka = double(qint64(rng_.next() % 55'000'000) - 5'000'000) / 100.0;
        static const char* const currencies[] = {"EUR", "EUR", "EUR", "CZK", "USD"};
        r.mena = QString::fromLatin1(currencies[rng_.below(5)]);
        r.kurz = r.mena == QLatin1String("EUR") ? 1.0 : double(1'000'000 + rng_.below(30'000'000)) / 1e6;
        r.aktivni = rng_.below(10) != 0;
        r.ico = ico_;
        r.varsym = QStringLiteral("%1").arg(rng_.next() % 10'000'000'000ull, 10, 10, QLatin1Char('0'));
        return r;
    }

    const QString& document() const { return doc_; }
    bool firstLine() const { return line_ == 1; }

private:
    void startDocument()
    {
        static const char* const agendas[] = {"FV", "FP", "BV", "PD", "ID", "PP"};
        const int a = rng_.below(6);
        doc_ = QStringLiteral("%1%2").arg(QLatin1String(agendas[a])).arg(++counters_[a], 8, 10, QLatin1Char('0'));
        lines_ = 1 + rng_.below(8);
        line_ = 0;
        date_ = QDate(2020, 1, 1).addDays(rng_.below(6 * 365));
        ico_ = rng_.below(3) == 0 ? QString() : QStringLiteral("%1").arg(10'000'000 + rng_.below(89'999'999));
    }

    Rng rng_;
    int counters_[6] = {};
    QString doc_, ico_;
    QDate date_;
    int lines_ = 0, line_ = 0;
};

std::vector<db::Value> toValues(const Row& r)
{
    return {r.cislomr, r.riadok, r.datum, r.syntet, r.analyt, r.stredisko, r.popis,
            r.ciastka, r.mena, r.kurz, r.aktivni, r.ico, r.varsym, r.ucet};
}

// A row with its texts already in UTF-8, as SQLite binds them.
struct SqlRow {
    std::string cislomr, syntet, analyt, stredisko, popis, mena, ico, varsym, ucet;
    int riadok = 0;
    qint64 datum = 0;
    double ciastka = 0, kurz = 0;
    bool aktivni = false;
};

SqlRow toSql(const Row& r)
{
    return {r.cislomr.toStdString(), r.syntet.toStdString(), r.analyt.toStdString(),
            r.stredisko.toStdString(), r.popis.toStdString(), r.mena.toStdString(),
            r.ico.toStdString(), r.varsym.toStdString(), r.ucet.toStdString(), r.riadok,
            r.datum.toJulianDay(), r.ciastka, r.kurz, r.aktivni};
}

// ---------------------------------------------------------------- SQLite helpers

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql)
{
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

std::string createSql(const char* table)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, kSqlCreate, table);
    return buf;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { check(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr), db, sql); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    operator sqlite3_stmt*() const { return s_; }
    void stepDone() { check(sqlite3_step(s_), db_, "step"); sqlite3_reset(s_); }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

void bindRow(sqlite3_stmt* s, const SqlRow& r)
{
    auto text = [s](int i, const std::string& t) { sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_STATIC); };
    text(1, r.cislomr);
    sqlite3_bind_int(s, 2, r.riadok);
    sqlite3_bind_int64(s, 3, r.datum);
    text(4, r.syntet);
    text(5, r.analyt);
    text(6, r.stredisko);
    text(7, r.popis);
    sqlite3_bind_double(s, 8, r.ciastka);
    text(9, r.mena);
    sqlite3_bind_double(s, 10, r.kurz);
    sqlite3_bind_int(s, 11, r.aktivni ? 1 : 0);
    text(12, r.ico);
    text(13, r.varsym);
    text(14, r.ucet);
}

constexpr const char* kSqlInsert = "INSERT INTO %s VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// ---------------------------------------------------------------- the data of one run

struct BenchData {
    std::filesystem::path dir;
    QString dbfPath;
    std::shared_ptr<db::DbfFile> dbf;   // kept open so every cursor shares one file
    sqlite3* sql = nullptr;
    std::vector<QString> lookupKeys;    // existing CISLOMR values in random order
    std::vector<std::string> lookupKeysUtf8;
    std::vector<std::vector<db::Value>> appendRows;
    std::vector<SqlRow> appendSqlRows;
    std::unique_ptr<db::Database> database;   // the folder, for our SQL statements

    BenchData()
    {
        char tmpl[] = "/tmp/db_bench.XXXXXX";
        if (!::mkdtemp(tmpl))
            throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        dbfPath = QString::fromStdString((dir / "DENNIK.DBF").string());
        generate();
    }

    ~BenchData()
    {
        database.reset();
        dbf.reset();
        if (sql)
            sqlite3_close(sql);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void generate()
    {
        std::fprintf(stderr, "Generating %d rows in %s ...\n", kRows, dir.c_str());
        db::DbfFile::create(dbfPath, layout(), db::CodePage::Cp852);
        dbf = db::DbfFile::open(dbfPath);
        db::IndexDef tag;
        tag.name = QStringLiteral("CISLOMR");
        tag.expression = tag.name;
        tag.parts = db::parseKeyExpression(tag.expression, layout());
        dbf->addRunTimeIndex(tag);
        tag.name = tag.expression = QStringLiteral("POPIS");
        tag.parts = db::parseKeyExpression(tag.expression, layout());
        dbf->addRunTimeIndex(tag);

        check(sqlite3_open((dir / "dennik.sqlite").c_str(), &sql), sql, "open");
        exec(sql, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA temp_store=MEMORY;"
                  " PRAGMA cache_size=-524288; PRAGMA mmap_size=1073741824");
        exec(sql, createSql("t"));
        exec(sql, "BEGIN");
        char insertSql[128];
        std::snprintf(insertSql, sizeof insertSql, kSqlInsert, "t");
        Statement ins(sql, insertSql);

        RowGenerator gen(20240501);
        std::vector<QString> documents;
        std::string rec(size_t(dbf->recordLength()), ' ');
        for (int i = 0; i < kRows; ++i) {
            const Row r = gen.next();
            if (gen.firstLine())
                documents.push_back(r.cislomr);
            const std::vector<db::Value> values = toValues(r);
            rec[0] = ' ';
            for (int f = 0; f < int(values.size()); ++f)
                dbf->writeValue(rec.data(), f, values[size_t(f)]);
            dbf->appendRecord(rec.data());
            bindRow(ins, toSql(r));
            ins.stepDone();
        }
        exec(sql, "COMMIT");

        Rng pick(7);
        for (int i = 0; i < kLookupKeys; ++i) {
            lookupKeys.push_back(documents[size_t(pick.below(int(documents.size())))]);
            lookupKeysUtf8.push_back(lookupKeys.back().toStdString());
        }
        // Rows for the append case: another stream of the same kind, not sorted by any tag.
        RowGenerator more(99);
        for (int i = 0; i < kAppendRows; ++i) {
            const Row r = more.next();
            appendRows.push_back(toValues(r));
            appendSqlRows.push_back(toSql(r));
        }
        generateChart();
        database = std::make_unique<db::Database>(nullptr, QString::fromStdString(dir.string()));
        database->open();
    }

    // The chart of accounts: every SYNTET+ANALYT of the journal once, in account order.
    void generateChart()
    {
        const QString path = QString::fromStdString((dir / "OSNOVA.DBF").string());
        db::DbfFile::create(path, {{"UCET", 'C', 9, 0}, {"NAZOV", 'C', 40, 0}}, db::CodePage::Cp852);
        auto chart = db::DbfFile::open(path);
        exec(sql, "CREATE TABLE o(UCET TEXT, NAZOV TEXT)");
        exec(sql, "BEGIN");
        Statement ins(sql, "INSERT INTO o VALUES(?,?)");
        std::string rec(size_t(chart->recordLength()), ' ');
        for (int s = 0; s < kSyntets; ++s) {
            for (int a = 0; a < kAnalyts; ++a) {
                const QString analyt = QStringLiteral("%1").arg(a * 100, 6, 10, QLatin1Char('0'));
                const QString ucet = QString::fromLatin1(kAccounts[s]) + analyt;
                const QString nazov = QString::fromUtf16(kAccountNames[s]) + QLatin1Char(' ') + analyt;
                chart->writeValue(rec.data(), 0, ucet);
                chart->writeValue(rec.data(), 1, nazov);
                chart->appendRecord(rec.data());
                const std::string u = ucet.toStdString(), n = nazov.toStdString();
                sqlite3_bind_text(ins, 1, u.data(), int(u.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(ins, 2, n.data(), int(n.size()), SQLITE_TRANSIENT);
                ins.stepDone();
            }
        }
        exec(sql, "COMMIT");
        exec(sql, "CREATE INDEX o_ucet ON o(UCET)");
    }
};

std::unique_ptr<BenchData> g_data;

BenchData& data()
{
    if (!g_data)
        g_data = std::make_unique<BenchData>();
    return *g_data;
}

// Memory of one tag per row and its mean key length (ours); size of the index per row (SQLite).
struct IndexSize {
    double oursPerRow = 0, keyBytes = 0, sqlitePerRow = 0;
};
std::map<std::string, IndexSize> g_indexSize;

// Sums of what a scan read; both sides of a pair must agree, proving they read the same rows.
struct ScanSum {
    qint64 rows = 0;
    qint64 cents = 0;
    qint64 days = 0;
    qint64 chars = 0;
    bool operator==(const ScanSum&) const = default;
};
ScanSum g_scanOurs, g_scanSqlite;

// ---------------------------------------------------------------- 1. full scan

void scanOurs(benchmark::State& state)
{
    BenchData& d = data();
    db::Table t;
    t.setTableName(d.dbfPath);
    t.open();
    const db::Field& syntet = t.fieldByName(QStringLiteral("SYNTET"));
    const db::Field& ciastka = t.fieldByName(QStringLiteral("CIASTKA"));
    const db::Field& datum = t.fieldByName(QStringLiteral("DATUM"));
    for (auto _ : state) {
        ScanSum sum;
        for (t.first(); !t.eof(); t.next()) {
            const QString s = syntet.asString();
            const double c = ciastka.asFloat();
            const QDate dt = datum.asDate();
            benchmark::DoNotOptimize(s.constData());
            ++sum.rows;
            sum.cents += std::llround(c * 100);
            sum.days += dt.toJulianDay();
            sum.chars += s.size();
        }
        g_scanOurs = sum;
    }
    state.SetItemsProcessed(state.iterations() * g_scanOurs.rows);
}

void scanSqlite(benchmark::State& state)
{
    BenchData& d = data();
    Statement q(d.sql, "SELECT SYNTET, CIASTKA, DATUM FROM t");
    for (auto _ : state) {
        ScanSum sum;
        while (sqlite3_step(q) == SQLITE_ROW) {
            const unsigned char* s = sqlite3_column_text(q, 0);
            const int n = sqlite3_column_bytes(q, 0);
            const double c = sqlite3_column_double(q, 1);
            const QDate dt = QDate::fromJulianDay(sqlite3_column_int64(q, 2));
            benchmark::DoNotOptimize(s);
            ++sum.rows;
            sum.cents += std::llround(c * 100);
            sum.days += dt.toJulianDay();
            sum.chars += n;
        }
        sqlite3_reset(q);
        g_scanSqlite = sum;
    }
    state.SetItemsProcessed(state.iterations() * g_scanSqlite.rows);
}

// ---------------------------------------------------------------- 2. building a tag

void buildOurs(benchmark::State& state, const QString& tag)
{
    BenchData& d = data();
    db::MemIndex* idx = nullptr;
    for (auto _ : state) {
        d.dbf->dropIndexes();
        idx = &d.dbf->index(tag);
        benchmark::DoNotOptimize(idx->size());
    }
    double keyBytes = 0;
    for (quint32 r = 1; r <= d.dbf->recordCount(); ++r)
        keyBytes += double(idx->keyOf(r).size());
    keyBytes /= idx->size();
    const double perRow = double(idx->memoryUsed()) / idx->size();
    state.counters["mem_per_row"] = perRow;
    state.counters["key_bytes"] = keyBytes;
    g_indexSize[tag.toStdString()].oursPerRow = perRow;
    g_indexSize[tag.toStdString()].keyBytes = keyBytes;
}

qint64 pragmaValue(sqlite3* db, const char* sql)
{
    Statement q(db, sql);
    sqlite3_step(q);
    return sqlite3_column_int64(q, 0);
}

// Pages in use: the file's pages less the free ones a dropped index left behind.
qint64 usedPages(sqlite3* db)
{
    return pragmaValue(db, "PRAGMA page_count") - pragmaValue(db, "PRAGMA freelist_count");
}

void buildSqlite(benchmark::State& state, const char* column)
{
    BenchData& d = data();
    const std::string drop = std::string("DROP INDEX IF EXISTS ix_") + column;
    const std::string create = std::string("CREATE INDEX ix_") + column + " ON t(" + column + ")";
    qint64 before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        exec(d.sql, drop);
        before = usedPages(d.sql);
        state.ResumeTiming();
        exec(d.sql, create);
    }
    // The index stays for the look-ups.
    const double perRow = double((usedPages(d.sql) - before) * pragmaValue(d.sql, "PRAGMA page_size")) / kRows;
    state.counters["disk_per_row"] = perRow;
    g_indexSize[column].sqlitePerRow = perRow;
}

// ---------------------------------------------------------------- 3. key look-ups

void findOurs(benchmark::State& state)
{
    BenchData& d = data();
    db::Table t;
    t.setTableName(d.dbfPath);
    t.open();
    t.setIndexName(QStringLiteral("CISLOMR"));
    const db::Field& ciastka = t.fieldByName(QStringLiteral("CIASTKA"));
    std::vector<std::vector<db::Value>> keys;
    for (const QString& k : d.lookupKeys)
        keys.push_back({db::Value(k)});
    size_t i = 0, misses = 0;
    for (auto _ : state) {
        if (!t.findKey(keys[i++ & (kLookupKeys - 1)]))
            ++misses;
        benchmark::DoNotOptimize(ciastka.asFloat());
    }
    if (misses)
        state.SkipWithError("a key that exists was not found");
}

void findSqlite(benchmark::State& state)
{
    BenchData& d = data();
    exec(d.sql, "CREATE INDEX IF NOT EXISTS ix_CISLOMR ON t(CISLOMR)");
    {
        // A look-up that scans the table would compare nothing useful.
        Statement plan(d.sql, "EXPLAIN QUERY PLAN SELECT CIASTKA FROM t WHERE CISLOMR = ?");
        bool indexed = false;
        while (sqlite3_step(plan) == SQLITE_ROW)
            indexed = indexed || std::strstr(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)), "ix_CISLOMR");
        if (!indexed) {
            state.SkipWithError("the look-up does not use the index");
            return;
        }
    }
    Statement q(d.sql, "SELECT CIASTKA FROM t WHERE CISLOMR = ?");
    // One read transaction around the loop: otherwise every statement locks the file and
    // looks for a hot journal, which our look-ups, reading the mapped header, do not do.
    exec(d.sql, "BEGIN");
    size_t i = 0, misses = 0;
    for (auto _ : state) {
        const std::string& k = d.lookupKeysUtf8[i++ & (kLookupKeys - 1)];
        sqlite3_bind_text(q, 1, k.data(), int(k.size()), SQLITE_STATIC);
        if (sqlite3_step(q) != SQLITE_ROW)
            ++misses;
        benchmark::DoNotOptimize(sqlite3_column_double(q, 0));
        sqlite3_reset(q);
    }
    exec(d.sql, "COMMIT");
    if (misses)
        state.SkipWithError("a key that exists was not found");
}

// ---------------------------------------------------------------- 4. appends with three tags

void appendOurs(benchmark::State& state)
{
    BenchData& d = data();
    const QString path = QString::fromStdString((d.dir / "PRIRAST.DBF").string());
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path.toStdString());
        db::DbfFile::create(path, layout(), db::CodePage::Cp852);
        {
            db::Table t;
            t.setTableName(path);
            t.open();
            t.addIndex(QStringLiteral("CISRIAD"), QStringLiteral("CISLOMR+STR(RIADOK,4)"));
            t.addIndex(QStringLiteral("UCET"), QStringLiteral("SYNTET+ANALYT"));
            t.addIndex(QStringLiteral("DATUM"), QStringLiteral("DTOS(DATUM)"));
            // Selecting a tag builds it; a built tag is maintained by every write.
            t.setIndexName(QStringLiteral("UCET"));
            t.setIndexName(QStringLiteral("DATUM"));
            t.setIndexName(QStringLiteral("CISRIAD"));
            state.ResumeTiming();
            for (const std::vector<db::Value>& row : d.appendRows)
                t.appendRecord(row);
            state.PauseTiming();
            if (t.recordCount() != kAppendRows)
                state.SkipWithError("appended rows missing from the tag");
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAppendRows);
}

void appendSqlite(benchmark::State& state)
{
    BenchData& d = data();
    char insertSql[128];
    std::snprintf(insertSql, sizeof insertSql, kSqlInsert, "a");
    for (auto _ : state) {
        state.PauseTiming();
        exec(d.sql, "DROP TABLE IF EXISTS a");
        exec(d.sql, createSql("a"));
        exec(d.sql, "CREATE INDEX a_cisriad ON a(CISLOMR, RIADOK); CREATE INDEX a_ucet ON a(SYNTET, ANALYT);"
                    " CREATE INDEX a_datum ON a(DATUM)");
        {
            Statement ins(d.sql, insertSql);
            state.ResumeTiming();
            exec(d.sql, "BEGIN");
            for (const SqlRow& r : d.appendSqlRows) {
                bindRow(ins, r);
                ins.stepDone();
            }
            exec(d.sql, "COMMIT");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    exec(d.sql, "DROP TABLE IF EXISTS a");
    state.SetItemsProcessed(state.iterations() * kAppendRows);
}

// ---------------------------------------------------------------- 5. SQL statements

// What a grouping query returned; both sides of a pair must agree.
struct GroupSum {
    qint64 groups = 0;
    qint64 chars = 0;    // of the group keys
    qint64 cents = 0;    // the sums, each rounded to cents
    void add(qint64 keyChars, double sum)
    {
        ++groups;
        chars += keyChars;
        cents += std::llround(sum * 100);
    }
    bool operator==(const GroupSum&) const = default;
};
GroupSum g_groupOurs, g_groupSqlite, g_joinOurs, g_joinSqlite;
qint64 g_updatedOurs = 0, g_updatedSqlite = 0;

// %s is the journal, %s the chart.
constexpr const char* kGroupSql = "SELECT SYNTET, SUM(CIASTKA) FROM %s GROUP BY SYNTET";
constexpr const char* kJoinSql =
    "SELECT o.NAZOV, SUM(d.CIASTKA) FROM %s d JOIN %s o ON o.UCET = d.UCET GROUP BY o.NAZOV";
// A tenth of the rows are inactive. The statement is its own inverse, so every iteration
// writes the same rows the same way.
constexpr const char* kUpdateSql = "UPDATE %s SET KURZ = -KURZ WHERE NOT AKTIVNI";

std::string sqlFor(const char* pattern, const char* journal, const char* chart = "")
{
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, journal, chart);
    return buf;
}

void groupingOurs(benchmark::State& state, const char* pattern, GroupSum& out)
{
    BenchData& d = data();
    db::Query q(d.database.get(), QString::fromStdString(sqlFor(pattern, "DENNIK", "OSNOVA")));
    for (auto _ : state) {
        GroupSum sum;
        q.open();
        for (q.first(); !q.eof(); q.next())
            sum.add(q.field(0).asString().size(), q.field(1).asFloat());
        q.close();
        out = sum;
    }
}

void groupingSqlite(benchmark::State& state, const char* pattern, GroupSum& out)
{
    BenchData& d = data();
    Statement q(d.sql, sqlFor(pattern, "t", "o").c_str());
    for (auto _ : state) {
        GroupSum sum;
        while (sqlite3_step(q) == SQLITE_ROW) {
            const QString key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                                                  sqlite3_column_bytes(q, 0));
            sum.add(key.size(), sqlite3_column_double(q, 1));
        }
        sqlite3_reset(q);
        out = sum;
    }
}

void groupOurs(benchmark::State& state) { groupingOurs(state, kGroupSql, g_groupOurs); }
void groupSqlite(benchmark::State& state) { groupingSqlite(state, kGroupSql, g_groupSqlite); }

void joinOurs(benchmark::State& state) { groupingOurs(state, kJoinSql, g_joinOurs); }

void joinSqlite(benchmark::State& state)
{
    BenchData& d = data();
    {
        // The chart must be searched through its index, not scanned or indexed anew per run.
        Statement plan(d.sql, ("EXPLAIN QUERY PLAN " + sqlFor(kJoinSql, "t", "o")).c_str());
        bool indexed = false;
        while (sqlite3_step(plan) == SQLITE_ROW)
            indexed = indexed || std::strstr(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)), "o_ucet");
        if (!indexed) {
            state.SkipWithError("the join does not use the chart's index");
            return;
        }
    }
    groupingSqlite(state, kJoinSql, g_joinSqlite);
}

void updateOurs(benchmark::State& state)
{
    BenchData& d = data();
    db::Query q(d.database.get(), QString::fromStdString(sqlFor(kUpdateSql, "DENNIK")));
    for (auto _ : state) {
        d.database->startTransaction();
        g_updatedOurs = q.execSql();
        d.database->commit();
    }
    state.SetItemsProcessed(state.iterations() * g_updatedOurs);
}

void updateSqlite(benchmark::State& state)
{
    BenchData& d = data();
    // The guarantee of our transaction: a rollback journal written before the data, so that
    // a killed process is undone; neither side syncs its journal. (Ours also syncs the table
    // at commit, which SQLite here does not: the comparison is the stricter for us.)
    exec(d.sql, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF");
    {
        Statement q(d.sql, sqlFor(kUpdateSql, "t").c_str());
        for (auto _ : state) {
            exec(d.sql, "BEGIN");
            q.stepDone();
            g_updatedSqlite = sqlite3_changes(d.sql);
            exec(d.sql, "COMMIT");
        }
    }
    exec(d.sql, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    state.SetItemsProcessed(state.iterations() * g_updatedSqlite);
}

// ---------------------------------------------------------------- summary

// Keeps the real time per iteration of every case for the ratios: the median when the run
// is repeated (--benchmark_repetitions, steadier on a busy machine), else the mean.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}

    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0)
                continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name)))
                seconds[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
            if (median)
                medians_.insert(r.run_name.function_name);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::set<std::string> medians_;
};

struct Pair {
    const char* name;
    double target;   // ours/SQLite must not exceed this
};

const Pair kPairs[] = {
    {"scan_3_fields", 2.0},
    {"build_index/CISLOMR", 1.0},
    {"build_index/POPIS", 1.0},
    {"find_key", 1.0},
    {"append_100k_3_tags", 1.0},
    {"sql_group_by", 2.0},
    {"sql_join_chart", 2.0},
    {"sql_update_10pct", 2.0},
};

std::string humanTime(double s)
{
    char buf[32];
    if (s >= 1e-3)
        std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
    else if (s >= 1e-6)
        std::snprintf(buf, sizeof buf, "%.2f us", s * 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.0f ns", s * 1e9);
    return buf;
}

// False when the two sides of a pair did not read or write the same values.
bool printSummary(const std::map<std::string, double>& seconds)
{
    std::printf("\n%-22s %12s %12s %8s %8s\n", "case", "ours", "SQLite", "ratio", "target");
    for (const Pair& p : kPairs) {
        const auto o = seconds.find(std::string(p.name) + "/ours");
        const auto s = seconds.find(std::string(p.name) + "/sqlite");
        if (o == seconds.end() || s == seconds.end())
            continue;
        const double ratio = o->second / s->second;
        std::printf("%-22s %12s %12s %8.2f %7.1fx %s\n", p.name, humanTime(o->second).c_str(),
                    humanTime(s->second).c_str(), ratio, p.target, ratio <= p.target ? "ok" : "MISSED");
    }
    for (const auto& [column, size] : g_indexSize)
        std::printf("index %s per row: ours %.1f bytes in memory for a %.1f-byte key, SQLite %.1f bytes on disk\n",
                    column.c_str(), size.oursPerRow, size.keyBytes, size.sqlitePerRow);
    if (g_scanOurs.rows && g_scanSqlite.rows && !(g_scanOurs == g_scanSqlite)) {
        std::printf("ERROR: the two scans read different values (rows %lld/%lld)\n",
                    (long long)g_scanOurs.rows, (long long)g_scanSqlite.rows);
        return false;
    }
    const struct {
        const char* name;
        const GroupSum& ours;
        const GroupSum& sqlite;
    } groupings[] = {{"sql_group_by", g_groupOurs, g_groupSqlite}, {"sql_join_chart", g_joinOurs, g_joinSqlite}};
    for (const auto& g : groupings) {
        if (g.ours.groups && g.sqlite.groups && !(g.ours == g.sqlite)) {
            std::printf("ERROR: %s returned different groups (%lld/%lld, cents %lld/%lld)\n", g.name,
                        (long long)g.ours.groups, (long long)g.sqlite.groups, (long long)g.ours.cents,
                        (long long)g.sqlite.cents);
            return false;
        }
    }
    if (g_updatedOurs && g_updatedSqlite && g_updatedOurs != g_updatedSqlite) {
        std::printf("ERROR: the updates changed different numbers of rows (%lld/%lld)\n",
                    (long long)g_updatedOurs, (long long)g_updatedSqlite);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    using benchmark::kMillisecond;
    using benchmark::kNanosecond;
    benchmark::RegisterBenchmark("scan_3_fields/ours", scanOurs)->Unit(kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("scan_3_fields/sqlite", scanSqlite)->Unit(kMillisecond)->UseRealTime();
    for (const char* column : {"CISLOMR", "POPIS"}) {
        const std::string name = std::string("build_index/") + column;
        const QString tag = QString::fromLatin1(column);
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [tag](benchmark::State& s) { buildOurs(s, tag); })
            ->Unit(kMillisecond)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [column](benchmark::State& s) { buildSqlite(s, column); })
            ->Unit(kMillisecond)->UseRealTime()->Iterations(3);
    }
    benchmark::RegisterBenchmark("find_key/ours", findOurs)->Unit(kNanosecond)->UseRealTime();
    benchmark::RegisterBenchmark("find_key/sqlite", findSqlite)->Unit(kNanosecond)->UseRealTime();
    benchmark::RegisterBenchmark("append_100k_3_tags/ours", appendOurs)->Unit(kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("append_100k_3_tags/sqlite", appendSqlite)->Unit(kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("sql_group_by/ours", groupOurs)->Unit(kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("sql_group_by/sqlite", groupSqlite)->Unit(kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("sql_join_chart/ours", joinOurs)->Unit(kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("sql_join_chart/sqlite", joinSqlite)->Unit(kMillisecond)->UseRealTime();
    // An even count leaves the rows as they were.
    benchmark::RegisterBenchmark("sql_update_10pct/ours", updateOurs)->Unit(kMillisecond)->UseRealTime()->Iterations(4);
    benchmark::RegisterBenchmark("sql_update_10pct/sqlite", updateSqlite)->Unit(kMillisecond)->UseRealTime()->Iterations(4);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        if (!printSummary(reporter.seconds))
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "db_bench: %s\n", e.what());
        rc = 1;
    }
    g_data.reset();   // removes the temporary folder
    benchmark::Shutdown();
    return rc;
}
