// ORDER BY and GROUP BY over a table's columns come in an order the engine sorts, not
// SQLite: it must be the order SQLite's own sort gives (texts that tie on the collation key
// by character code, nulls first), follow writes, and pass over deleted records.
#include "db/database.h"
#include "db/dbffile.h"
#include "db/sqlitehost.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <QDate>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

using namespace db;

namespace {

class SqlOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("T.DBF"),
                        {{"TEXT", 'C', 6, 0}, {"SUMA", 'N', 8, 2}, {"POCET", 'N', 4, 0}, {"DATUM", 'D', 8, 0},
                         {"OK", 'L', 1, 0}},
                        CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        table.setDatabase(&database);
        table.setTableName("T");
        table.open();
        // Words that tie on the collation key (čaj, Čaj, ČAJ), prefixes, blanks, and nulls
        // among the numbers, dates and logicals.
        const char16_t* words[] = {u"čaj", u"Čaj", u"ČAJ", u"caj", u"ca", u"", u"cukor", u"Čajka", u"ľad", u"Lad"};
        std::mt19937 rng(3);
        for (int i = 0; i < 400; ++i) {
            const int k = int(rng() % 7);
            table.appendRecord({QString::fromUtf16(words[rng() % 10]), k ? Value(double(rng() % 9) - 4.5) : Value(),
                                k == 1 ? Value() : Value(int(rng() % 5)),
                                k == 2 ? Value() : Value(QDate(2024, 1, 1).addDays(int(rng() % 4))),
                                k == 3 ? Value() : Value(rng() % 2 == 0)});
        }
    }

    // Every row of the statement, its columns joined; and whether SQLite had to sort.
    std::vector<std::string> rows(const QString& sql, bool* sorted = nullptr)
    {
        SqliteHost& host = database.sql();
        if (sorted) {
            sqlite3_stmt* plan = host.prepare("EXPLAIN QUERY PLAN " + sql);
            *sorted = false;
            while (sqlite3_step(plan) == SQLITE_ROW)
                *sorted = *sorted || std::string(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))).find("TEMP B-TREE") != std::string::npos;
            sqlite3_finalize(plan);
        }
        sqlite3_stmt* st = host.prepare(sql);
        std::vector<std::string> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                row += (t ? t : "<null>") + std::string("|");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

    // The engine's order against SQLite's sort of the same rows ("+COL" is no column, so
    // SQLite sorts it, in the column's collation).
    void expectSqliteOrder(const QString& columns, const QString& select)
    {
        QString theirs = columns;
        theirs.replace(QStringLiteral(", "), QStringLiteral(", +")).prepend(QLatin1Char('+'));
        bool sorted = true, sqliteSorted = false;
        const auto ours = rows("SELECT " + select + " FROM T ORDER BY " + columns, &sorted);
        EXPECT_FALSE(sorted) << columns.toStdString();
        EXPECT_EQ(ours, rows("SELECT " + select + " FROM T ORDER BY " + theirs, &sqliteSorted)) << columns.toStdString();
        EXPECT_TRUE(sqliteSorted);
        const QString group = "SELECT " + columns + ", count(*), sum(SUMA) FROM T GROUP BY ";
        EXPECT_EQ(rows(group + columns, &sorted), rows(group + theirs)) << columns.toStdString();
        EXPECT_FALSE(sorted) << columns.toStdString();
    }

    testsupport::TempFolder dir;
    Database database;
    Table table;
};

TEST_F(SqlOrderTest, GivesTheOrderOfSqliteSortForEveryColumnType)
{
    for (const char* columns : {"TEXT", "SUMA", "POCET", "DATUM", "OK", "TEXT, DATUM", "OK, SUMA, TEXT"})
        expectSqliteOrder(columns, columns);
}

TEST_F(SqlOrderTest, FollowsWritesAndDeletes)
{
    const QString sql = "SELECT TEXT, count(*) FROM T GROUP BY TEXT";
    const auto before = rows(sql);
    table.first();
    table.edit();
    table.fieldByName("TEXT").setValue(QStringLiteral("Žaba"));
    table.post();
    table.next();
    table.remove();
    expectSqliteOrder("TEXT", "TEXT");
    const auto after = rows(sql);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.back(), "Žaba|1|");
}

// A join grouped by a column of its small table: the small table comes in that order and
// the rows of the large one are looked up, with the groups SQLite's own sort gives.
TEST_F(SqlOrderTest, AJoinGroupedByTheOtherTableNeedsNoSort)
{
    DbfFile::create(dir.file("O.DBF"), {{"TEXT", 'C', 6, 0}, {"NAZOV", 'C', 10, 0}}, CodePage::Cp852);
    Table o(&database, "O");
    o.open();
    for (const char16_t* w : {u"čaj", u"Čaj", u"ČAJ", u"caj", u"ca", u"", u"cukor", u"Čajka", u"ľad", u"Lad"})
        o.appendRecord({QString::fromUtf16(w), QString::fromUtf16(w).toUpper() + QStringLiteral(" x")});
    const QString sql = "SELECT o.NAZOV, count(*), sum(t.SUMA) FROM T t JOIN O o ON o.TEXT = t.TEXT GROUP BY ";
    bool sorted = true;
    const auto ours = rows(sql + "o.NAZOV", &sorted);
    EXPECT_FALSE(sorted);
    EXPECT_EQ(ours, rows(sql + "+o.NAZOV"));
    EXPECT_EQ(ours.size(), 8u);   // čaj, Čaj and ČAJ share one name
}

}  // namespace
