// The table engine against SQLite on the same journal-like rows, each case as a pair in one
// run: a full scan reading three fields, building index tags (near-unique keys, and the
// account and date columns with many equal keys, at three table sizes), key look-ups at three
// sizes, appends with three tags in and outside a transaction, three SQL statements (a GROUP
// BY, a join to the chart of accounts, an UPDATE of a tenth of the rows in one transaction)
// that ours runs through the virtual tables over the .DBF files, a fresh process opening the
// table and finding a row through one and through three tags, and a look-up after another
// process appended one or 1,000 rows. Every case runs several times; the summary at the end
// gives the medians, their spread and the ratios ours/SQLite against the targets.
//
// The reference is a SQLite file database beside the .DBF in the same temporary folder,
// set up the way our engine works so that the comparison is like with like:
//   journal_mode=OFF, synchronous=OFF  our writes neither journal nor sync;
//   mmap_size, cache_size              cover the whole file: our reads come from a mapping;
//   temp_store=MEMORY                  our tags are sorted in memory;
//   BINARY collation                   SQLite's cheapest; ours sorts by the Slovak collation.
// Dates are stored in SQLite as Julian day numbers; both sides hand a QDate to the caller.
// For the SQL statements SQLite keeps its BINARY texts and native tables: the cost of our
// virtual tables and of the Slovak collation is part of what is measured; they are compared
// with the file database and with an in-memory copy of it. The chart's account column has an
// index in SQLite, as a real schema has; ours has no tag on either side and answers the join
// from an index the engine builds for the statement, as it answers a GROUP BY from an order it
// sorts; both are kept while the file is unchanged (the first iteration pays for them), and
// the "cold" runs of ours write the journal before each statement, so that they pay every time. Writes in a transaction run with a rollback journal on the
// SQLite side (see updateSqlite); appends outside one are compared with SQLite's appends in
// one transaction (the target) and with its autocommit.
//
// The fresh-process cases run this program again (see childtasks.h); the child measures
// from before it opens the table to after its last look-up, and its peak memory is read
// when it ends. The machine's other load shows as spread: the summary gives CPU-time ratios
// beside the wall-clock ones.
//
//   db_bench [--quick] [--reps N] [benchmark options]
// --quick runs every case on small tables (a check that the benchmark works and both sides
// agree, not a measurement).

#include "benchdata.h"
#include "childtasks.h"

#include "db/database.h"
#include "db/dbffile.h"
#include "db/memindex.h"
#include "db/query.h"
#include "db/table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

using namespace bench;

namespace {

struct Config {
    int small = 250'000, main = 1'000'000, large = 4'000'000;
    int appendRows = 100'000;
    int reps = 5;
    double minTime = 0.5;   // seconds per repetition of the cases that repeat themselves
    bool quick = false;
};
Config g_cfg;

constexpr int kLookupMask = (1 << 16) - 1;

std::string sizeLabel(int rows)
{
    if (rows % 1'000'000 == 0)
        return std::to_string(rows / 1'000'000) + "M";
    if (rows % 1'000 == 0)
        return std::to_string(rows / 1'000) + "k";
    return std::to_string(rows);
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
    BenchData& d = data(g_cfg.main);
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
    BenchData& d = data(g_cfg.main);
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

// The index is the engine's own for a key expression (as for a join), built like a tag.
void buildOurs(benchmark::State& state, int rows, const QString& expression, const std::string& pair)
{
    BenchData& d = data(rows);
    const std::vector<db::KeyPart> parts = db::parseKeyExpression(expression, layout());
    db::MemIndex* idx = nullptr;
    for (auto _ : state) {
        d.dbf->dropIndexes();
        idx = &d.dbf->adHocIndex(parts);
        benchmark::DoNotOptimize(idx->size());
    }
    double keyBytes = 0;
    for (quint32 r = 1; r <= d.dbf->recordCount(); ++r)
        keyBytes += double(idx->keyOf(r).size());
    keyBytes /= idx->size();
    const double perRow = double(idx->memoryUsed()) / idx->size();
    g_indexSize[pair].oursPerRow = perRow;
    g_indexSize[pair].keyBytes = keyBytes;
}

// Pages in use: the file's pages less the free ones a dropped index left behind.
qint64 usedPages(sqlite3* db)
{
    return pragmaValue(db, "PRAGMA page_count") - pragmaValue(db, "PRAGMA freelist_count");
}

// keep: the index stays for the look-ups; the others go, so that no later statement plans
// with them.
void buildSqlite(benchmark::State& state, int rows, const std::string& column, const std::string& pair, bool keep)
{
    BenchData& d = data(rows);
    const std::string drop = "DROP INDEX IF EXISTS ix_" + column;
    const std::string create = "CREATE INDEX ix_" + column + " ON t(" + column + ")";
    qint64 before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        exec(d.sql, drop);
        before = usedPages(d.sql);
        state.ResumeTiming();
        exec(d.sql, create);
    }
    g_indexSize[pair].sqlitePerRow = double((usedPages(d.sql) - before) * pragmaValue(d.sql, "PRAGMA page_size")) / rows;
    if (!keep)
        exec(d.sql, drop);
}

// ---------------------------------------------------------------- 3. key look-ups

void findOurs(benchmark::State& state, int rows)
{
    BenchData& d = data(rows);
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
        if (!t.findKey(keys[i++ & kLookupMask]))
            ++misses;
        benchmark::DoNotOptimize(ciastka.asFloat());
    }
    if (misses)
        state.SkipWithError("a key that exists was not found");
}

void findSqlite(benchmark::State& state, int rows)
{
    BenchData& d = data(rows);
    exec(d.sql, "CREATE INDEX IF NOT EXISTS ix_CISLOMR ON t(CISLOMR)");
    // A look-up that scans the table would compare nothing useful.
    if (!usesIndex(d.sql, "SELECT CIASTKA FROM t WHERE CISLOMR = ?", "ix_CISLOMR")) {
        state.SkipWithError("the look-up does not use the index");
        return;
    }
    Statement q(d.sql, "SELECT CIASTKA FROM t WHERE CISLOMR = ?");
    // One read transaction around the loop: otherwise every statement locks the file and
    // looks for a hot journal, which our look-ups, reading the mapped header, do not do.
    exec(d.sql, "BEGIN");
    size_t i = 0, misses = 0;
    for (auto _ : state) {
        const std::string& k = d.lookupKeysUtf8[i++ & kLookupMask];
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

void appendOurs(benchmark::State& state, bool inTransaction)
{
    BenchData& d = data(g_cfg.main);
    const auto& rows = d.appendRows(g_cfg.appendRows);
    const QString path = QString::fromStdString((d.dir / "PRIRAST.DBF").string());
    for (auto _ : state) {
        state.PauseTiming();
        db::DbfFile::forget(path);
        std::filesystem::remove(path.toStdString());
        db::DbfFile::create(path, layout(), db::CodePage::Cp852);
        {
            db::Table t(&d.database(), QStringLiteral("PRIRAST"));
            t.open();
            for (const JournalTag& tag : kJournalTags)
                t.addIndex(QString::fromLatin1(tag.name), QString::fromLatin1(tag.expression));
            // Selecting a tag builds it; a built tag is maintained by every write.
            for (const JournalTag& tag : kJournalTags)
                t.setIndexName(QString::fromLatin1(tag.name));
            state.ResumeTiming();
            if (inTransaction)
                d.database().startTransaction();
            for (const std::vector<db::Value>& row : rows)
                t.appendRecord(row);
            if (inTransaction)
                d.database().commit();
            state.PauseTiming();
            if (t.recordCount() != int(rows.size()))
                state.SkipWithError("appended rows missing from the tag");
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(rows.size()));
}

void appendSqlite(benchmark::State& state, bool inTransaction)
{
    BenchData& d = data(g_cfg.main);
    const auto& rows = d.appendSqlRows(g_cfg.appendRows);
    // A transaction keeps a rollback journal, as ours does (see updateSqlite).
    if (inTransaction)
        exec(d.sql, "PRAGMA journal_mode=DELETE");
    for (auto _ : state) {
        state.PauseTiming();
        exec(d.sql, "DROP TABLE IF EXISTS a");
        exec(d.sql, createSql("a"));
        exec(d.sql, "CREATE INDEX a_cisriad ON a(CISLOMR, RIADOK); CREATE INDEX a_ucet ON a(SYNTET, ANALYT);"
                    " CREATE INDEX a_datum ON a(DATUM)");
        {
            Statement ins(d.sql, insertSql("a").c_str());
            state.ResumeTiming();
            if (inTransaction)
                exec(d.sql, "BEGIN");
            for (const SqlRow& r : rows) {
                bindRow(ins, r);
                ins.stepDone();
            }
            if (inTransaction)
                exec(d.sql, "COMMIT");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    exec(d.sql, "DROP TABLE IF EXISTS a");
    exec(d.sql, "PRAGMA journal_mode=OFF");
    state.SetItemsProcessed(state.iterations() * qint64(rows.size()));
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
std::map<std::string, GroupSum> g_groups;   // by case name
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

// cold: every run follows a write of the journal, so the orders and indexes the engine keeps
// for the unchanged file are made again within the timing.
void groupingOurs(benchmark::State& state, const char* pattern, const std::string& name, bool cold)
{
    BenchData& d = data(g_cfg.main);
    db::Query q(&d.database(), QString::fromStdString(sqlFor(pattern, "DENNIK", "OSNOVA")));
    const std::string first(d.dbf->record(1), size_t(d.dbf->recordLength()));
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            d.dbf->writeRecord(1, first.data());
            d.dbf->dropIndexes();
            state.ResumeTiming();
        }
        GroupSum sum;
        q.open();
        for (q.first(); !q.eof(); q.next())
            sum.add(q.field(0).asString().size(), q.field(1).asFloat());
        q.close();
        g_groups[name] = sum;
    }
}

void groupingSqlite(benchmark::State& state, const char* pattern, const std::string& name, bool inMemory)
{
    BenchData& d = data(g_cfg.main);
    sqlite3* db = inMemory ? d.memoryCopy() : d.sql;
    const std::string sql = sqlFor(pattern, "t", "o");
    // The chart must be searched through its index, not scanned or indexed anew per run.
    if (std::strstr(pattern, "JOIN") && !usesIndex(db, sql, "o_ucet")) {
        state.SkipWithError("the join does not use the chart's index");
        return;
    }
    Statement q(db, sql.c_str());
    for (auto _ : state) {
        GroupSum sum;
        while (sqlite3_step(q) == SQLITE_ROW) {
            const QString key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                                                  sqlite3_column_bytes(q, 0));
            sum.add(key.size(), sqlite3_column_double(q, 1));
        }
        sqlite3_reset(q);
        g_groups[name] = sum;
    }
}

void updateOurs(benchmark::State& state)
{
    BenchData& d = data(g_cfg.main);
    db::Query q(&d.database(), QString::fromStdString(sqlFor(kUpdateSql, "DENNIK")));
    for (auto _ : state) {
        d.database().startTransaction();
        g_updatedOurs = q.execSql();
        d.database().commit();
    }
    state.SetItemsProcessed(state.iterations() * g_updatedOurs);
}

void updateSqlite(benchmark::State& state)
{
    BenchData& d = data(g_cfg.main);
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

// ---------------------------------------------------------------- 6. several processes

// Times one measured step of a case that runs a child: the wall time as the iteration's,
// the CPU time as a counter.
void report(benchmark::State& state, const Clock& spent)
{
    state.SetIterationTime(spent.wall);
    state.counters["cpu_s"] = spent.cpu;
}

void freshOpen(benchmark::State& state, bool ours, int tags)
{
    BenchData& d = data(g_cfg.main);
    const BenchData::SharedCopy& copy = d.sharedCopy();
    const std::string file = ours ? copy.dbfPath.toStdString() : copy.sqlitePath;
    for (auto _ : state) {
        const ChildResult r = runChild(openArgs(ours, file, tags, d.probe));
        if (r.found != tags)
            state.SkipWithError("the probe row was not found");
        report(state, {r.wall, r.cpu});
        state.counters["peak_MiB"] = r.peakMiB;
    }
}

volatile double g_sink;

void findAfterWriteOurs(benchmark::State& state, int written)
{
    BenchData& d = data(g_cfg.main);
    const BenchData::SharedCopy& copy = d.sharedCopy();
    db::Table t;
    t.setTableName(copy.dbfPath);
    t.open();
    for (const JournalTag& tag : kJournalTags)
        t.addIndex(QString::fromLatin1(tag.name), QString::fromLatin1(tag.expression));
    for (int i = 2; i >= 0; --i)
        t.setIndexName(QString::fromLatin1(kJournalTags[i].name));   // all three built and kept up
    const std::vector<db::Value> key = probeValues(d.probe, 0);
    const db::Field& ciastka = t.fieldByName(QStringLiteral("CIASTKA"));
    for (auto _ : state) {
        runChild({"append", "ours", copy.dbfPath.toStdString(), std::to_string(written)});
        const Clock start = Clock::now();
        if (!t.findKey(key))
            state.SkipWithError("the probe row was not found");
        g_sink = ciastka.asFloat();
        report(state, Clock::now() - start);
    }
}

void findAfterWriteSqlite(benchmark::State& state, int written)
{
    BenchData& d = data(g_cfg.main);
    const BenchData::SharedCopy& copy = d.sharedCopy();
    sqlite3* s = openSqlite(copy.sqlitePath);
    {
        Statement q(s, kJournalTags[0].lookup);
        bindProbe(q, d.probe, 0);
        sqlite3_step(q);   // the pages it needs are in its cache
        sqlite3_reset(q);  // and it holds no read lock the writer would wait for
        for (auto _ : state) {
            runChild({"append", "sqlite", copy.sqlitePath, std::to_string(written)});
            const Clock start = Clock::now();
            bindProbe(q, d.probe, 0);
            if (sqlite3_step(q) != SQLITE_ROW)
                state.SkipWithError("the probe row was not found");
            g_sink = sqlite3_column_double(q, 0);
            sqlite3_reset(q);
            report(state, Clock::now() - start);
        }
    }
    sqlite3_close(s);
}

// ---------------------------------------------------------------- summary

// Every repetition of every case: wall and CPU seconds per iteration and the counters.
struct Samples {
    std::vector<double> wall, cpu;
    std::map<std::string, std::vector<double>> counters;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The spread of the repetitions: the coefficient of variation.
double spread(const std::vector<double>& v)
{
    if (v.size() < 2)
        return 0;
    double mean = 0;
    for (double x : v)
        mean += x;
    mean /= double(v.size());
    double var = 0;
    for (double x : v)
        var += (x - mean) * (x - mean);
    return mean > 0 ? std::sqrt(var / double(v.size() - 1)) / mean : 0;
}

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}

    std::map<std::string, Samples> samples;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0) {
                Samples& s = samples[r.run_name.function_name];
                const double n = double(r.iterations);
                s.wall.push_back(r.real_accumulated_time / n);
                const auto cpu = r.counters.find("cpu_s");
                s.cpu.push_back(cpu != r.counters.end() ? cpu->second.value : r.cpu_accumulated_time / n);
                for (const auto& [name, c] : r.counters)
                    s.counters[name].push_back(c.value);
            }
            // One line per repetition is too many: the median and the spread are shown.
            if (g_cfg.reps < 2 || r.error_occurred
                || (r.run_type == Run::RT_Aggregate && (r.aggregate_name == "median" || r.aggregate_name == "cv")))
                shown.push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }
};

struct Pair {
    std::string label;
    std::string ours, ref;   // case names
    double target;           // ours/ref must not exceed it; 0: no target
};
std::vector<Pair> g_pairs;

// Growth of a case from the small to the large table, next to what n log n (or log n) gives.
struct Growth {
    std::string label, ours, sqlite, oursLarge, sqliteLarge;
    bool perRow;   // a build (n log n) rather than a look-up (log n)
};
std::vector<Growth> g_growth;

std::string humanTime(double s)
{
    char buf[32];
    if (s >= 1.0)
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    else if (s >= 1e-3)
        std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
    else if (s >= 1e-6)
        std::snprintf(buf, sizeof buf, "%.2f us", s * 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.0f ns", s * 1e9);
    return buf;
}

// False when the two sides of a pair did not read or write the same values.
bool printSummary(const std::map<std::string, Samples>& samples)
{
    std::printf("\nMedians of %d repetitions; +-: coefficient of variation of the wall times.\n", g_cfg.reps);
    std::printf("%-42s %18s %18s %7s %7s %7s\n", "case", "ours", "reference", "ratio", "cpu", "target");
    for (const Pair& p : g_pairs) {
        const auto o = samples.find(p.ours);
        const auto s = samples.find(p.ref);
        if (o == samples.end() || s == samples.end())
            continue;
        const double ow = median(o->second.wall), sw = median(s->second.wall);
        const double ratio = ow / sw, cpuRatio = median(o->second.cpu) / median(s->second.cpu);
        char ours[64], ref[64], target[32];
        std::snprintf(ours, sizeof ours, "%s +-%.0f%%", humanTime(ow).c_str(), spread(o->second.wall) * 100);
        std::snprintf(ref, sizeof ref, "%s +-%.0f%%", humanTime(sw).c_str(), spread(s->second.wall) * 100);
        if (p.target > 0)
            std::snprintf(target, sizeof target, "%.1fx %s", p.target, ratio <= p.target ? "ok" : "MISSED");
        else
            std::snprintf(target, sizeof target, "-");
        std::printf("%-42s %18s %18s %7.2f %7.2f %s\n", p.label.c_str(), ours, ref, ratio, cpuRatio, target);
    }
    const double small = g_cfg.small, large = g_cfg.large;
    for (const Growth& g : g_growth) {
        auto grow = [&](const std::string& a, const std::string& b) {
            const auto x = samples.find(a), y = samples.find(b);
            return x == samples.end() || y == samples.end() ? 0.0 : median(y->second.wall) / median(x->second.wall);
        };
        if (!samples.count(g.ours) || !samples.count(g.oursLarge))
            continue;
        const double expected = g.perRow ? (large * std::log2(large)) / (small * std::log2(small))
                                         : std::log2(large) / std::log2(small);
        std::printf("growth %-35s %s to %s: ours x%.2f, SQLite x%.2f (%s: x%.2f)\n", g.label.c_str(),
                    sizeLabel(g_cfg.small).c_str(), sizeLabel(g_cfg.large).c_str(), grow(g.ours, g.oursLarge),
                    grow(g.sqlite, g.sqliteLarge), g.perRow ? "n log n" : "log n", expected);
    }
    const std::string fresh = "fresh_open_3_tags/" + sizeLabel(g_cfg.main);
    const auto po = samples.find(fresh + "/ours"), ps = samples.find(fresh + "/sqlite");
    if (po != samples.end() && ps != samples.end() && po->second.counters.count("peak_MiB") && ps->second.counters.count("peak_MiB"))
        std::printf("peak memory of a fresh process, %s rows, three tags found: ours %.0f MiB, SQLite %.0f MiB\n",
                    sizeLabel(g_cfg.main).c_str(), median(po->second.counters.at("peak_MiB")),
                    median(ps->second.counters.at("peak_MiB")));
    for (const auto& [name, size] : g_indexSize)
        if (size.oursPerRow > 0 && size.sqlitePerRow > 0)
            std::printf("index %s per row: ours %.1f bytes in memory for a %.1f-byte key, SQLite %.1f bytes on disk\n",
                        name.c_str(), size.oursPerRow, size.keyBytes, size.sqlitePerRow);

    bool same = true;
    if (g_scanOurs.rows && g_scanSqlite.rows && !(g_scanOurs == g_scanSqlite)) {
        std::printf("ERROR: the two scans read different values (rows %lld/%lld)\n",
                    (long long)g_scanOurs.rows, (long long)g_scanSqlite.rows);
        same = false;
    }
    for (const char* c : {"sql_group_by", "sql_join_chart"}) {
        const std::string base = std::string(c) + "/" + sizeLabel(g_cfg.main);
        const auto o = g_groups.find(base + "/ours");
        for (const char* ref : {"/sqlite", "/sqlite_mem", "/ours_cold"}) {
            const auto s = g_groups.find(base + ref);
            if (o != g_groups.end() && s != g_groups.end() && !(o->second == s->second)) {
                std::printf("ERROR: %s returned different groups than %s (%lld/%lld, cents %lld/%lld)\n", c, ref + 1,
                            (long long)o->second.groups, (long long)s->second.groups, (long long)o->second.cents,
                            (long long)s->second.cents);
                same = false;
            }
        }
    }
    if (g_updatedOurs && g_updatedSqlite && g_updatedOurs != g_updatedSqlite) {
        std::printf("ERROR: the updates changed different numbers of rows (%lld/%lld)\n",
                    (long long)g_updatedOurs, (long long)g_updatedSqlite);
        same = false;
    }
    return same;
}

// ---------------------------------------------------------------- registration

// A case of one side; repeated g_cfg.reps times. once: a single iteration per repetition.
benchmark::internal::Benchmark* add(const std::string& name, std::function<void(benchmark::State&)> fn,
                                    benchmark::TimeUnit unit, bool once = false)
{
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& s) { fn(s); });
    b->Unit(unit)->Repetitions(g_cfg.reps);
    if (once)
        b->Iterations(1);
    else
        b->MinTime(g_cfg.minTime);
    return b;
}

void addPair(const std::string& label, const std::string& ours, const std::string& ref, double target)
{
    g_pairs.push_back({label, ours, ref, target});
}

using benchmark::kMicrosecond;
using benchmark::kMillisecond;
using benchmark::kNanosecond;

// The growth cases: builds of the duplicate-heavy tags and look-ups at one table size.
void registerSized(int rows)
{
    const std::string size = sizeLabel(rows);
    for (const char* column : {"UCET", "DATUM"}) {
        const std::string base = std::string("build_index/") + column + "/" + size;
        const QString key = column == std::string("DATUM") ? QStringLiteral("DTOS(DATUM)") : QString::fromLatin1(column);
        add(base + "/ours", [=](benchmark::State& s) { buildOurs(s, rows, key, base); }, kMillisecond, true)->UseRealTime();
        add(base + "/sqlite", [=](benchmark::State& s) { buildSqlite(s, rows, column, base, false); }, kMillisecond, true)
            ->UseRealTime();
        addPair(base, base + "/ours", base + "/sqlite", 0.5);
    }
    const std::string find = "find_key/" + size;
    add(find + "/ours", [=](benchmark::State& s) { findOurs(s, rows); }, kNanosecond)->UseRealTime();
    add(find + "/sqlite", [=](benchmark::State& s) { findSqlite(s, rows); }, kNanosecond)->UseRealTime();
    addPair(find, find + "/ours", find + "/sqlite", 1.0);
}

void registerMain()
{
    const int rows = g_cfg.main;
    const std::string size = sizeLabel(rows);
    const std::string scan = "scan_3_fields/" + size;
    add(scan + "/ours", scanOurs, kMillisecond)->UseRealTime();
    add(scan + "/sqlite", scanSqlite, kMillisecond)->UseRealTime();
    addPair(scan, scan + "/ours", scan + "/sqlite", 2.0);
    for (const char* column : {"CISLOMR", "POPIS"}) {
        const std::string base = std::string("build_index/") + column + "/" + size;
        const QString key = QString::fromLatin1(column);
        add(base + "/ours", [=](benchmark::State& s) { buildOurs(s, rows, key, base); }, kMillisecond, true)->UseRealTime();
        add(base + "/sqlite", [=](benchmark::State& s) { buildSqlite(s, rows, column, base, true); }, kMillisecond, true)
            ->UseRealTime();
        addPair(base, base + "/ours", base + "/sqlite", 1.0);
    }
    registerSized(rows);

    const std::string append = "append_" + sizeLabel(g_cfg.appendRows) + "_3_tags";
    add(append + "/ours_tx", [](benchmark::State& s) { appendOurs(s, true); }, kMillisecond, true)->UseRealTime();
    add(append + "/ours", [](benchmark::State& s) { appendOurs(s, false); }, kMillisecond, true)->UseRealTime();
    add(append + "/sqlite", [](benchmark::State& s) { appendSqlite(s, true); }, kMillisecond, true)->UseRealTime();
    add(append + "/sqlite_autocommit", [](benchmark::State& s) { appendSqlite(s, false); }, kMillisecond, true)->UseRealTime();
    addPair(append + " in a transaction", append + "/ours_tx", append + "/sqlite", 1.0);
    addPair(append, append + "/ours", append + "/sqlite", 1.5);
    addPair(append + " vs autocommit", append + "/ours", append + "/sqlite_autocommit", 0);

    for (const auto& [name, pattern] : {std::pair{"sql_group_by", kGroupSql}, std::pair{"sql_join_chart", kJoinSql}}) {
        const std::string base = std::string(name) + "/" + size;
        const char* sql = pattern;
        add(base + "/ours", [=](benchmark::State& s) { groupingOurs(s, sql, base + "/ours", false); }, kMillisecond)
            ->UseRealTime();
        add(base + "/ours_cold", [=](benchmark::State& s) { groupingOurs(s, sql, base + "/ours_cold", true); },
            kMillisecond)
            ->UseRealTime();
        add(base + "/sqlite", [=](benchmark::State& s) { groupingSqlite(s, sql, base + "/sqlite", false); }, kMillisecond)
            ->UseRealTime();
        add(base + "/sqlite_mem", [=](benchmark::State& s) { groupingSqlite(s, sql, base + "/sqlite_mem", true); },
            kMillisecond)
            ->UseRealTime();
        addPair(base, base + "/ours", base + "/sqlite", 2.0);
        addPair(base + " in memory", base + "/ours", base + "/sqlite_mem", 1.2);
        addPair(base + " after a write, in memory", base + "/ours_cold", base + "/sqlite_mem", 0);
    }
    // An even count of iterations leaves the rows as they were.
    const std::string update = "sql_update_10pct/" + size;
    add(update + "/ours", updateOurs, kMillisecond, true)->UseRealTime()->Iterations(4);
    add(update + "/sqlite", updateSqlite, kMillisecond, true)->UseRealTime()->Iterations(4);
    addPair(update, update + "/ours", update + "/sqlite", 2.0);

    for (int tags : {1, 3}) {
        const std::string base = "fresh_open_" + std::to_string(tags) + (tags == 1 ? "_tag/" : "_tags/") + size;
        add(base + "/ours", [=](benchmark::State& s) { freshOpen(s, true, tags); }, kMillisecond, true)->UseManualTime();
        add(base + "/sqlite", [=](benchmark::State& s) { freshOpen(s, false, tags); }, kMillisecond, true)->UseManualTime();
        addPair(base, base + "/ours", base + "/sqlite", tags == 3 ? 3.0 : 0);
    }
    for (int written : {1, 1000}) {
        const std::string base = "find_after_write_" + std::to_string(written) + "/" + size;
        add(base + "/ours", [=](benchmark::State& s) { findAfterWriteOurs(s, written); }, kMicrosecond, true)
            ->UseManualTime();
        add(base + "/sqlite", [=](benchmark::State& s) { findAfterWriteSqlite(s, written); }, kMicrosecond, true)
            ->UseManualTime();
        addPair(base, base + "/ours", base + "/sqlite", written == 1 ? 2.0 : 10.0);
    }
}

void registerAll()
{
    registerSized(g_cfg.small);
    registerMain();
    registerSized(g_cfg.large);
    for (const char* column : {"UCET", "DATUM"}) {
        const std::string b = std::string("build_index/") + column + "/";
        g_growth.push_back({std::string("build_index/") + column, b + sizeLabel(g_cfg.small) + "/ours",
                            b + sizeLabel(g_cfg.small) + "/sqlite", b + sizeLabel(g_cfg.large) + "/ours",
                            b + sizeLabel(g_cfg.large) + "/sqlite", true});
    }
    const std::string f = "find_key/";
    g_growth.push_back({"find_key", f + sizeLabel(g_cfg.small) + "/ours", f + sizeLabel(g_cfg.small) + "/sqlite",
                        f + sizeLabel(g_cfg.large) + "/ours", f + sizeLabel(g_cfg.large) + "/sqlite", false});
}

// Takes the benchmark's own options out of argv.
void parseOptions(int& argc, char** argv)
{
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            g_cfg.quick = true;
            g_cfg.small = 10'000;
            g_cfg.main = 40'000;
            g_cfg.large = 160'000;
            g_cfg.appendRows = 4'000;
            g_cfg.reps = 3;
            g_cfg.minTime = 0.01;
        } else if (a == "--reps" && i + 1 < argc) {
            g_cfg.reps = std::max(1, std::atoi(argv[++i]));
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    parseOptions(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        if (!printSummary(reporter.samples))
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "db_bench: %s\n", e.what());
        rc = 1;
    }
    dropData();   // removes the temporary folder
    benchmark::Shutdown();
    return rc;
}
