#include "ucteka/data/numberseries.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/locktable.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using data::NumberSeries;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Counts the pauses between tries instead of waiting for the second to change.
class CountingClock : public db::RetryClock {
public:
    void waitForNextSecond() const override { ++waits; }
    mutable int waits = 0;
};

// A short real pause, for the processes that really compete for the locks.
class ShortClock : public db::RetryClock {
public:
    void waitForNextSecond() const override
    {
        ++waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mutable int waits = 0;
};

// The user who always wants to try again.
class AlwaysRetry : public testsupport::ScriptedDialogs {
public:
    ModalResult MessageDlgCaptions(const QString&, MsgDlgType, const ui::MsgDlgButtons&, const QStringList&, bool,
                                   bool, ui::MsgDlgBtn, bool) override
    {
        return ModalResult::Yes;
    }
};

// One program's view of the firm: its own session, connection and series.
struct Program {
    Program(const QString& folder, std::shared_ptr<db::SchemaCatalog> catalog, ui::IUserDialogs& dialogs,
            std::function<bool()> validacia, NumberSeries::Context context, const db::RetryClock& clock)
    {
        session.setCatalog(std::move(catalog));
        database = std::make_unique<db::Database>(&session);
        database->setFolder(folder);
        database->open();
        series = std::make_unique<NumberSeries>(*database, dialogs, std::move(validacia), std::move(context), clock);
        series->open();
    }
    ~Program()
    {
        series.reset();
        database->close();
    }
    db::Session session;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<NumberSeries> series;
};

// Another program that takes and gives back the lock tables' write locks on request. It is
// started before this process opens any table, so that it shares no open file with it.
class OtherProgram {
public:
    explicit OtherProgram(const QString& folder)
    {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            db::LockTable series(folder, QStringLiteral("CisRLoc.DB"));
            db::LockTable ids(folder, QStringLiteral("IdLoc.DB"));
            series.open();
            ids.open();
            char c = 0;
            while (read(toChild[0], &c, 1) == 1 && c != 'q') {
                db::LockTable& t = (c == 'S' || c == 's') ? series : ids;
                const bool ok = (c == 'S' || c == 'I') ? t.tryLock(db::LockKind::Write)
                                                       : t.tryUnlock(db::LockKind::Write);
                const char reply = ok ? 'y' : 'n';
                (void)!write(toParent[1], &reply, 1);
            }
            _exit(0);
        }
        in_ = toParent[0];
        out_ = toChild[1];
    }
    ~OtherProgram()
    {
        send('q');
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool lockSeries() { return ask('S'); }
    bool unlockSeries() { return ask('s'); }
    bool lockIds() { return ask('I'); }
    bool unlockIds() { return ask('i'); }

private:
    void send(char c) { (void)!write(out_, &c, 1); }
    bool ask(char c)
    {
        send(c);
        char reply = 0;
        return read(in_, &reply, 1) == 1 && reply == 'y';
    }
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

class NumberSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        firm = program.file(QStringLiteral("DATA00"));
        context.today = [] { return QDate(2026, 3, 15); };
        context.currentWarehouse = [this] { return warehouse; };
        context.currentJournalSeries = [this] { return journalSeries; };
        context.currentCashAccount = [this] { return cashAccount; };
    }
    NumberSeries& series()
    {
        if (!prog)
            prog = std::make_unique<Program>(firm, catalog, dialogs, [this] { return validacia; }, context, clock);
        return *prog->series;
    }
    // A series record written as it stands, without the rules.
    void addSeries(const QString& agenda, const QString& prefix, const QString& number, bool active,
                   const QString& specif = {})
    {
        NumberSeries& s = series();
        const bool v = validacia;
        validacia = false;
        s.CislRad.setFiltered(false);
        s.AgendaCisRad = agenda;
        s.CislRad.append();
        s.CislRad["PREFIX"].setAsString(prefix);
        s.CislRad["PORCISLO"].setAsString(number);
        s.CislRad["AKTIV"].setAsBoolean(active);
        s.CislRad["SPECIFIK"].setAsString(specif);
        s.CislRad.post();
        validacia = v;
    }
    // The stored number and active flag of a series.
    std::pair<QString, bool> stored(const QString& agenda, const QString& prefix)
    {
        NumberSeries& s = series();
        s.CislRad.setFiltered(false);
        s.CislRad.refresh();
        EXPECT_TRUE(s.CislRad.locate("AGENDA;PREFIX", {db::Value(agenda), db::Value(prefix)})) << agenda.toStdString() << prefix.toStdString();
        return {s.CislRad["PORCISLO"].asString(), s.CislRad["AKTIV"].asBoolean()};
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    QString firm;
    testsupport::ScriptedDialogs dialogs;
    CountingClock clock;
    NumberSeries::Context context;
    bool validacia = true;
    QString warehouse = QStringLiteral("1");
    QString journalSeries = QStringLiteral("J1");
    QString cashAccount = QStringLiteral("211");
    std::unique_ptr<Program> prog;
};

TEST_F(NumberSeriesTest, FirstNumberCreatesTheActiveSeries)
{
    struct Case {
        const char* agenda;
        const char* specif;
        const char* first;
        const char* prefix;
        const char* storedSpecif;
    };
    const Case cases[] = {
        {"FV", "", "260001", "26", ""},
        {"AD", "", "A00001", "A", ""},
        {"FVX", "", "0/60001", "0/6", ""},
        {"PVX", "", "0/60001", "0/6", ""},
        {"FP", "doklado", "D26FP0001", "D26FP", "doklado"},
        {"SV", "", "260001", "26", "1"},           // the current warehouse
        {"UDPP", "", "26UDPP0001", "26UDPP", "J1"}, // the current journal series
        {"PK", "", "26PK0001", "26PK", ""},
    };
    NumberSeries& s = series();
    for (const Case& c : cases) {
        EXPECT_EQ(s.VratIncAktivnejCislRady(c.agenda, 12, c.specif), c.first) << c.agenda;
        EXPECT_EQ(s.AktPrefixCisRad, c.prefix) << c.agenda;
        const auto [number, active] = stored(c.agenda, c.prefix);
        EXPECT_EQ(number, QString(c.agenda) == "AD" ? "00001" : "0001") << c.agenda;
        EXPECT_TRUE(active) << c.agenda;
        EXPECT_EQ(s.CislRad["SPECIFIK"].asString(), c.storedSpecif) << c.agenda;
        EXPECT_GT(s.CislRad["ID"].asInteger(), 0) << c.agenda;
    }
    // Each new series took its own id from the counter.
    s.ID.refresh();
    s.ID.first();
    EXPECT_EQ(s.ID["ID_CISRAD"].asInteger(), std::size(cases));
    // The series made for a specifik is found again by it, not started over.
    EXPECT_EQ(s.VratIncAktivnejCislRady("FP", 12, "doklado"), "D26FP0002");
    EXPECT_EQ(s.VratIncAktivnejCislRady("FV", 12, ""), "260002");
    EXPECT_EQ(s.VratIncAktivnejCislRady("ZV", 12, "rDPH=1"), "260001");
    EXPECT_EQ(s.VratIncAktivnejCislRady("ZV", 12, "rDPH=1"), "260002");
    EXPECT_EQ(s.VratIncAktivnejCislRady("ZV", 12, "rDPH=2"), "260001");
    EXPECT_EQ(dialogs.shown().size(), 0u);
}

TEST_F(NumberSeriesTest, NumberThatNoLongerFitsTheWidthLeavesTheSeries)
{
    addSeries("FV", "FV", "9999", true);
    NumberSeries& s = series();
    const struct {
        int width;
        const char* result;
        const char* stored;
    } cases[] = {{6, "", "9999"}, {7, "FV10000", "10000"}, {7, "FV10001", "10001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.VratIncAktivnejCislRady("FV", c.width, ""), c.result) << c.width;
        EXPECT_EQ(s.AktPrefixCisRad + s.AktCisloCisRad, c.result) << c.width;
        EXPECT_EQ(stored("FV", "FV").first, c.stored) << c.width;
    }
    // A longer number than the field holds would be cut and start the series over.
    addSeries("PH", "", "9999999999", true);
    EXPECT_EQ(s.VratIncAktivnejCislRady("PH", 20, ""), "");
    EXPECT_EQ(stored("PH", "").first, "9999999999");
}

TEST_F(NumberSeriesTest, ActiveSeriesIsUsedAndCanBeSwitched)
{
    addSeries("FV", "AA", "0005", false);
    addSeries("FV", "BB", "0010", true);
    addSeries("FV", "CC", "0100", false);
    addSeries("FP", "AA", "0500", true);
    NumberSeries& s = series();
    EXPECT_EQ(s.DajPosCisloAktRadu("FV"), "BB0010");
    EXPECT_EQ(s.DajPosCisloRadu("FV", "CC"), "CC0100");
    EXPECT_EQ(s.DajPosCisloRadu("FV", "ZZ"), "");
    EXPECT_EQ(s.DajPosCisloAktRadu("OP"), "");
    EXPECT_EQ(s.VratIncAktivnejCislRady("FV", 10, ""), "BB0011");

    s.AgendaCisRad = "FV";
    s.SetFilterCislRady("");
    ASSERT_TRUE(s.CislRad.locate("PREFIX", db::Value("CC")));
    EXPECT_TRUE(s.NastavAktivCislRad());
    EXPECT_FALSE(stored("FV", "AA").second);
    EXPECT_FALSE(stored("FV", "BB").second);
    EXPECT_TRUE(stored("FV", "CC").second);
    EXPECT_TRUE(stored("FP", "AA").second);   // another agenda keeps its own
    EXPECT_EQ(s.VratIncAktivnejCislRady("FV", 10, ""), "CC0101");
    EXPECT_EQ(s.CislRad["AKTIV"].displayText(), u("Áno"));

    // By prefix and by id, whatever is active.
    EXPECT_EQ(s.VratIncCislRadyPrefix("FV", "AA", 10), "AA0006");
    EXPECT_EQ(s.VratIncCislRadyPrefix("FV", "aa", 10), "");
    const qint64 idOfBB = [&] {
        stored("FV", "BB");
        return s.CislRad["ID"].asInteger();
    }();
    EXPECT_EQ(s.VratIncCislRady(idOfBB, 10), "BB0012");
    EXPECT_EQ(s.VratIncCislRady(qint64(9999), 10), "");
    EXPECT_TRUE(s.AktCisloCisRad.isEmpty());
}

TEST_F(NumberSeriesTest, OnlyTheLastNumberCanBeGivenBack)
{
    addSeries("FV", "FV", "0043", true);
    addSeries("SV", "FV", "0043", true, "2");   // another warehouse's series
    NumberSeries& s = series();
    EXPECT_FALSE(s.DecCislRady("FV", "FV0042", ""));
    EXPECT_EQ(stored("FV", "FV").first, "0043");
    EXPECT_TRUE(s.DecCislRady("FV", "FV0043", ""));
    EXPECT_EQ(stored("FV", "FV").first, "0042");
    EXPECT_FALSE(s.DecCislRadyPrefix("FV", "XX", "FV0042"));
    EXPECT_TRUE(s.DecCislRadyPrefix("FV", "FV", "FV0042"));
    EXPECT_EQ(stored("FV", "FV").first, "0041");
    // Stock series follow the current warehouse, not the caller's text.
    EXPECT_FALSE(s.DecCislRady("SV", "FV0043", "2"));
    warehouse = "2";
    EXPECT_TRUE(s.DecCislRady("SV", "FV0043", ""));
    EXPECT_EQ(stored("SV", "FV").first, "0042");
}

TEST_F(NumberSeriesTest, AgendaCounterAndIds)
{
    NumberSeries& s = series();
    EXPECT_EQ(s.GetID("XX"), 1);
    EXPECT_EQ(s.GetID("XX"), 2);
    EXPECT_EQ(stored("XX", "").first, "2");
    EXPECT_EQ(s.VratIncID("ID_FV"), 1);
    EXPECT_EQ(s.VratIncID("ID_FV"), 2);
    EXPECT_EQ(s.VratIncID("ID_ADR"), 1);
    EXPECT_THROW(s.VratIncID("ID_NIC"), db::DbError);
    // The id lock is free again after each use, also after the failure.
    EXPECT_TRUE(s.ZamkniCislRady());
    EXPECT_TRUE(s.OdomkniCislRady());
    EXPECT_FALSE(s.OdomkniCislRady());
}

TEST_F(NumberSeriesTest, UserEditOfASeriesIsChecked)
{
    addSeries("FV", "FV", "0001", true);
    NumberSeries& s = series();
    s.CisRadValid = true;
    s.MaxAktRad = 8;
    s.AgendaCisRad = "FV";
    const struct {
        const char* prefix;
        const char* number;
        const char* message;   // nullptr: saved
    } cases[] = {
        {"fv", "0001", "Prefix fv už existuje !"},
        {"AB", "12a", "Nesprávny formát poradového čísla !"},
        {"   ", "0001", "Zadajte prefix !"},
        {"AB", "12", "Minimálna dĺžka poradového čísla musí byť 3 znaky !"},
        {"ABCDE", "0001", "Dĺžka prefixu a poradového čísla musí byť max. 8 znakov !"},
        {" F X ", "0001", nullptr},
    };
    for (const auto& c : cases) {
        s.CislRad.append();
        s.CislRad["PREFIX"].setAsString(c.prefix);
        s.CislRad["PORCISLO"].setAsString(c.number);
        if (c.message) {
            dialogs.expectExactMessage(MsgDlgType::Error, u(c.message), ModalResult::OK);
            EXPECT_THROW(s.CislRad.post(), db::Abort) << c.prefix;
            s.CislRad.cancel();
        } else {
            s.CislRad.post();
            EXPECT_EQ(s.CislRad["PREFIX"].asString(), "FX");
        }
    }
    // The save took the series lock and gave it back.
    EXPECT_FALSE(s.OdomkniCislRady());
    // Without validation nothing is checked.
    validacia = false;
    s.CislRad.append();
    s.CislRad["PREFIX"].setAsString("fv");
    s.CislRad.post();
}

TEST_F(NumberSeriesTest, LockHeldByAnotherProgramIsTriedThreeTimesThenAsked)
{
    OtherProgram other(firm);
    addSeries("FV", "FV", "0001", true);
    NumberSeries& s = series();
    const QString question = db::retryLockQuestion(NumberSeries::SeriesLockCode);

    ASSERT_TRUE(other.lockSeries());
    dialogs.expectExactMessage(MsgDlgType::Confirmation, question, ModalResult::Yes)
        .expectExactMessage(MsgDlgType::Confirmation, question, ModalResult::No);
    EXPECT_THROW(s.VratIncAktivnejCislRady("FV", 10, ""), db::Abort);
    EXPECT_EQ(clock.waits, 4);   // two pauses in each round of three tries
    dialogs.expectExactMessage(MsgDlgType::Confirmation, question, ModalResult::No);
    EXPECT_FALSE(s.DecCislRady("FV", "FV0001", ""));
    dialogs.expectExactMessage(MsgDlgType::Confirmation, question, ModalResult::No);
    EXPECT_FALSE(s.NastavAktivCislRad());
    dialogs.expectExactMessage(MsgDlgType::Confirmation, question, ModalResult::No);
    EXPECT_FALSE(s.ZamkniCislRady());
    // A user's save waits for the same lock; refused, the edit is cancelled.
    stored("FV", "FV");
    s.CislRad.edit();
    s.CislRad["POPIS"].setAsString("nové");
    dialogs.expectExactMessage(MsgDlgType::Confirmation, question, ModalResult::No);
    EXPECT_THROW(s.CislRad.post(), db::Abort);
    EXPECT_EQ(s.CislRad.state(), db::DsState::Browse);
    EXPECT_EQ(s.CislRad["POPIS"].asString(), "");
    EXPECT_EQ(stored("FV", "FV").first, "0001");
    ASSERT_TRUE(other.unlockSeries());

    ASSERT_TRUE(other.lockIds());
    dialogs.expectExactMessage(MsgDlgType::Confirmation, db::retryLockQuestion(NumberSeries::IdLockCode),
                               ModalResult::No);
    EXPECT_THROW(s.VratIncID("ID_FV"), db::Abort);
    ASSERT_TRUE(other.unlockIds());

    EXPECT_EQ(s.VratIncAktivnejCislRady("FV", 10, ""), "FV0002");
    EXPECT_EQ(s.VratIncID("ID_FV"), 1);
    // This program's locks were all given back: the other one gets them.
    EXPECT_TRUE(other.lockSeries());
    EXPECT_TRUE(other.lockIds());
}

// Two programs drawing numbers and ids at the same moment from a firm that has no series yet:
// every number and id is handed out exactly once, with no gaps.
TEST_F(NumberSeriesTest, TwoProcessesNeverGetTheSameNumber)
{
    constexpr int Draws = 300;
    const QString childOut = program.file("child.txt");
    // Both start drawing at the same moment, after their set-up.
    const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    auto draw = [&](const QString& out) {
        AlwaysRetry yes;
        ShortClock shortClock;
        Program p(firm, catalog, yes, [] { return true; }, context, shortClock);
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QTextStream ts(&f);
        std::this_thread::sleep_until(start);
        for (int i = 0; i < Draws; ++i) {
            ts << p.series->VratIncAktivnejCislRady("FV", 10, "") << ' ' << p.series->VratIncID("ID_FV") << ' '
               << p.series->GetID("XX") << '\n';
        }
        ts << "refused " << shortClock.waits << '\n';
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = false;
        try {
            ok = draw(childOut);
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    const QString parentOut = program.file("parent.txt");
    const bool parentOk = draw(parentOut);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(parentOk);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QSet<QString> numbers;
    QSet<qint64> ids, counters;
    int refused = 0;                      // tries that found the other program holding a lock
    for (const QString& file : {parentOut, childOut}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        refused += lines.takeLast().section(' ', 1).toInt();
        ASSERT_EQ(lines.size(), Draws);
        for (const QString& line : lines) {
            const QStringList parts = line.split(' ');
            ASSERT_EQ(parts.size(), 3);
            EXPECT_FALSE(numbers.contains(parts[0])) << "twice: " << parts[0].toStdString();
            EXPECT_FALSE(ids.contains(parts[1].toLongLong())) << "twice: " << parts[1].toStdString();
            EXPECT_FALSE(counters.contains(parts[2].toLongLong())) << "twice: " << parts[2].toStdString();
            numbers.insert(parts[0]);
            ids.insert(parts[1].toLongLong());
            counters.insert(parts[2].toLongLong());
        }
    }
    for (int n = 1; n <= 2 * Draws; ++n) {
        EXPECT_TRUE(numbers.contains(QStringLiteral("26") + QString::number(n).rightJustified(4, '0'))) << n;
        EXPECT_TRUE(ids.contains(n)) << n;
        EXPECT_TRUE(counters.contains(n)) << n;
    }
    // The programs really competed for the locks.
    EXPECT_GT(refused, 0);
    // One series only: the two programs did not both create the agenda's first series.
    NumberSeries& s = series();
    s.CislRad.setFiltered(false);
    s.CislRad.refresh();
    int fvSeries = 0;
    for (s.CislRad.first(); !s.CislRad.eof(); s.CislRad.next())
        fvSeries += s.CislRad["AGENDA"].asString() == "FV";
    EXPECT_EQ(fvSeries, 1);
    EXPECT_EQ(s.DajPosCisloAktRadu("FV"), QStringLiteral("26%1").arg(2 * Draws, 4, 10, QLatin1Char('0')));
}

}  // namespace
