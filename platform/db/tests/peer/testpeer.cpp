// A second process for the engine's multi-process tests. The first argument names a
// command; a command prints one line the test reads back ("locked", "refused" ...),
// then holds what it took until a line arrives on stdin, stdin closes, or its hold
// time (milliseconds, 0 = no limit) runs out. To add a command, write its function
// and give it a row in commands().
#include "db/dberror.h"
#include "db/lockfile.h"
#include "db/locktable.h"
#include "db/database.h"
#include "db/table.h"
#include "db/memindex.h"
#include "db/tagcache.h"
#include "tagfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Waits for a line or the end of stdin, at most holdMs when that is above 0.
void hold(const QStringList& args, int holdIndex)
{
    const int holdMs = args.size() > holdIndex ? args[holdIndex].toInt() : 0;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, holdMs > 0 ? holdMs : -1) > 0) {
        char c;
        while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
        }
    }
}

bool parseKind(const QString& text, db::LockKind& kind)
{
    if (text == QLatin1String("read"))
        kind = db::LockKind::Read;
    else if (text == QLatin1String("write"))
        kind = db::LockKind::Write;
    else
        return false;
    return true;
}

// locktable <folder> <file> read|write [hold-ms]
int lockTable(const QStringList& a)
{
    db::LockKind kind;
    if (!parseKind(a[2], kind))
        return 2;
    db::LockTable table(a[0], a[1]);
    table.open();
    const bool ok = table.tryLock(kind);
    say(ok ? "locked" : "refused");
    if (ok)
        hold(a, 3);
    return 0;
}

// record <path> <recno> [hold-ms]
int record(const QStringList& a)
{
    const auto file = db::LockFile::acquire(a[0]);
    const int owner = 0;
    const bool ok = file->tryLockRecord(a[1].toUInt(), &owner);
    say(ok ? "locked" : "refused");
    if (ok)
        hold(a, 2);
    return 0;
}

// open <path> shared|exclusive [hold-ms]
int open(const QStringList& a)
{
    const auto file = db::LockFile::acquire(a[0]);
    const int owner = 0;
    bool ok;
    if (a[1] == QLatin1String("shared"))
        ok = file->tryOpenShared(&owner);
    else if (a[1] == QLatin1String("exclusive"))
        ok = file->tryOpenExclusive(&owner);
    else
        return 2;
    say(ok ? "locked" : "refused");
    if (ok)
        hold(a, 2);
    return 0;
}

// header <path> [hold-ms]: waits for the header lock, then says "locked".
int header(const QStringList& a)
{
    const auto file = db::LockFile::acquire(a[0]);
    db::HeaderLock guard(*file);
    say("locked");
    hold(a, 1);
    return 0;
}

// append <table path> <value>... : appends one record, values in field order.
int append(const QStringList& a)
{
    db::Table t(nullptr, a[0]);
    t.open();
    std::vector<db::Value> values;
    for (int i = 1; i < a.size(); ++i)
        values.emplace_back(a[i]);
    t.appendRecord(values);
    say("done");
    return 0;
}

// edit <table path> <recno> <field> <value> [hold-ms]: holds the record in edit state
// (and so its lock) until released, then posts the new value.
int edit(const QStringList& a)
{
    db::Table t(nullptr, a[0]);
    t.open();
    t.setRecNo(a[1].toInt());
    t.edit();
    t.fieldByName(a[2]).setAsString(a[3]);
    say("locked");
    hold(a, 4);
    t.post();
    say("posted");
    return 0;
}

// txn <folder> <table>: in one transaction changes record 1's first text field, deletes
// record 2 and appends a record, says "ready" and waits to be killed.
int txn(const QStringList& a)
{
    db::Database database(nullptr, a[0]);
    database.open();
    db::Table t(&database, a[1]);
    t.open();
    database.startTransaction();
    t.setRecNo(1);
    t.edit();
    t.field(0).setAsString(QStringLiteral("ZMENA"));
    t.post();
    t.setRecNo(2);
    t.remove();
    t.append();
    t.field(0).setAsString(QStringLiteral("NOVY"));
    t.post();
    say("ready");
    hold(a, 2);
    return 0;
}

// appendmany <table path> <count>: appends records whose second field is 1, one by one.
int appendMany(const QStringList& a)
{
    db::Table t(nullptr, a[0]);
    t.open();
    say("started");
    const int n = a[1].toInt();
    for (int i = 0; i < n; ++i)
        t.appendRecord({QStringLiteral("R%1").arg(i), 1});
    say("done");
    return 0;
}

// txnappend <folder> <table> <count>: in one transaction appends records whose second field
// is 1, says "started" before the first and "ready" after the last, and waits to be killed.
int txnAppend(const QStringList& a)
{
    db::Database database(nullptr, a[0]);
    database.open();
    db::Table t(&database, a[1]);
    t.open();
    database.startTransaction();
    say("started");
    const int n = a[2].toInt();
    for (int i = 0; i < n; ++i)
        t.appendRecord({QStringLiteral("T%1").arg(i), 1});
    say("ready");
    hold(a, 3);
    return 0;
}

// hold <table path> [hold-ms]: keeps the table open (and so mapped) until released.
int holdTable(const QStringList& a)
{
    db::Table t(nullptr, a[0]);
    t.open();
    t.first();
    say("locked");
    hold(a, 1);
    return 0;
}

// shrink <path> <size> <delay-ms>: says "ready", waits, then cuts the file to the size as an
// outside tool would, and says "done".
int shrink(const QStringList& a)
{
    say("ready");
    std::this_thread::sleep_for(std::chrono::milliseconds(a[2].toInt()));
    if (::truncate(QFile::encodeName(a[0]).constData(), a[1].toLongLong()) != 0)
        return 1;
    say("done");
    return 0;
}

// overwrite <path> <source> <delay-ms>: says "ready", waits, then copies the source over the
// file in place as cp does (emptied first, then written), slowly, and says "done".
int overwrite(const QStringList& a)
{
    say("ready");
    std::this_thread::sleep_for(std::chrono::milliseconds(a[2].toInt()));
    QFile source(a[1]);
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = source.readAll();
    const int fd = ::open(QFile::encodeName(a[0]).constData(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    say(written ? "done" : "failed");
    return written ? 0 : 1;
}

// tags <table path> build|write|writeloop|buildloop|rollback [count] [seed]: on the tag test
// table (tagfixture.h). build: builds its tags and writes the tag cache; write: count random
// writes; rollback: count random writes in a transaction that is rolled back; the loops
// say "started" and write records, or build and keep the tags, until killed.
int tags(const QStringList& a)
{
    const auto f = db::DbfFile::open(a[0]);
    dbtest::declareFixtureTags(*f);
    const QString what = a[1];
    const int count = a.size() > 2 ? a[2].toInt() : 0;
    dbtest::FixtureRng rng(a.size() > 3 ? a[3].toULongLong() : quint64(::getpid()));
    auto buildAll = [&] {
        for (const auto& tag : dbtest::fixtureTags())
            f->index(tag.first);
        db::TagCache::waitForWrites();
    };
    if (what == QLatin1String("build")) {
        buildAll();
    } else if (what == QLatin1String("write")) {
        for (int i = 0; i < count; ++i)
            dbtest::fixtureWrite(*f, rng);
    } else if (what == QLatin1String("rollback")) {
        const QFileInfo info(a[0]);
        db::Database database(nullptr, info.absolutePath());
        database.open();
        db::Table t(&database, info.fileName());
        t.open();
        database.startTransaction();
        for (int i = 0; i < count; ++i) {
            const quint32 n = quint32(t.recordCount());
            t.setRecNo(int(1 + rng.below(n)));
            if (rng.below(3) == 0) {
                t.remove();
                continue;
            }
            if (rng.below(2) == 0)
                t.edit();
            else
                t.append();
            t.field(0).setAsString(QStringLiteral("R%1").arg(rng.below(40)));
            t.field(1).setAsString(QStringLiteral("Rollback %1").arg(i));
            t.post();
        }
        database.rollback();
    } else if (what == QLatin1String("writeloop")) {
        say("started");
        for (;;)
            dbtest::fixtureWrite(*f, rng);
    } else if (what == QLatin1String("buildloop")) {
        say("started");
        for (;;) {
            db::TagCache::discard(a[0]);   // so that the tags are built and kept again
            f->dropIndexes();
            buildAll();
        }
    } else {
        return 2;
    }
    say("done");
    return 0;
}

struct Command {
    const char* name;
    const char* usage;
    int minArgs;
    int (*run)(const QStringList& args);
};

const std::vector<Command>& commands()
{
    static const std::vector<Command> list{
        {"locktable", "<folder> <file> read|write [hold-ms]", 3, lockTable},
        {"record", "<path> <recno> [hold-ms]", 2, record},
        {"open", "<path> shared|exclusive [hold-ms]", 2, open},
        {"header", "<path> [hold-ms]", 1, header},
        {"append", "<table path> <value>...", 2, append},
        {"txn", "<folder> <table> [hold-ms]", 2, txn},
        {"appendmany", "<table path> <count>", 2, appendMany},
        {"edit", "<table path> <recno> <field> <value> [hold-ms]", 4, edit},
        {"txnappend", "<folder> <table> <count> [hold-ms]", 3, txnAppend},
        {"hold", "<table path> [hold-ms]", 1, holdTable},
        {"shrink", "<path> <size> <delay-ms>", 3, shrink},
        {"overwrite", "<path> <source> <delay-ms>", 3, overwrite},
        {"tags", "<table path> build|write|writeloop|buildloop|rollback [count] [seed]", 2, tags},
    };
    return list;
}

int usage()
{
    std::fprintf(stderr, "usage: db_test_peer <command> ...\n");
    for (const Command& c : commands())
        std::fprintf(stderr, "  %s %s\n", c.name, c.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (const Command& c : commands()) {
        if (QLatin1String(c.name) != QLatin1String(argv[1]))
            continue;
        if (args.size() < c.minArgs)
            return usage();
        try {
            const int rc = c.run(args);
            return rc == 2 ? usage() : rc;
        } catch (const db::DbError& e) {
            std::printf("error %d %s\n", e.codeNumber(), e.message().toUtf8().constData());
            std::fflush(stdout);
            return 1;
        }
    }
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return usage();
}
