// Opening a data grid on a table of a million rows, jumping to its last row and back, against
// reading the same rows' shown fields straight through the table cursor.
//
// Both sides open the table themselves (in file order, and in the order of a tag built on
// open), so what differs is only the grid: the model's record count and row reads, the view's
// header of a million uniform rows, the cursor kept as the current row, and the painting of
// each screen (forced with a synchronous repaint on the offscreen platform). The reference
// reads a screenful of rows at the top, at the end and at the top again through first(),
// setRecNo() and next(), taking the display text of every shown field.
//
// Each case runs several times; the median is reported with the ratio grid / reference.
// The data are generated once per run in a folder under /tmp that is removed at the end.

#include "ui/dbgrid.h"

#include "db/database.h"
#include "db/datasource.h"
#include "db/dbffile.h"
#include "db/table.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kRuns = 7;
const QStringList kShown = {"CISLO", "DATUM", "POPIS", "UCET", "CIASTKA"};

std::vector<db::FieldDef> layout()
{
    return {{"CISLO", 'N', 8, 0},  {"DATUM", 'D', 8, 0}, {"POPIS", 'C', 40, 0}, {"UCET", 'C', 6, 0},
            {"STRED", 'C', 4, 0},  {"CIASTKA", 'N', 14, 2}, {"MENA", 'C', 3, 0}, {"KURZ", 'N', 12, 6}};
}

void generate(const QString& path)
{
    std::fprintf(stderr, "Generating %d rows in %s ...\n", kRows, qPrintable(path));
    db::DbfFile::create(path, layout(), db::CodePage::Cp852);
    auto dbf = db::DbfFile::open(path);
    std::string rec(size_t(dbf->recordLength()), ' ');
    quint64 s = 12345;
    auto rnd = [&s] {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return quint32(s >> 33);
    };
    const QDate start(2024, 1, 1);
    for (int i = 1; i <= kRows; ++i) {
        const std::vector<db::Value> v = {qint64(i),
                                          start.addDays(int(rnd() % 366)),
                                          QStringLiteral("Úhrada faktúry č. %1 odberateľ %2").arg(rnd() % 100000).arg(rnd() % 997),
                                          QStringLiteral("%1").arg(311000 + rnd() % 900),
                                          QStringLiteral("S%1").arg(rnd() % 100),
                                          double(rnd() % 10000000) / 100.0,
                                          QStringLiteral("EUR"),
                                          1.0};
        rec[0] = ' ';
        for (int f = 0; f < int(v.size()); ++f)
            dbf->writeValue(rec.data(), f, v[size_t(f)]);
        dbf->appendRecord(rec.data());
    }
    dbf->flush();
}

struct Timing {
    double open = 0, end = 0, back = 0;
    double total() const { return open + end + back; }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::unique_ptr<db::Table> openTable(db::Database& database, bool indexed)
{
    auto t = std::make_unique<db::Table>(&database, "DENNIK");
    t->open();
    if (indexed) {
        t->addIndex("POPIS", "POPIS");
        t->setIndexName("POPIS");
    }
    return t;
}

// Reads rows [from, from + count) of the current order, the display text of each shown field.
qsizetype readScreen(db::Table& t, int from, int count)
{
    qsizetype chars = 0;
    std::vector<db::Field*> fields;
    for (const QString& n : kShown)
        fields.push_back(&t.fieldByName(n));
    t.setRecNo(from + 1);
    for (int r = 0; r < count && !t.eof(); ++r) {
        for (db::Field* f : fields)
            chars += f->displayText().size();
        t.next();
    }
    return chars;
}

Timing reference(db::Database& database, bool indexed, int screenRows)
{
    Timing out;
    QElapsedTimer clock;
    clock.start();
    auto t = openTable(database, indexed);
    const int n = t->recordCount();
    qsizetype sink = readScreen(*t, 0, screenRows);
    out.open = clock.nsecsElapsed() / 1e6;
    clock.restart();
    sink += readScreen(*t, n - screenRows, screenRows);
    t->last();
    out.end = clock.nsecsElapsed() / 1e6;
    clock.restart();
    sink += readScreen(*t, 0, screenRows);
    t->first();
    out.back = clock.nsecsElapsed() / 1e6;
    if (sink == 0)
        std::fprintf(stderr, "nothing read\n");
    return out;
}

Timing grid(db::Database& database, bool indexed, int* screenRows)
{
    Timing out;
    QElapsedTimer clock;
    clock.start();
    auto t = openTable(database, indexed);
    db::DataSource source(t.get());
    ui::DbGrid g;
    for (const QString& n : kShown)
        g.columns().add(n);
    g.resize(900, 600);
    g.setDataSource(&source);
    g.show();
    g.viewport()->repaint();
    out.open = clock.nsecsElapsed() / 1e6;

    clock.restart();
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    g.viewport()->repaint();
    out.end = clock.nsecsElapsed() / 1e6;
    if (t->recNo() != t->recordCount())
        std::fprintf(stderr, "the grid did not reach the last row\n");

    clock.restart();
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    g.viewport()->repaint();
    out.back = clock.nsecsElapsed() / 1e6;
    if (t->recNo() != 1)
        std::fprintf(stderr, "the grid did not come back to the first row\n");

    if (screenRows)
        *screenRows = g.viewport()->height() / std::max(1, g.verticalHeader()->defaultSectionSize()) + 1;
    g.hide();
    source.setDataSet(nullptr);
    return out;
}

void runCase(const char* name, db::Database& database, bool indexed)
{
    int screenRows = 30;
    grid(database, indexed, &screenRows);   // warm-up: file pages, fonts, style
    reference(database, indexed, screenRows);
    std::vector<Timing> g, r;
    for (int i = 0; i < kRuns; ++i) {
        g.push_back(grid(database, indexed, nullptr));
        r.push_back(reference(database, indexed, screenRows));
    }
    auto pick = [](const std::vector<Timing>& v, double Timing::*part) {
        std::vector<double> x;
        for (const Timing& t : v)
            x.push_back(t.*part);
        return median(x);
    };
    auto total = [](const std::vector<Timing>& v) {
        std::vector<double> x;
        for (const Timing& t : v)
            x.push_back(t.total());
        return median(x);
    };
    const double gt = total(g), rt = total(r);
    std::printf("%-22s grid %8.2f ms (open %7.2f, end %6.2f, back %6.2f)   table %8.2f ms (open %7.2f, end %6.2f, back %6.2f)   ratio %.2f\n",
                name, gt, pick(g, &Timing::open), pick(g, &Timing::end), pick(g, &Timing::back), rt,
                pick(r, &Timing::open), pick(r, &Timing::end), pick(r, &Timing::back), gt / rt);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(QStringLiteral("/tmp/grid_bench.XXXXXX"));
    if (!dir.isValid())
        return 1;
    generate(dir.filePath(QStringLiteral("DENNIK.DBF")));
    db::Database database;
    database.setFolder(dir.path());
    std::printf("%d rows, %d runs each, medians; ratio = grid / table\n", kRows, kRuns);
    runCase("file order", database, false);
    runCase("tag built on open", database, true);
    return 0;
}
