#include "report/functionregistry.h"
#include "report/reporterror.h"
#include "report/script.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace report;

namespace {

// A host with a few variables, one dataset row and two objects with properties.
class FakeHost : public ScriptHost {
public:
    QHash<QString, QVariant> vars{{"Ciarky", 1}, {"Meno", "Ján"}, {"Suma", 12.5}};
    QHash<QString, QVariant> props;
    bool variable(const QString& name, QVariant& value) override
    {
        if (!vars.contains(name))
            return false;
        value = vars.value(name);
        return true;
    }
    bool field(const QString& dataset, const QString& field, QVariant& value) override
    {
        if (dataset != "TlacT")
            return false;
        if (field == "NAZOV") value = "Čaj zelený";
        else if (field == "POCET") value = 3;
        else return false;
        return true;
    }
    bool property(const QStringList& path, QVariant& value) override
    {
        if (!props.contains(path.join('.')))
            return false;
        value = props.value(path.join('.'));
        return true;
    }
    bool setProperty(const QStringList& path, const QVariant& value) override
    {
        if (!path.first().startsWith("Line"))
            return false;
        props.insert(path.join('.'), value);
        return true;
    }
};

struct Fixture {
    FakeHost host;
    FunctionRegistry functions = FunctionRegistry::withBuiltins();
    ScriptContext ctx{&host, &functions, {}};
    QVariant eval(const QString& text) { return Expression::parse(text).evaluate(ctx); }
};

}  // namespace

TEST(Script, ExpressionsEvaluateAsPascalDoes)
{
    Fixture f;
    const struct {
        const char* text;
        QVariant expected;
    } cases[] = {
        {"'it''s'", "it's"},                          // doubled apostrophe inside a literal
        {"''", ""},
        {"'a'#13#10'b'", "a\r\nb"},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"7 div 2", 3},
        {"7 mod 2", 1},
        {"7 / 2", 3.5},
        {"-<Suma> + 2", -10.5},
        {"<Ciarky> = 1", true},
        {"<Ciarky> <> 1", false},
        {"<Suma> >= 12.5", true},
        {"(1 < 2) and (2 < 3)", true},
        {"not (1 < 2) or (2 > 3)", false},
        {"'A' < 'B'", true},
        {"'Meno: ' + <Meno>", "Meno: Ján"},
        {"[TlacT.\"NAZOV\"]", "Čaj zelený"},
        {"TlacT.\"POCET\" * 2", 6},
        {"<TlacT.\"POCET\"> + 1", 4},
        {"'Ks: ' + TlacT.\"POCET\"", "Ks: 3"},
        {"Copy('Bratislava', 1, 5)", "Brati"},
        {"IIF(<Ciarky> = 1, 'áno', 'nie')", "áno"},
        {"FormatFloat('#,##0.00', 1234567.891)", "1 234 567,89"},
        {"True and not False", true},
        {"Null", QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant v = f.eval(QString::fromUtf8(c.text));
        EXPECT_EQ(displayText(v), displayText(c.expected)) << c.text;
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.text;
    }
}

TEST(Script, ErrorsAreSlovakAndNameTheLine)
{
    Fixture f;
    const struct {
        const char* text;
        const char* message;
        int line;
    } cases[] = {
        {"'abc", "Neukončený textový reťazec", 1},
        {"1 +\n\n(2", "Očakáva sa „)“, nájdené koniec textu", 3},
        {"1 2", "Očakáva sa koniec výrazu, nájdené „2“", 1},
        {"Nic(1)", "Neznáma funkcia „Nic“", 1},
        {"<Chyba>", "Neznáma premenná „Chyba“", 1},
        {"TlacT.\"X\"", "Neznáme pole TlacT.\"X\"", 1},
        {"1 div 0", "Delenie nulou", 1},
        {"'a' * 2", "Operátor „*“ potrebuje čísla", 1},
        {"1 ? 2", "Neočakávaný znak „?“", 1},
    };
    // Deep nesting from a damaged template is refused before it can exhaust the stack.
    for (const QString& deep : {QString(100000, '(') + "1", QString(100000, '-') + "1"}) {
        try {
            f.eval(deep);
            ADD_FAILURE();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), "Výraz je príliš vnorený");
        }
    }
    EXPECT_THROW(Script::parse("begin " + QString(100000, ' ').replace(" ", "if 1 = 1 then ") + "x := 1 end."), ReportError);
    for (const auto& c : cases) {
        try {
            f.eval(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(e.line(), c.line) << c.text;
        }
    }
}

TEST(Script, MemoTextMixesLiteralsAndExpressions)
{
    Fixture f;
    EXPECT_EQ(TextTemplate::parse("Tovar: [TlacT.\"NAZOV\"], [TlacT.\"POCET\"] ks").evaluate(f.ctx), "Tovar: Čaj zelený, 3 ks");
    EXPECT_EQ(TextTemplate::parse("[IIF(1 = 1, ']', 'x')]").evaluate(f.ctx), "]");   // a bracket inside a text
    EXPECT_EQ(TextTemplate::parse("[<Suma>]").evaluate(f.ctx, "#,##0.00"), "12,50");
    EXPECT_EQ(TextTemplate::parse("bez výrazu").evaluate(f.ctx), "bez výrazu");
    try {
        TextTemplate::parse("riadok 1\n[1 +");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.line(), 2);
    }
}

// The fold-mark procedure the outputs window puts at the head of a template's script must
// run as written: comparison of a variable, property assignments, nested begin/end.
TEST(Script, FoldMarkProcedureRunsAsInjected)
{
    Fixture f;
    const QString source =
        "procedure LineHornaLavaOnBeforePrint(Sender: TfrxComponent); begin if <Ciarky> = 1 then begin "
        "LineHornaLava.Left := -18.8976377952756; LineHornaPrava.Left := 680.314960629921; LineStred.Left := -18.8976377952756; "
        "LineHornaLava.Top := 336.377952751; LineHornaPrava.Top := 336.377952751; LineStred.Top := 523.464566920; "
        "LineHornaLava.Visible := True; LineHornaPrava.Visible := True; LineStred.Visible := True; end; end;\r"
        "procedure Other(Sender: TfrxComponent);\nvar i: Integer;\nbegin\n  i := 2;\n  if i > 1 then LineStred.Width := i * 10 else LineStred.Width := 0;\nend;\n"
        "begin\nend.";
    const Script s = Script::parse(source);
    EXPECT_TRUE(s.hasProcedure("lineHORNAlavaOnBeforePrint"));
    s.call("LineHornaLavaOnBeforePrint", f.ctx);
    EXPECT_DOUBLE_EQ(f.host.props.value("LineHornaLava.Left").toDouble(), -18.8976377952756);
    EXPECT_DOUBLE_EQ(f.host.props.value("LineStred.Top").toDouble(), 523.46456692);
    EXPECT_TRUE(f.host.props.value("LineHornaPrava.Visible").toBool());
    s.call("Other", f.ctx);
    EXPECT_EQ(f.host.props.value("LineStred.Width").toInt(), 20);

    f.host.vars["Ciarky"] = 0;   // switched off: the marks stay where they are
    f.host.props.clear();
    s.call("LineHornaLavaOnBeforePrint", f.ctx);
    EXPECT_TRUE(f.host.props.isEmpty());

    try {
        Script::parse("procedure A;\nbegin\n  x := ;\nend;");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.line(), 3);
    }
}

TEST(Script, RegistryCallsUserFunctionsByTheirDeclaredName)
{
    Fixture f;
    f.functions.add("function Slovom(Number: Longint): string;", "Vráti hodnotu celej časti čísla vyjadrenú slovom", "ZELK funkcie",
                    [](const QVariantList& a) { return QVariant(QString("slovom %1").arg(a.value(0).toInt())); });
    f.functions.add("function MenoDbf(): string", "Vráti názov dočasnej tabulky pre Dataset", "ZELK funkcie",
                    [](const QVariantList&) { return QVariant("\"_T1A.dbf\""); });
    EXPECT_EQ(f.eval("Slovom(12)").toString(), "slovom 12");
    EXPECT_EQ(f.eval("SLOVOM(3 + 4)").toString(), "slovom 7");
    EXPECT_EQ(f.eval("MenoDbf()").toString(), "\"_T1A.dbf\"");
    EXPECT_EQ(f.eval("MenoDbf").toString(), "\"_T1A.dbf\"");   // a call without brackets
    const auto ours = f.functions.inCategory("ZELK funkcie");
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0]->name, "Slovom");
    EXPECT_EQ(ours[1]->description, "Vráti názov dočasnej tabulky pre Dataset");
    EXPECT_EQ(quotedLiteral("a'b"), "'a''b'");
}

TEST(Script, FormatFloatMasks)
{
    const struct {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1234.5, "-1 234,50"},
        {"#,##0.###", 2.5, "2,5"},
        {"#,##0.000;; ", 0, " "},             // the zero section
        {"#,##0.000;; ", 1000, "1 000,000"},
        {"0", 2.5, "3"},
        {"#.##", 0.004, ""},
        {"#,##0.00 Sk", 10, "10,00 Sk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.mask, c.value), QString::fromUtf8(c.expected)) << c.mask << " " << c.value;
}
