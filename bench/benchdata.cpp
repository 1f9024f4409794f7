#include "benchdata.h"

#include "db/database.h"
#include "db/dbffile.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

constexpr int kLookupKeys = 1 << 16;
std::unique_ptr<BenchData> g_data;

void addTag(db::DbfFile& f, const char* name, const char* expression)
{
    db::IndexDef tag;
    tag.name = QString::fromLatin1(name);
    tag.expression = QString::fromLatin1(expression);
    tag.parts = db::parseKeyExpression(tag.expression, layout());
    f.addRunTimeIndex(tag);
}

}  // namespace

BenchData::BenchData(int rowCount) : rows(rowCount)
{
    char tmpl[] = "/tmp/db_bench.XXXXXX";
    if (!::mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    dbfPath = QString::fromStdString((dir / "DENNIK.DBF").string());
    generate();
}

BenchData::~BenchData()
{
    database_.reset();
    dbf.reset();
    if (memory_)
        sqlite3_close(memory_);
    if (sql)
        sqlite3_close(sql);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BenchData::generate()
{
    std::fprintf(stderr, "Generating %d rows in %s ...\n", rows, dir.c_str());
    db::DbfFile::create(dbfPath, layout(), db::CodePage::Cp852);
    dbf = db::DbfFile::open(dbfPath);
    // The tags of the journal (the look-ups use the first); the build cases build indexes
    // of their own, so that no tag on the account or the date changes the SQL plans.
    addTag(*dbf, "CISLOMR", "CISLOMR");
    addTag(*dbf, "POPIS", "POPIS");

    sql = openSqlite((dir / "dennik.sqlite").string());
    exec(sql, createSql("t"));
    exec(sql, "BEGIN");
    Statement ins(sql, insertSql("t").c_str());

    RowGenerator gen(20240501);
    std::vector<QString> documents;
    std::string rec(size_t(dbf->recordLength()), ' ');
    for (int i = 0; i < rows; ++i) {
        const Row r = gen.next();
        if (gen.firstLine()) {
            documents.push_back(r.cislomr);
            if (probe.cislomr.isEmpty() && i >= rows / 2)
                probe = r;
        }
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
    generateChart();
    database_ = std::make_unique<db::Database>(nullptr, QString::fromStdString(dir.string()));
    database_->open();
}

// The chart of accounts: every SYNTET+ANALYT of the journal once, in account order.
void BenchData::generateChart()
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

db::Database& BenchData::database() { return *database_; }

sqlite3* BenchData::memoryCopy()
{
    if (!memory_) {
        check(sqlite3_open(":memory:", &memory_), memory_, "open :memory:");
        exec(memory_, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-524288");
        sqlite3_backup* b = sqlite3_backup_init(memory_, "main", sql, "main");
        if (!b)
            throw std::runtime_error("the in-memory copy cannot be made");
        sqlite3_backup_step(b, -1);
        check(sqlite3_backup_finish(b), memory_, "backup");
    }
    return memory_;
}

const std::vector<std::vector<db::Value>>& BenchData::appendRows(int count)
{
    if (int(appendRows_.size()) != count) {
        // Another stream of the same kind, not sorted by any tag.
        appendRows_.clear();
        appendSqlRows_.clear();
        RowGenerator more(99);
        for (int i = 0; i < count; ++i) {
            const Row r = more.next();
            appendRows_.push_back(toValues(r));
            appendSqlRows_.push_back(toSql(r));
        }
    }
    return appendRows_;
}

const std::vector<SqlRow>& BenchData::appendSqlRows(int count)
{
    appendRows(count);
    return appendSqlRows_;
}

const BenchData::SharedCopy& BenchData::sharedCopy()
{
    if (shared_)
        return *shared_;
    auto copy = std::make_unique<SharedCopy>();
    copy->dbfPath = QString::fromStdString((dir / "ZAPIS.DBF").string());
    copy->sqlitePath = (dir / "zapis.sqlite").string();
    std::filesystem::copy_file(dbfPath.toStdString(), copy->dbfPath.toStdString());
    sqlite3* s = openSqlite(copy->sqlitePath);
    exec(s, createSql("t"));
    exec(s, "ATTACH '" + (dir / "dennik.sqlite").string() + "' AS src");
    exec(s, "INSERT INTO t SELECT * FROM src.t");
    exec(s, "DETACH src");
    for (const JournalTag& tag : kJournalTags)
        exec(s, std::string("CREATE INDEX ") + tag.index + " ON t(" + tag.columns + ")");
    for (const JournalTag& tag : kJournalTags)
        if (!usesIndex(s, tag.lookup, tag.index))
            throw std::runtime_error(std::string("SQLite does not search ") + tag.index);
    sqlite3_close(s);
    shared_ = std::move(copy);
    return *shared_;
}

BenchData& data(int rows)
{
    if (g_data && g_data->rows != rows)
        g_data.reset();
    if (!g_data)
        g_data = std::make_unique<BenchData>(rows);
    return *g_data;
}

void dropData() { g_data.reset(); }

}  // namespace bench
