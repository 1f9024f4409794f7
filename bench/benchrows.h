#pragma once
// The journal-like rows both sides of the benchmark store, and the few SQLite helpers the
// cases share. The rows come from a deterministic generator, so every run and every child
// process measures the same data.

#include "db/tabledef.h"
#include "db/value.h"

#include <sqlite3.h>

#include <QDate>
#include <QString>

#include <string>
#include <vector>

namespace bench {

inline constexpr int kSyntets = 16;
inline constexpr int kAnalyts = 625;   // 16 x 625 = 10,000 accounts in the chart
extern const char* const kAccounts[kSyntets];
extern const char16_t* const kAccountNames[kSyntets];

// splitmix64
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

const std::vector<db::FieldDef>& layout();

// Journal lines: documents of several agendas interleaved, 1 to 8 lines each, numbered
// upwards within their agenda; descriptions from a pool of Slovak words.
class RowGenerator {
public:
    explicit RowGenerator(quint64 seed) : rng_(seed) {}
    Row next();
    bool firstLine() const { return line_ == 1; }

private:
    void startDocument();

    Rng rng_;
    int counters_[6] = {};
    QString doc_, ico_;
    QDate date_;
    int lines_ = 0, line_ = 0;
};

std::vector<db::Value> toValues(const Row& r);

// A row with its texts already in UTF-8, as SQLite binds them.
struct SqlRow {
    std::string cislomr, syntet, analyt, stredisko, popis, mena, ico, varsym, ucet;
    int riadok = 0;
    qint64 datum = 0;
    double ciastka = 0, kurz = 0;
    bool aktivni = false;
};
SqlRow toSql(const Row& r);

// ---------------------------------------------------------------- SQLite

void check(int rc, sqlite3* db, const char* what);
void exec(sqlite3* db, const std::string& sql);
std::string createSql(const char* table);     // the journal's CREATE TABLE under this name
std::string insertSql(const char* table);     // its INSERT with 14 parameters
void bindRow(sqlite3_stmt* s, const SqlRow& r);
// The file database as the comparison sets it up (see db_bench.cpp).
sqlite3* openSqlite(const std::string& path);
// True when the plan of the statement searches the index named.
bool usesIndex(sqlite3* db, const std::string& sql, const char* index);
qint64 pragmaValue(sqlite3* db, const char* sql);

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

}  // namespace bench

namespace bench {

// The three tags of a journal table, as a program declares them, and SQLite's indexes of
// the same columns; a look-up through each finds the probe row.
struct JournalTag {
    const char* name;
    const char* expression;   // ours
    const char* index;        // SQLite's index name
    const char* columns;      // its columns
    const char* lookup;       // an indexed look-up of SQLite, parameters as in probeValues
};
extern const JournalTag kJournalTags[3];
// The key values of the probe row for the tag: {CISLOMR, RIADOK}, {SYNTET, ANALYT} or {DATUM}.
std::vector<db::Value> probeValues(const Row& probe, int tag);
void bindProbe(sqlite3_stmt* s, const Row& probe, int tag);

}  // namespace bench
