// Recovery after a crash against the same work done in a normal transaction, each case as a
// pair in one run:
//   update_20k  an UPDATE of 20,000 rows in a transaction and its commit, against the
//               recovery of the same transaction when its process was killed before the commit;
//   append_20k  20,000 appends in a transaction and its commit, against the recovery of the
//               appends of a killed process.
// The killed transaction runs in a child process (fork) that kills itself with SIGKILL
// after its last write, leaving its journal; the time measured is the recovery alone, done as
// the next opener of the folder does it (Transaction::recover, what Database::open runs).
// The ratios recovery/normal are printed at the end; the target is at most 2.

#include "db/database.h"
#include "db/dbffile.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRows = 20'000;

const std::vector<db::FieldDef>& layout()
{
    static const std::vector<db::FieldDef> f = {
        {"CISLO", 'N', 8, 0}, {"DATUM", 'D', 8, 0}, {"POPIS", 'C', 40, 0}, {"CIASTKA", 'N', 14, 2}, {"UCET", 'C', 9, 0},
    };
    return f;
}

std::vector<db::Value> row(int i)
{
    return {i, QDate(2024, 1, 1).addDays(i % 366), QStringLiteral("Úhrada faktúry č. %1").arg(i),
            double(i % 9973) + 0.25, QStringLiteral("311%1").arg(i % 1000, 6, 10, QLatin1Char('0'))};
}

class Folder {
public:
    Folder()
    {
        char tmpl[] = "/tmp/recovery_bench.XXXXXX";
        if (!::mkdtemp(tmpl))
            throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    QString path() const { return QString::fromStdString(dir_.string()); }
    QString file(const char* name) const { return QString::fromStdString((dir_ / name).string()); }

private:
    std::filesystem::path dir_;
};

// A table of kRows rows, or an empty one.
void createTable(const Folder& folder, bool filled)
{
    const QString path = folder.file("POHYBY.DBF");
    std::filesystem::remove(path.toStdString());
    db::DbfFile::create(path, layout(), db::CodePage::Cp852);
    if (!filled)
        return;
    db::Table t(nullptr, path);
    t.open();
    for (int i = 1; i <= kRows; ++i)
        t.appendRecord(row(i));
}

// The work of one transaction; the caller commits it, or the process dies after it.
void updateAll(db::Database& database)
{
    db::Query q(&database, QStringLiteral("UPDATE POHYBY SET CIASTKA = -CIASTKA"));
    if (q.execSql() != kRows)
        throw std::runtime_error("the update missed rows");
}

void appendAll(db::Database& database)
{
    db::Table t(&database, QStringLiteral("POHYBY"));
    t.open();
    for (int i = 1; i <= kRows; ++i)
        t.appendRecord(row(i));
}

using Work = void (*)(db::Database&);

void runCommitted(const Folder& folder, Work work)
{
    db::Database database(nullptr, folder.path());
    database.open();
    database.startTransaction();
    work(database);
    database.commit();
}

// Runs the work in a child process that kills itself before the commit.
void runKilled(const Folder& folder, Work work)
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        try {
            db::Database database(nullptr, folder.path());
            database.open();
            database.startTransaction();
            work(database);
            ::kill(::getpid(), SIGKILL);   // with the transaction open
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        throw std::runtime_error("the killed transaction did not run to its end");
}

// The sum of the amounts and the number of live rows: what recovery must bring back.
std::pair<double, int> contents(const Folder& folder)
{
    db::Database database(nullptr, folder.path());
    db::Query q(&database, QStringLiteral("SELECT sum(CIASTKA), count(*) FROM POHYBY"));
    q.open();
    return {q.field(0).asFloat(), int(q.field(1).asInteger())};
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void normal(benchmark::State& state, Work work, bool filled)
{
    Folder folder;
    for (auto _ : state) {
        createTable(folder, filled);
        const auto start = std::chrono::steady_clock::now();
        runCommitted(folder, work);
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
    }
}

void recovery(benchmark::State& state, Work work, bool filled)
{
    Folder folder;
    for (auto _ : state) {
        createTable(folder, filled);
        const auto before = contents(folder);
        runKilled(folder, work);
        const auto start = std::chrono::steady_clock::now();
        const int replayed = db::Transaction::recover(folder.path());
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
        if (replayed != 1 || contents(folder) != before) {
            state.SkipWithError("the recovery did not bring the table back");
            return;
        }
    }
}

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0 && r.run_type == Run::RT_Iteration)
                seconds[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    using benchmark::kMillisecond;
    const struct {
        const char* name;
        Work work;
        bool filled;
    } cases[] = {{"update_20k", updateAll, true}, {"append_20k", appendAll, false}};
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "/normal").c_str(), normal, c.work, c.filled)
            ->Unit(kMillisecond)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark((std::string(c.name) + "/recovery").c_str(), recovery, c.work, c.filled)
            ->Unit(kMillisecond)->UseManualTime()->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int rc = 0;
    std::printf("\n%-12s %12s %12s %8s %8s\n", "case", "normal", "recovery", "ratio", "target");
    for (const auto& c : cases) {
        const auto n = reporter.seconds.find(std::string(c.name) + "/normal");
        const auto r = reporter.seconds.find(std::string(c.name) + "/recovery");
        if (n == reporter.seconds.end() || r == reporter.seconds.end()) {
            rc = 1;
            continue;
        }
        const double ratio = r->second / n->second;
        std::printf("%-12s %9.1f ms %9.1f ms %8.2f %7.1fx %s\n", c.name, n->second * 1e3, r->second * 1e3, ratio, 2.0,
                    ratio <= 2.0 ? "ok" : "MISSED");
    }
    benchmark::Shutdown();
    return rc;
}
