#include "childtasks.h"

#include "benchrows.h"

#include "db/dbffile.h"
#include "db/table.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

Clock Clock::now()
{
    timespec w, c;
    ::clock_gettime(CLOCK_MONOTONIC, &w);
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
    return {double(w.tv_sec) + double(w.tv_nsec) * 1e-9, double(c.tv_sec) + double(c.tv_nsec) * 1e-9};
}

ChildResult runChild(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"/proc/self/exe", "--child"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("the child cannot be started");
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildResult r;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(text.c_str(), "%lf %lf %d %lf", &r.wall, &r.cpu, &r.found, &r.peakMiB) != 4)
        throw std::runtime_error("the child " + args.front() + " " + args[1] + " failed: " + text);
    return r;
}

std::vector<std::string> openArgs(bool ours, const std::string& file, int tags, const Row& probe)
{
    return {"open", ours ? "ours" : "sqlite", file, std::to_string(tags), probe.cislomr.toStdString(),
            std::to_string(probe.riadok), probe.syntet.toStdString(), probe.analyt.toStdString(),
            std::to_string(probe.datum.toJulianDay())};
}

namespace {

// The peak resident memory of this process since it started its program: the kernel's
// figure for a child (ru_maxrss) keeps the parent's peak across exec.
double peakMiB()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib / 1024.0;
}

volatile double g_sink;   // what a look-up read, so that it is not left out

// A program starting on a table: open it, declare its tags, find a row through each.
int openOurs(const QString& path, int tags, const Row& probe)
{
    db::Table t;
    t.setTableName(path);
    t.open();
    for (int i = 0; i < tags; ++i)
        t.addIndex(QString::fromLatin1(kJournalTags[i].name), QString::fromLatin1(kJournalTags[i].expression));
    int found = 0;
    for (int i = 0; i < tags; ++i) {
        t.setIndexName(QString::fromLatin1(kJournalTags[i].name));
        if (t.findKey(probeValues(probe, i))) {
            g_sink = t.fieldByName(QStringLiteral("CIASTKA")).asFloat();
            ++found;
        }
    }
    return found;
}

int openSqlite(const std::string& path, int tags, const Row& probe)
{
    sqlite3* s = bench::openSqlite(path);
    int found = 0;
    for (int i = 0; i < tags; ++i) {
        Statement q(s, kJournalTags[i].lookup);
        bindProbe(q, probe, i);
        if (sqlite3_step(q) == SQLITE_ROW) {
            g_sink = sqlite3_column_double(q, 0);
            ++found;
        }
    }
    sqlite3_close(s);
    return found;
}

int appendOurs(const QString& path, int rows)
{
    auto f = db::DbfFile::open(path);
    RowGenerator gen(quint64(::getpid()));
    std::string rec(size_t(f->recordLength()), ' ');
    for (int i = 0; i < rows; ++i) {
        const std::vector<db::Value> values = toValues(gen.next());
        rec[0] = ' ';
        for (int k = 0; k < int(values.size()); ++k)
            f->writeValue(rec.data(), k, values[size_t(k)]);
        f->appendRecord(rec.data());
    }
    return rows;
}

int appendSqlite(const std::string& path, int rows)
{
    sqlite3* s = bench::openSqlite(path);
    exec(s, "BEGIN");
    {
        Statement ins(s, insertSql("t").c_str());
        RowGenerator gen(quint64(::getpid()));
        for (int i = 0; i < rows; ++i) {
            bindRow(ins, toSql(gen.next()));
            ins.stepDone();
        }
    }
    exec(s, "COMMIT");
    sqlite3_close(s);
    return rows;
}

}  // namespace

int childMain(int argc, char** argv)
{
    try {
        const std::vector<std::string> a(argv + 2, argv + argc);
        if (a.size() < 3)
            throw std::runtime_error("too few arguments");
        const bool ours = a[1] == "ours";
        const QString path = QString::fromStdString(a[2]);
        int found = 0;
        const Clock start = Clock::now();
        if (a[0] == "open" && a.size() == 9) {
            Row probe;
            probe.cislomr = QString::fromStdString(a[4]);
            probe.riadok = std::atoi(a[5].c_str());
            probe.syntet = QString::fromStdString(a[6]);
            probe.analyt = QString::fromStdString(a[7]);
            probe.datum = QDate::fromJulianDay(std::atoll(a[8].c_str()));
            const int tags = std::atoi(a[3].c_str());
            found = ours ? openOurs(path, tags, probe) : openSqlite(a[2], tags, probe);
        } else if (a[0] == "append" && a.size() == 4) {
            const int rows = std::atoi(a[3].c_str());
            found = ours ? appendOurs(path, rows) : appendSqlite(a[2], rows);
        } else {
            throw std::runtime_error("unknown task");
        }
        const Clock spent = Clock::now() - start;
        std::printf("%.9f %.9f %d %.3f\n", spent.wall, spent.cpu, found, peakMiB());
        return 0;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
}

}  // namespace bench
