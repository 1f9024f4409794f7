#include "db/dberror.h"
#include "db/filterexpression.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

struct Column {
    const char* name;
    char type;
    Value value;
};

// One record as a dataset hands it over: text trimmed, blank numbers/dates/logicals null.
const std::vector<Column>& record()
{
    static const std::vector<Column> r = {
        {"EKLAS", 'C', Value("251")},
        {"STREDISKO", 'C', Value("")},
        {"NAZOV", 'C', Value(QStringLiteral("Čaj zelený"))},
        {"CISLO", 'N', Value(qint64(5))},
        {"TYPDPH", 'N', Value()},
        {"SUMA", 'F', Value(12.5)},
        {"DATUM", 'D', Value(QDate(2024, 3, 15))},
        {"DATUMDOD", 'D', Value()},
        {"AKTIVNI", 'L', Value(true)},
        {"H_VYSTUP", 'L', Value(false)},
        {"REZNASKLAD", 'L', Value()},
        {"KARTAID", 'C', Value("001/5")},
        {"SCISLOKAR", 'C', Value("001/7")},
        {"ID_UZIV", 'C', Value("1")},
        {"VYBAVENE", 'C', Value("")},
        {"POZNAMKA", 'M', Value("it's")},
        {"CISLOKAR", 'N', Value(7.0)},
        {"KOD", 'C', Value("A*")},
    };
    return r;
}

std::optional<FilterField> resolve(const QString& name)
{
    const auto& r = record();
    for (int i = 0; i < int(r.size()); ++i)
        if (name.compare(QLatin1String(r[i].name), Qt::CaseInsensitive) == 0)
            return FilterField{i, r[i].type};
    return std::nullopt;
}

bool run(const QString& text, int options = 0)
{
    const FilterExpression f = FilterExpression::parse(text, resolve, options);
    return f.eval([](int i) { return record().at(i).value; });
}

TEST(FilterExpression, EvaluatesTheFormsTheProgramWrites)
{
    const struct { const char* text; bool expected; } cases[] = {
        {"", true},
        // numbers; a null number fails every comparison, <> included
        {"(cislo > 0)", true},
        {"cislo > 5", false},
        {"CISLO >= 5 and cislo <= 5.0", true},
        {"cislo = '5'", true},
        {"cislo < -1", false},
        {"TYPDPH <> 999", false},
        {"TYPDPH = 999", false},
        {"SUMA = 12.5 and suma > 12.49", true},
        // logicals
        {"(AKTIVNI = 'True')", true},
        {"AKTIVNI = true", true},
        {"H_VYSTUP = false", true},
        {"AKTIVNI = 'F'", false},
        {"AKTIVNI", true},
        {"not H_VYSTUP", true},
        {"reznasklad <> true", false},
        {"reznasklad = null", true},
        // text, literals converted to the field
        {"ID_UZIV ='1' ", true},
        {"ID_UZIV = 1", true},
        {"nazov = 'Čaj zelený'", true},
        {"nazov = 'čaj zelený'", false},
        {"POZNAMKA = 'it''s'", true},
        {"(eklas >= '2') and (EKLAS < '3')", true},
        // dates written as text
        {"datum >= '01.03.2024'", true},
        {"datum < '2024-03-15'", false},
        {"datum = '15.3.2024'", true},
        {"DATUMDOD >= '01.01.2000'", false},
        {"datumdod = null", true},
        {"datumdod = ''", true},
        {"datum <> null", true},
        {"((DATUM>='01.03.2024')and(DATUM<='31.03.2024'))or((DATUMDOD>='01.03.2024')and(DATUMDOD<='31.03.2024'))",
         true},
        // field against field
        {"KARTAID <> SCISLOKAR", true},
        {"SCisloKar <> KartaID and cislo < cislokar", true},
        // blank text and null
        {"stredisko = ''", true},
        {"stredisko <> ''", false},
        {"stredisko = ' '", true},
        {"(vybavene = null)", true},
        {"vybavene <> null", false},
        {"((vybavene = null) or (vybavene = '(') ) and reznasklad = true", false},
        {"KARTAID is not null and TYPDPH is null", true},
        // trailing wildcard
        {"EKLAS = '2*' or EKLAS = '3*'", true},
        {"(EKLAS = '6*' or EKLAS = '7*' or EKLAS = '8*')", false},
        {"EKLAS <> '2*'", false},
        {"EKLAS = '2'", false},
        {"'25*' = EKLAS", true},
        // functions, brackets, precedence
        {"Substring(EKLAS, 1, 1) < '6'", true},
        {"Substring(EKLAS, 1, 1) >= '6'  and (Substring(EKLAS, 1, 1) < '9') ", false},
        {"upper(nazov) = 'ČAJ ZELENÝ'", true},
        {"[CISLO] = 5", true},
        {"not (cislo = 5 or eklas = '9*')", false},
        {"cislo > 0 or eklas = '1*' and h_vystup", true},
        {"CISLO = 5 AND ( AKTIVNI = TRUE ) AND ( (( CISLO >= 58 ) AND ( CISLO <= 63 )) OR ( CISLO = 5 ) )", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(QString::fromUtf8(c.text)), c.expected);
    }
    EXPECT_TRUE(FilterExpression::parse(QStringLiteral("  "), resolve).isEmpty());
}

TEST(FilterExpression, HonoursCaseAndPartialOptions)
{
    const struct { const char* text; int options; bool expected; } cases[] = {
        {"nazov = 'ČAJ ZELENÝ'", FilterCaseInsensitive, true},
        {"nazov = 'ČAJ ZELENÝ'", 0, false},
        {"nazov = 'čaj*'", FilterCaseInsensitive, true},
        {"nazov = 'čaj*'", FilterCaseInsensitive | FilterNoPartialCompare, false},
        {"nazov > 'čaj'", FilterCaseInsensitive, true},
        {"nazov > 'čaj'", 0, false},   // Č sorts before č without folding
        {"stredisko = ''", FilterCaseInsensitive, true},
        {"EKLAS = '2*'", FilterNoPartialCompare, false},
        {"kod = 'A*'", FilterNoPartialCompare, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(QString::fromUtf8(c.text), c.options), c.expected);
    }
}

TEST(FilterExpression, RejectsBadTextWithItsReason)
{
    const struct { const char* text; const char* reason; } cases[] = {
        {"XYZ = 1", "neznáme pole XYZ"},
        {"eklas = 'abc", "neukončený reťazec"},
        {"[cislo = 5", "neukončený názov poľa"},
        {"(cislo > 0", "chýba zatváracia zátvorka"},
        {"cislo > 0)", "nadbytočná zatváracia zátvorka"},
        {"datum >= 'abc'", "nie je platný dátum pre pole datum"},
        {"cislo = 'x1'", "nie je platné číslo"},
        {"aktivni = 'možno'", "nie je logická hodnota"},
        {"eklas = true", "nie je text"},
        {"cislo = datum", "nemajú porovnateľné typy"},
        {"cislo > 0 xyz", "neočakávaný text „xyz“"},
        {"cislo", "za „cislo“ chýba porovnanie"},
        {"cislo >", "výraz nečakane končí"},
        {"and cislo > 0", "chýba hodnota"},
        {"cislo > null", "null možno porovnať len"},
        {"cislo # 5", "neočakávaný znak „#“"},
        {"cislo = 1.2.3", "chybné číslo"},
        {"foo(eklas) = 'a'", "neznáma funkcia foo"},
        {"substring(eklas, 0) = 'a'", "chybné argumenty funkcie SUBSTRING"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        try {
            FilterExpression::parse(text, resolve);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::BadExpression);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Chybný filter „%1“: ").arg(text)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
    }
}

}  // namespace
