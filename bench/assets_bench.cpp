// The year's tax depreciation total of the assets module (TDMM::VratSumarDanOdpisov) over
// many asset cards, against SQLite summing the same rows of a file database with the same
// conditions, measured in the same run. Prints the medians and the ratio ours / SQLite.
//
//   assets_bench [cards] [repetitions]      (100000 and 15 by default; "--quick": 2000 and 3)

#include "ucteka/assets/dmm.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/table.h"
#include "db/templatebuilder.h"
#include "ui/iuserdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The cards left out are listed in a message nobody reads here.
class QuietDialogs : public ui::IUserDialogs {
public:
    ui::ModalResult MessageDlgCaptions(const QString&, ui::MsgDlgType, const ui::MsgDlgButtons&, const QStringList&,
                                       bool, bool, ui::MsgDlgBtn, bool) override
    {
        return ui::ModalResult::OK;
    }
    bool InputMaskedText(const QString&, const QString&, QString&, const QString&, int) override { return false; }
    bool InputCurrencyValue(const QString&, const QString&, ui::CurrencyValue&, int, int) override { return false; }
    bool inputPassword(const QString&, const QString&, QString&, int) override { return false; }
    int ChooseFromList(const QStringList&, QPoint, int) override { return -1; }
    QString AskSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString askOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool SelectFolder(QString&) override { return false; }
    QString BrowseForFolder(const QString&) override { return {}; }
    void beep() override {}
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int cards = 100000;
    int reps = 15;
    if (argc > 1 && QByteArray(argv[1]) == "--quick") {
        cards = 2000;
        reps = 3;
    } else {
        if (argc > 1)
            cards = std::atoi(argv[1]);
        if (argc > 2)
            reps = std::atoi(argv[2]);
    }

    QTemporaryDir program;
    auto catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
    db::TemplateBuilder(*catalog).build(program.path());
    const QString firm = QDir(program.path()).filePath(QStringLiteral("DATA00"));
    db::Session session;
    session.setCatalog(catalog);
    db::Database database(&session);
    database.setFolder(firm);
    database.open();

    sqlite3* sql = nullptr;
    check(sqlite3_open(QDir(program.path()).filePath(QStringLiteral("majet.sqlite")).toUtf8().constData(), &sql), sql);
    check(sqlite3_exec(sql,
                       "CREATE TABLE majet(EVIDCISLO TEXT, TEXT TEXT, DRUHODPISU TEXT, DATZARA TEXT, DATVYRA TEXT, "
                       "PRERUSODP INTEGER, ROCNYODPIS REAL)",
                       nullptr, nullptr, nullptr),
          sql);

    // One card in a hundred is left out: disposed of before the year, interrupted or
    // not depreciated.
    {
        db::Table t(&database, QStringLiteral("Majet.DBF"));
        t.open();
        sqlite3_stmt* ins = nullptr;
        check(sqlite3_exec(sql, "BEGIN", nullptr, nullptr, nullptr), sql);
        check(sqlite3_prepare_v2(sql, "INSERT INTO majet VALUES(?,?,?,?,?,?,?)", -1, &ins, nullptr), sql);
        for (int i = 0; i < cards; ++i) {
            const QString evid = QString::number(i + 1).rightJustified(6, u'0');
            const QString text = QStringLiteral("Karta majetku %1").arg(i);
            const QString druh = i % 100 == 7 ? QStringLiteral("N") : (i % 2 ? QStringLiteral("R") : QStringLiteral("Z"));
            const QDate zara = QDate(2015, 1, 1).addDays(i % 3650);
            const QDate vyra = i % 100 == 13 ? QDate(2024, 6, 30) : QDate();
            const bool prerus = i % 100 == 29;
            const double odpis = 100 + (i % 997) * 1.25;
            t.append();
            t[QStringLiteral("ID")].setAsString(evid);
            t[QStringLiteral("CISLO")].setAsInteger(i + 1);
            t[QStringLiteral("EVIDCISLO")].setAsString(evid);
            t[QStringLiteral("TEXT")].setAsString(text);
            t[QStringLiteral("DRUHODPISU")].setAsString(druh);
            t[QStringLiteral("DATZARA")].setAsDate(zara);
            t[QStringLiteral("DATVYRA")].setAsDate(vyra);
            t[QStringLiteral("PRERUSODP")].setAsBoolean(prerus);
            t[QStringLiteral("ROCNYODPIS")].setAsFloat(odpis);
            t.post();
            const QByteArray e = evid.toUtf8(), x = text.toUtf8(), d = druh.toUtf8();
            const QByteArray z = zara.toString(Qt::ISODate).toUtf8(), v = vyra.toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(ins, 1, e.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, x.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, d.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, z.constData(), -1, SQLITE_TRANSIENT);
            if (vyra.isValid())
                sqlite3_bind_text(ins, 5, v.constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(ins, 5);
            sqlite3_bind_int(ins, 6, prerus ? 1 : 0);
            sqlite3_bind_double(ins, 7, odpis);
            check(sqlite3_step(ins), sql);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        check(sqlite3_exec(sql, "COMMIT", nullptr, nullptr, nullptr), sql);
    }

    QuietDialogs dialogs;
    bool validacia = true;
    assets::TDMM::Context context;
    context.periodStart = [] { return QDate(2025, 1, 1); };
    context.periodEnd = [] { return QDate(2025, 12, 31); };
    assets::TDMM dmm(database, dialogs, validacia, context);

    sqlite3_stmt* sum = nullptr;
    check(sqlite3_prepare_v2(sql,
                             "SELECT SUM(ROCNYODPIS) FROM majet WHERE upper(DRUHODPISU) <> 'N' AND DATZARA <= ?1 "
                             "AND (DATVYRA IS NULL OR DATVYRA >= ?2) AND PRERUSODP = 0",
                             -1, &sum, nullptr),
          sql);
    double sqliteTotal = 0;
    auto sqliteSum = [&] {
        sqlite3_bind_text(sum, 1, "2025-12-31", -1, SQLITE_STATIC);
        sqlite3_bind_text(sum, 2, "2025-01-01", -1, SQLITE_STATIC);
        check(sqlite3_step(sum), sql);
        sqliteTotal = sqlite3_column_double(sum, 0);
        sqlite3_reset(sum);
    };
    // The plain sum of the column, without the conditions, for comparison.
    sqlite3_stmt* plain = nullptr;
    check(sqlite3_prepare_v2(sql, "SELECT SUM(ROCNYODPIS) FROM majet", -1, &plain, nullptr), sql);
    auto sqlitePlain = [&] {
        check(sqlite3_step(plain), sql);
        sqlite3_reset(plain);
    };
    common::Currency ours;
    // The module's table is open, as in the cash journal's window; the first pass builds the
    // index and warms both sides.
    dmm.OtvorMajet(QStringLiteral("MV"));
    ours = dmm.VratSumarDanOdpisov();
    sqliteSum();
    sqlitePlain();
    std::vector<double> tOurs, tSqlite, tPlain;
    for (int r = 0; r < reps; ++r) {
        tOurs.push_back(seconds([&] { ours = dmm.VratSumarDanOdpisov(); }));
        tSqlite.push_back(seconds(sqliteSum));
        tPlain.push_back(seconds(sqlitePlain));
    }
    sqlite3_finalize(sum);
    sqlite3_finalize(plain);
    sqlite3_close(sql);

    const double o = median(tOurs), s = median(tSqlite), p = median(tPlain);
    std::printf("cards %d, repetitions %d\n", cards, reps);
    std::printf("VratSumarDanOdpisov %10.3f ms  total %.2f\n", o * 1000, ours.ToDouble());
    std::printf("SQLite SUM          %10.3f ms  total %.2f\n", s * 1000, sqliteTotal);
    std::printf("SQLite plain SUM    %10.3f ms  (no conditions)\n", p * 1000);
    std::printf("ratio ours/SQLite   %10.2f  (target 2.0: %s)\n", o / s, o / s <= 2.0 ? "ok" : "MISSED");
    std::printf("ratio ours/plain    %10.2f\n", o / p);
    if (std::abs(ours.ToDouble() - sqliteTotal) > 0.005) {
        std::fprintf(stderr, "the totals differ\n");
        return 1;
    }
    return 0;
}
