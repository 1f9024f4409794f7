#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/query.h"
#include "db/sqlitehost.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("UCDENNIK.DBF"),
                        {{"DOKLAD", 'C', 10, 0}, {"SYNTET", 'C', 3, 0}, {"ANALYT", 'C', 3, 0}, {"POPIS", 'C', 30, 0},
                         {"CIASTKA", 'N', 14, 2}, {"DATUM", 'D', 8, 0}, {"STORNO", 'L', 1, 0}},
                        CodePage::Cp852);
        DbfFile::create(dir.file("OSNOVA.DBF"), {{"SYNTET", 'C', 3, 0}, {"ANALYT", 'C', 3, 0}, {"NAZOV", 'C', 30, 0}}, CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        Table j(&database, "UCDENNIK");
        j.open();
        j.appendRecord({"D1", "311", "001", "Čaj", 100.0, QDate(2024, 1, 10), false});
        j.appendRecord({"D1", "604", "001", "cukor", -100.0, QDate(2024, 1, 10), false});
        j.appendRecord({"D2", "311", "002", "Cesnak", 50.5, QDate(2024, 3, 1), true});
        j.appendRecord({"D3", "518", "", "", 20.0, QDate(), false});
        Table o(&database, "OSNOVA");
        o.open();
        o.appendRecord({"311", "001", "Odberatelia"});
        o.appendRecord({"311", "002", "Odberatelia zahr."});
        o.appendRecord({"604", "001", "Tržby za tovar"});
    }

    QStringList column(const QString& sql, const QString& field = {})
    {
        Query q(&database, sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << (field.isEmpty() ? q.field(0) : q.fieldByName(field)).asString();
        return out;
    }

    testsupport::TempFolder dir;
    Database database;
};

TEST_F(QueryTest, TheDialectBehavesAsTheProgramExpects)
{
    struct Case {
        const char* sql;
        QStringList expected;
    };
    const Case cases[] = {
        // Text orders in the Slovak collation; blank text is '' and never null.
        {"SELECT POPIS FROM UCDENNIK ORDER BY POPIS", {"", "Cesnak", "cukor", "Čaj"}},
        {"SELECT DOKLAD FROM UCDENNIK WHERE POPIS = ''", {"D3"}},
        {"SELECT count(*) FROM UCDENNIK WHERE POPIS IS NULL", {"0"}},
        {"SELECT DOKLAD FROM UCDENNIK WHERE DATUM IS NULL", {"D3"}},
        // Unicode upper and lower, a case-sensitive LIKE.
        {"SELECT upper(POPIS) FROM UCDENNIK WHERE DOKLAD = 'D1' ORDER BY 1", {"CUKOR", "ČAJ"}},
        {"SELECT DOKLAD FROM UCDENNIK WHERE POPIS LIKE 'c%'", {"D1"}},
        {"SELECT DOKLAD FROM UCDENNIK WHERE lower(POPIS) LIKE 'č%'", {"D1"}},
        // Dates are ISO text, with year/month/day; logicals 0/1.
        {"SELECT month(DATUM) FROM UCDENNIK WHERE DOKLAD = 'D2'", {"3"}},
        {"SELECT DOKLAD FROM UCDENNIK WHERE STORNO = TRUE", {"D2"}},
        // Concatenation with || and grouping.
        {"SELECT SYNTET || ANALYT FROM UCDENNIK WHERE SYNTET || ANALYT = '311002'", {"311002"}},
        {"SELECT SYNTET, SUM(CIASTKA) AS S FROM UCDENNIK GROUP BY SYNTET ORDER BY SYNTET", {"311", "518", "604"}},
        // Tables named by file, quoted path, joins.
        {"SELECT o.NAZOV FROM UCDENNIK d JOIN OSNOVA o ON o.SYNTET = d.SYNTET AND o.ANALYT = d.ANALYT ORDER BY d.DOKLAD, o.NAZOV",
         {"Odberatelia", "Tržby za tovar", "Odberatelia zahr."}},
        {"SELECT NAZOV FROM \"osnova.dbf\" WHERE ANALYT = '002'", {"Odberatelia zahr."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(c.sql), c.expected) << c.sql;

    // A column of a table keeps its width even when no row comes back.
    Query none(&database, "SELECT NAZOV FROM OSNOVA WHERE 1 = 0");
    none.open();
    EXPECT_EQ(none.fieldByName("NAZOV").size(), 30);

    Query sum(&database, "SELECT SYNTET, SUM(CIASTKA) AS S FROM UCDENNIK GROUP BY SYNTET ORDER BY SYNTET");
    sum.open();
    EXPECT_DOUBLE_EQ(sum.fieldByName("S").asFloat(), 150.5);
    EXPECT_EQ(sum.fieldByName("SYNTET").dataType(), FieldType::String);
}

TEST_F(QueryTest, ParametersAreBoundByValue)
{
    Query q(&database, "SELECT DOKLAD, DATUM, CIASTKA FROM UCDENNIK WHERE DATUM >= :od AND POPIS <> :nic ORDER BY DATUM");
    EXPECT_EQ(q.paramNames(), QStringList({"od", "nic"}));
    q.setParam("OD", QDate(2024, 2, 1));
    q.setParam(":nic", "x' OR '1'='1");  // text stays text
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("DOKLAD").asString(), "D2");
    EXPECT_EQ(q.fieldByName("DATUM").dataType(), FieldType::Date);
    EXPECT_EQ(q.fieldByName("DATUM").asDate(), QDate(2024, 3, 1));
    q.close();
    q.clearParams();
    EXPECT_THROW(q.open(), DbError);  // a parameter without a value
}

TEST_F(QueryTest, EqualityOnAnyColumnUsesAnIndex)
{
    // Neither join column has a tag: each side must still be looked up, not scanned per row.
    sqlite3* h = database.sql().handle();
    Query warm(&database, "SELECT count(*) FROM UCDENNIK d, OSNOVA o WHERE o.SYNTET = d.SYNTET");
    warm.open();
    EXPECT_EQ(warm.field(0).asInteger(), 5);
    sqlite3_stmt* st = database.sql().prepare("EXPLAIN QUERY PLAN SELECT count(*) FROM UCDENNIK d, OSNOVA o WHERE o.SYNTET = d.SYNTET");
    int scans = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        if (detail.startsWith("SCAN") && !detail.contains("INDEX"))
            ++scans;
    }
    sqlite3_finalize(st);
    (void)h;
    EXPECT_LE(scans, 1);
}

TEST_F(QueryTest, WritesGoThroughLocksAndAreAllOrNothing)
{
    Query upd(&database, "UPDATE UCDENNIK SET CIASTKA = CIASTKA * 2 WHERE SYNTET = :s");
    upd.setParam("s", "311");
    EXPECT_EQ(upd.execSql(), 2);
    EXPECT_EQ(column("SELECT CIASTKA FROM UCDENNIK WHERE SYNTET = '311' ORDER BY DOKLAD"), QStringList({"200", "101"}));

    // A record another cursor holds in edit: the statement fails and changes nothing.
    Table holder(&database, "UCDENNIK");
    holder.open();
    holder.setRecNo(3);
    holder.edit();
    Query all(&database, "UPDATE UCDENNIK SET POPIS = 'x'");
    try {
        all.execSql();
        FAIL() << "updated a locked record";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        EXPECT_EQ(e.message(), "Dáta sú uzamknuté iným užívateľom.");
    }
    holder.cancel();
    EXPECT_EQ(column("SELECT POPIS FROM UCDENNIK ORDER BY DOKLAD, POPIS"), QStringList({"cukor", "Čaj", "Cesnak", ""}));

    Query ins(&database, "INSERT INTO UCDENNIK (DOKLAD, SYNTET, CIASTKA, DATUM, STORNO) VALUES ('D9', '999', 1.5, :d, 1)");
    ins.setParam("d", QDate(2024, 12, 31));
    EXPECT_EQ(ins.execSql(), 1);
    Query del(&database, "DELETE FROM UCDENNIK WHERE DOKLAD = 'D3'");
    EXPECT_EQ(del.execSql(), 1);
    Table t(&database, "UCDENNIK");
    t.open();
    EXPECT_EQ(t.recordCount(), 4);
    t.last();
    EXPECT_EQ(t.fieldByName("DOKLAD").asString(), "D9");
    EXPECT_EQ(t.fieldByName("DATUM").asDate(), QDate(2024, 12, 31));
    EXPECT_TRUE(t.fieldByName("STORNO").asBoolean());

    EXPECT_THROW(Query(&database, "UPDATE UCDENNIK SET SYNTET = 'PRIDLHE'").execSql(), DbError);
    EXPECT_THROW(Query(&database, "SELECT * FROM NEEXISTUJE").open(), DbError);
}

TEST_F(QueryTest, CreateAlterAndLiveQueries)
{
    Query ddl(&database, "CREATE TABLE TLAC (TEXT CHAR(20), SUMA NUMERIC(12,2), DATUM DATE, OK BOOLEAN, POZN BLOB(1,5))");
    ddl.execSql();
    const QByteArray head = dir.read("TLAC.dbf").isEmpty() ? dir.read("TLAC") : dir.read("TLAC.dbf");
    ASSERT_FALSE(head.isEmpty());
    EXPECT_EQ(quint8(head[29]), 0xC8);  // print tables keep € and „ “
    Query ins(&database, "INSERT INTO TLAC (TEXT, SUMA) VALUES ('Suma v € „spolu“', 12.5)");
    ins.execSql();
    EXPECT_EQ(column("SELECT TEXT FROM TLAC"), QStringList({"Suma v € „spolu“"}));
    Query alter(&database, "ALTER TABLE TLAC ADD MENA CHAR(3), ADD KURZ NUMERIC(10,4)");
    alter.execSql();
    EXPECT_EQ(column("SELECT TEXT || '/' || coalesce(MENA, '') FROM TLAC"), QStringList({"Suma v € „spolu“/"}));

    Query live(&database, "SELECT TEXT, SUMA FROM TLAC WHERE SUMA > 0");
    live.requestLive = true;
    live.open();
    live.edit();
    live.fieldByName("SUMA").setAsFloat(99);
    live.post();
    live.append();
    live.fieldByName("TEXT").setAsString("nový");
    live.fieldByName("SUMA").setAsFloat(1);
    live.post();
    EXPECT_EQ(column("SELECT SUMA FROM TLAC ORDER BY SUMA"), QStringList({"1", "99"}));
    live.first();
    live.remove();
    EXPECT_EQ(column("SELECT TEXT FROM TLAC"), QStringList({"nový"}));
}

}  // namespace

namespace {

// Texts whose collation keys are equal come in one order through a tag and through
// ORDER BY ... COLLATE SK: by their characters' codes, whatever their record order; a
// search still finds every spelling.
TEST_F(QueryTest, EqualCollationKeysSortAlikeThroughATagAndThroughSql)
{
    DbfFile::create(dir.file("TOVAR.DBF"), {{"NAZOV", 'C', 20, 0}, {"KOD", 'N', 4, 0}}, CodePage::Cp852);
    Table t(&database, "TOVAR");
    t.open();
    const char* const names[] = {"čaj", "Čaj", "ČAJ", "čáj", "caj", "čAj", "Čáj", "čaj"};
    for (int i = 0; i < 6; ++i)
        t.appendRecord({QString::fromUtf8(names[i]), i + 1});
    t.addIndex("NAZOV", "NAZOV");
    t.addIndex("NAZOVZ", "NAZOV", false, true);
    t.setIndexName("NAZOV");
    t.setIndexName("NAZOVZ");
    for (int i = 6; i < 8; ++i)   // kept in order by the tags already built
        t.appendRecord({QString::fromUtf8(names[i]), i + 1});
    for (const auto& [tag, direction] : {std::pair{"NAZOV", ""}, std::pair{"NAZOVZ", " DESC"}}) {
        SCOPED_TRACE(tag);
        t.setIndexName(tag);
        QStringList byTag;
        for (t.first(); !t.eof(); t.next())
            byTag << t.fieldByName("NAZOV").asString() + t.fieldByName("KOD").asString();
        // Identical texts keep their record order in both directions of a tag.
        const QStringList bySql = column(QString("SELECT NAZOV || KOD FROM TOVAR ORDER BY NAZOV COLLATE SK%1, KOD").arg(direction));
        EXPECT_EQ(byTag, bySql);
        if (!*direction) {
            EXPECT_EQ(byTag, QStringList({"caj5", "ČAJ3", "Čaj2", "Čáj7", "čAj6", "čaj1", "čaj8", "čáj4"}));
        }
    }
    t.setIndexName("NAZOV");
    ASSERT_TRUE(t.findKey({"čáj"}));
    EXPECT_EQ(t.fieldByName("NAZOV").asString(), "ČAJ");
    int found = 0;
    t.setRange({"čaj"}, {"čaj"});
    for (t.first(); !t.eof(); t.next())
        ++found;
    EXPECT_EQ(found, 7);
}

}  // namespace
