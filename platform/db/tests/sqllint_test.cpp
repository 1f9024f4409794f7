#include "db/dberror.h"
#include "db/sqllint.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

struct Case {
    const char* sql;
    int problems;
};

// Old local-SQL forms each count once per occurrence; statements already in SQLite's
// dialect (including look-alikes inside texts and comments) must pass untouched.
const Case cases[] = {
    {"SELECT SUBSTRING(UCET FROM 1 FOR 3) AS SYN FROM OSNOVA", 1},
    {"SELECT * FROM UCDEPOL WHERE SUBSTRING(MD FROM 1 FOR 3) = :a AND SUBSTRING(D FROM 1 FOR 3) = :b", 2},
    {"SELECT EXTRACT(MONTH FROM DATUM) AS M FROM JAZDY", 1},
    {"SELECT * FROM OSNOVA WHERE SYNTET + ANALYT = '311100'", 1},
    {"SELECT 'FA' + CISLO FROM FAKVY", 1},
    {"SELECT NAZOV + ' ' + MESTO FROM ADRES", 2},
    {"SELECT * FROM FAKVY WHERE DATUM >= '01.03.2024' AND DATUM <= \"31.3.2024\"", 2},
    {"UPDATE Adres SET DAT_ZAR = '01.01.1900'", 1},
    {"SELECT * FROM OSNOVA.DBF", 1},
    {"INSERT INTO VERZIE.DBF (VERZIA) VALUES (:v)", 1},
    {"SELECT * FROM censkup.dbf c, adres.DBF a WHERE c.KOD = a.CENSKUP", 2},
    {"UPDATE skpohpol as p set p.id_karta = (select id from skkar where cislo = p.cislokar) "
     "where p.id_karta is null or p.id_karta = 0",
     1},
    {"UPDATE FINNAST AS fn SET fn.'CAST' = 1, POCET = (SELECT COUNT(*) FROM X), fn.POZN = ''", 2},
    {"SELECT distinct(uk.*) FROM UCDEKLA uk", 1},
    {"UPDATE ZOSTAVA Z SET RIADOK = 1 WHERE Z.ID = 2", 1},
    {"DELETE FROM PoklDPH D WHERE D.CISLO = :c", 1},
    {"UPDATE OSNOVA.DBF O SET O.NAZOV = 'A' + NAZOV WHERE DATUM < '1.1.2020'", 5},

    {"SELECT substr(UCET, 1, 3) AS SYN FROM OSNOVA", 0},
    {"SELECT SYNTET || ANALYT FROM OSNOVA WHERE SYNTET || ANALYT = '311100'", 0},
    {"SELECT month(DATUM), CAST(strftime('%m', DATUM) AS INTEGER) FROM JAZDY", 0},
    {"SELECT CENA + DPH AS SPOLU FROM FAKVYPOL WHERE CENA + DPH > 100 AND RIADOK + 1 = 2", 0},
    {"SELECT * FROM FAKVY WHERE DATUM >= :od AND POZN = 'a + b' AND TEXT LIKE '%OSNOVA.DBF%'", 0},
    {"SELECT * FROM \"..\\mast.vzt\" m JOIN \"fakprpol.dbf\" p ON p.CISLOMR = m.CISLO", 0},
    {"UPDATE skpohpol AS p SET id_karta = (SELECT id FROM skkar WHERE cislo = p.cislokar) WHERE p.id_karta IS NULL", 0},
    {"SELECT DISTINCT(userid) FROM PREDKONT", 0},
    {"SELECT DISTINCT uk.* FROM UCDEKLA uk", 0},
    {"DELETE FROM PoklDPH AS D WHERE D.CISLO = :c", 0},
    {"DELETE FROM ZAPOCPOL WHERE (ID_FV=0)AND(ID_FP=0)", 0},
    {"SELECT * FROM VER WHERE VERZIA = '8.90.1151' -- OSNOVA.DBF + 'x'", 0},
    {"UPDATE ADRES SET NAZOV = NAZOV || ' s.r.o.', POZN = 'It''s 1.1.2020' /* '1.1.2020' + X */ WHERE ICO = :ico", 0},
};

TEST(SqlLint, FindsEachOldFormAndPassesSqliteStatements)
{
    for (const Case& c : cases) {
        const QStringList found = SqlLint::problems(QString::fromUtf8(c.sql));
        EXPECT_EQ(found.size(), c.problems) << c.sql << "\n" << found.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(SqlLint, CheckThrowsOnlyInDebugBuilds)
{
    const QString bad = QStringLiteral("SELECT * FROM OSNOVA.DBF WHERE DATUM = '31.12.2024'");
    const QStringList found = SqlLint::problems(bad);
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].contains(QStringLiteral("OSNOVA.DBF")));   // in the statement's order
    EXPECT_TRUE(found[1].contains(QStringLiteral("31.12.2024")));

    EXPECT_NO_THROW(SqlLint::check(QStringLiteral("SELECT * FROM OSNOVA WHERE DATUM = :d")));
#ifdef NDEBUG
    EXPECT_NO_THROW(SqlLint::check(bad));
#else
    try {
        SqlLint::check(bad);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::BadExpression);
        EXPECT_TRUE(e.message().contains(found[0]));
        EXPECT_TRUE(e.message().contains(bad));
    }
#endif
}

}  // namespace
