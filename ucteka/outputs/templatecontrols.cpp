#include "templatecontrols.h"

#include "platform/report/reporterror.h"

namespace outputs {

std::optional<QString> variableText(const report::VariableList& variables, const QString& name)
{
    if (!variables.contains(name))
        return std::nullopt;
    const QString v = variables.value(name);
    if (v.isNull())
        return std::nullopt;
    const QString t = v.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return t;
}

TemplateControls TemplateControls::read(const report::VariableList& variables)
{
    TemplateControls c;
    c.je_PDF_FDF = variableText(variables, QStringLiteral("_PDF_FDF")) == QLatin1String("1");
    c.je_XML = variableText(variables, QStringLiteral("_XML")) == QLatin1String("1");
    if (const auto v = variableText(variables, QStringLiteral("_Def_Export"))) {
        if (*v == QLatin1String("_PDF_FDF")) {
            c.def_export = TDefExp::deFDF;
        } else if (*v == QLatin1String("_XML")) {
            c.def_export = TDefExp::deXML;
        } else {
            bool ok = false;
            const int n = v->toInt(&ok);
            if (!ok)
                throw report::ReportError(QStringLiteral("'%1' nie je platné celé číslo").arg(*v));
            c.def_exp_predloha = n >= 0 && n <= 10 ? n : 0;
        }
    }
    if (const auto v = variableText(variables, QStringLiteral("_format_predlohy")))
        c.MatrixPrinter = *v == QLatin1String("TEXT");
    if (const auto v = variableText(variables, QStringLiteral("_diakritika")))
        c.CodePage = v->toInt();
    if (const auto v = variableText(variables, QStringLiteral("_typ_obdobia")))
        c.vyst_Typ_Obdobia = v->toInt();
    if (const auto v = variableText(variables, QStringLiteral("_typ_dokladov")))
        c.vyst_Typ_Dokladov = v->toInt();
    if (const auto v = variableText(variables, QStringLiteral("_typ_akcie")))
        c.typAkcie = *v;
    return c;
}

int riadkovNaStranu(const report::VariableList& variables, int defaultValue, bool& doplnat)
{
    doplnat = false;
    const auto v = variableText(variables, QStringLiteral("RiadkovNaStranu"));
    if (!v)
        return defaultValue;
    doplnat = true;
    bool ok = false;
    const int n = v->toInt(&ok);
    return ok ? n : defaultValue;
}

int TestPlatnostiPredlohy_FR(const report::VariableList& variables, const QDate& datum_do, const QDate& datum_od)
{
    const auto predl_datum_od = variableText(variables, QStringLiteral("_platnost_Od"));
    const auto predl_datum_do = variableText(variables, QStringLiteral("_platnost_Do"));
    const bool je_datum_od = predl_datum_od.has_value();
    const bool je_datum_do = predl_datum_do.has_value();
    const QDate datumPREDL_od = je_datum_od ? QDate::fromString(predl_datum_od->trimmed(), QStringLiteral("d.M.yyyy")) : QDate();
    const QDate datumPREDL_do = je_datum_do ? QDate::fromString(predl_datum_do->trimmed(), QStringLiteral("d.M.yyyy")) : QDate();
    // A bound that cannot be read counts as none read at all, as the conversion error did.
    if ((je_datum_od && !datumPREDL_od.isValid()) || (je_datum_do && !datumPREDL_do.isValid()))
        return 0;
    const bool odFails = je_datum_od && datumPREDL_od > datum_od;
    const bool doFails = je_datum_do && datumPREDL_do < datum_do;
    if (odFails || doFails)
        return 3;
    return je_datum_od && je_datum_do ? 1 : 0;
}

}  // namespace outputs
