#include "ucteka/outputs/foldmarks.h"

#include "platform/report/script.h"

namespace outputs {

namespace {

const QString kCiarky = QStringLiteral("Ciarky");
const QString kProcedure = QStringLiteral("LineHornaLavaOnBeforePrint");
constexpr double kPxPerMm = 3.779527559;

// The variable's expression read as a template reads it; one that does not evaluate is no 1.
bool equalsOne(const report::VariableList& vars, const QString& name)
{
    const QString v = vars.value(name);
    if (v.isNull())
        return false;
    try {
        report::ScriptContext ctx;
        const QVariant r = report::Expression::parse(v).evaluate(ctx);
        bool ok = false;
        const double d = r.toString().trimmed().toDouble(&ok);
        return ok && d == 1.0;
    } catch (const std::exception&) {
        return false;
    }
}

// General decimal text with "." whatever the user's separator; no "-0".
QString number(double v) { return QString::number(v + 0.0, 'g', 15); }

}  // namespace

void PridajCiarky(report::Report& report, bool NastUseCiarky, bool czech)
{
    report::VariableList& vars = report.variables;
    if (equalsOne(vars, kCiarky) && NastUseCiarky && !report.script.contains(kProcedure) && !report.pages.empty()) {
        const report::PageSetup& page = report.pages.front().setup;
        // Only an A4 sheet upright: letter paper and landscape pages have no folds at these heights.
        if (page.paperSize == 9 && page.widthMm == 210) {
            const double L = page.leftMm, T = page.topMm;
            const QString a = number(-((L - 5) * kPxPerMm));
            const QString b = number((210 - L - 5 - 3) * kPxPerMm);
            const QString c = number((99 - T) * kPxPerMm);
            const QString d = number((148.5 - T) * kPxPerMm);
            const QString line =
                QStringLiteral("procedure LineHornaLavaOnBeforePrint(Sender: TfrxComponent); begin if <Ciarky> = 1 then "
                               "begin LineHornaLava.Left := ") + a +
                QStringLiteral("; LineHornaPrava.Left := ") + b + QStringLiteral("; LineStred.Left := ") + a +
                QStringLiteral(";") + QStringLiteral(" LineHornaLava.Top := ") + c +
                QStringLiteral("; LineHornaPrava.Top := ") + c + QStringLiteral("; LineStred.Top := ") + d +
                QStringLiteral("; LineHornaLava.Visible := True; LineHornaPrava.Visible := True; LineStred.Visible "
                               ":= True; end; end;");
            report.script = line + QLatin1Char('\r') + report.script;
        }
    }
    if (!NastUseCiarky && equalsOne(vars, kCiarky))
        vars.setValue(kCiarky, QStringLiteral("0"));
    if (czech && !vars.value(kCiarky).isNull()) {
        vars.setValue(QStringLiteral(" nastavenia predlohy"), QString());
        vars.setValue(kCiarky, QStringLiteral("0"));
    }
}

}  // namespace outputs
