#include "ucteka/outputs/foldmarks.h"
#include "ucteka/outputs/liehsbl.h"
#include "ucteka/outputs/userfunctions.h"

#include "platform/report/script.h"

#include <gtest/gtest.h>

using common::Currency;

namespace {

Currency c(const char* text) { return *Currency::fromString(QString::fromLatin1(text)); }

TEST(LiehGetSBL, RoundsByTypeAndMovement)
{
    struct Case { const char* sbl; int typ; bool pohyb; const char* poc; const char* expected; } cases[] = {
        {"12,0000", 1, false, "0", "12"},    // whole: unchanged whatever the type
        {"12,0000", 2, true, "5,25", "12"},
        {"12,3000", 0, false, "0", "12,3"},  // type 0: unchanged
        {"12,3000", 1, false, "0", "13"},
        {"-2,3000", 1, false, "0", "-2"},
        {"12,3000", 2, false, "0", "12"},
        {"-2,3000", 2, false, "0", "-3"},
        {"3,5000", 1, true, "5,25", "4"},    // P 2500 < S 5000
        {"3,5000", 2, true, "5,25", "4"},
        {"3,1000", 1, true, "5,25", "3"},    // P 2500 > S 1000
        {"3,1000", 2, true, "5,25", "3"},
        {"3,2500", 1, true, "5,25", "4"},    // P = S
        {"3,2500", 2, true, "5,25", "3"},
        {"3,5000", 1, true, "5,0000", "3"},  // P = 0
        {"3,5000", 2, true, "5,0000", "4"},
        {"3,5000", 1, true, "-5,75", "4"},   // negative P: 10000 - 7500 = 2500
    };
    for (const auto& t : cases)
        EXPECT_EQ(outputs::Lieh_GetSBL(c(t.sbl), t.typ, t.pohyb, c(t.poc)), c(t.expected))
            << t.sbl << " type " << t.typ << " movement " << t.pohyb << " initial " << t.poc;
}

// A template's expression evaluated with the registered functions.
QVariant eval(const report::FunctionRegistry& r, const QString& expr)
{
    report::ScriptContext ctx;
    ctx.functions = &r;
    return report::Expression::parse(expr).evaluate(ctx);
}

TEST(UserFunctions, RegisteredInOrderAndCallable)
{
    outputs::UserFunctionContext ctx;
    ctx.MenoDbf = [] { return QStringLiteral("\"_T1A2.dbf\""); };
    ctx.dataFolder = [] { return QStringLiteral("/u/DATA0001/"); };
    report::FunctionRegistry r;
    outputs::InitFRfunction(r, ctx);
    QStringList names;
    for (const auto* f : r.inCategory("ZELK funkcie"))
        names << f->name;
    EXPECT_EQ(names, QStringList({"Zaokruhlit", "Slovom", "MenoDbf", "CestaObr", "CestaData", "CeToAscii",
                                  "GetFloatFormatString", "TYPpolPrenosDP"}));
    EXPECT_EQ(r.find("slovom")->declaration, "function Slovom(Number: Longint): string;");

    EXPECT_DOUBLE_EQ(eval(r, "Zaokruhlit(2.345, 2, 0)").toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(eval(r, "Zaokruhlit(2.349, 2, 1)").toDouble(), 2.34);
    EXPECT_DOUBLE_EQ(eval(r, "Zaokruhlit(2.31, 8, 0)").toDouble(), 2.30);
    EXPECT_EQ(eval(r, "Slovom(22)").toString(), QString::fromUtf8("dvadsaťdve"));
    EXPECT_EQ(eval(r, "MenoDbf()").toString(), "\"_T1A2.dbf\"");
    EXPECT_EQ(eval(r, "CestaObr()").toString(), "/u/DATA0001/OBRAZKY/");
    EXPECT_EQ(eval(r, "CestaData()").toString(), "/u/DATA0001/");
    EXPECT_EQ(eval(r, QString::fromUtf8("CeToAscii('Čučoriedka žltá')")).toString(), "Cucoriedka zlta");
    EXPECT_EQ(eval(r, "GetFloatFormatString(3)").toString(), "#,##0.000");
    EXPECT_TRUE(eval(r, "TYPpolPrenosDP('_K')").toBool());
    EXPECT_FALSE(eval(r, "TYPpolPrenosDP('K')").toBool());
}

TEST(UserFunctions, StockFunctionsOnlyWithTheStockModule)
{
    outputs::UserFunctionContext ctx;
    ctx.stockModuleOn = true;
    report::FunctionRegistry r;
    outputs::InitFRfunction(r, ctx);
    EXPECT_EQ(r.find("Lieh_GetSBL"), nullptr);   // the firm makes no spirits report
    ASSERT_NE(r.find("SkFormatFloat"), nullptr);
    EXPECT_EQ(eval(r, "SkFormatFloat(1234.5)").toString(), "1 234,50");

    ctx.ALKHLAS = true;
    ctx.FormatCeny = [](common::Currency6 cena, int typ, int decimal) {
        return QStringLiteral("%1/%2/%3").arg(double(cena.ToExtended())).arg(typ).arg(decimal);
    };
    report::FunctionRegistry r2;
    outputs::InitFRfunction(r2, ctx);
    EXPECT_DOUBLE_EQ(eval(r2, "Lieh_GetSBL(12.3, 1, False, 0)").toDouble(), 13.0);
    EXPECT_EQ(eval(r2, "SkFormatFloat(1.5, 4, 3)").toString(), "1.5/4/3");
    EXPECT_EQ(r2.inCategory("ZELK funkcie").size(), 10u);
    EXPECT_EQ(r2.inCategory("ZELK funkcie")[6]->name, "Lieh_GetSBL");
}

report::Report letter(double widthMm, int paperSize, const char* ciarky = "1")
{
    report::Report rep;
    report::ReportPage page;
    page.setup.widthMm = widthMm;
    page.setup.paperSize = paperSize;
    page.setup.leftMm = 10;
    page.setup.topMm = 10;
    rep.pages.push_back(page);
    rep.variables.add("nastavenia predlohy", "Ciarky", ciarky);
    rep.script = "procedure X; begin end;";
    return rep;
}

TEST(FoldMarks, OnlyOnUprightA4)
{
    report::Report rep = letter(210, 9);
    outputs::PridajCiarky(rep, true, false);
    const QString first = rep.script.section('\r', 0, 0);
    EXPECT_EQ(first,
              "procedure LineHornaLavaOnBeforePrint(Sender: TfrxComponent); begin if <Ciarky> = 1 then begin "
              "LineHornaLava.Left := -18.897637795; LineHornaPrava.Left := 725.669291328; LineStred.Left := "
              "-18.897637795; LineHornaLava.Top := 336.377952751; LineHornaPrava.Top := 336.377952751; "
              "LineStred.Top := 523.4645669215; LineHornaLava.Visible := True; LineHornaPrava.Visible := True; "
              "LineStred.Visible := True; end; end;");
    EXPECT_EQ(rep.script.section('\r', 1), "procedure X; begin end;");
    EXPECT_TRUE(report::Script::parse(rep.script).hasProcedure("LineHornaLavaOnBeforePrint"));

    // A second run finds the procedure and leaves the script alone.
    const QString once = rep.script;
    outputs::PridajCiarky(rep, true, false);
    EXPECT_EQ(rep.script, once);

    for (report::Report other : {letter(297, 9), letter(215.9, 1), letter(210, 9, "0")}) {
        const QString before = other.script;
        outputs::PridajCiarky(other, true, false);
        EXPECT_EQ(other.script, before);
    }
}

TEST(FoldMarks, SwitchedOffByTheUserOrTheCzechVariant)
{
    report::Report rep = letter(210, 9);
    outputs::PridajCiarky(rep, false, false);
    EXPECT_EQ(rep.variables.value("Ciarky"), "0");
    EXPECT_FALSE(rep.script.contains("LineHornaLava"));

    report::Report cz = letter(210, 9);
    outputs::PridajCiarky(cz, true, true);
    EXPECT_EQ(cz.variables.value("Ciarky"), "0");
    EXPECT_TRUE(cz.variables.value(" nastavenia predlohy").isNull());
}

}  // namespace
