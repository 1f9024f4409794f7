#include "variablecategories.h"

namespace outputs {

const std::vector<VariableCategory>& systemCategories()
{
    static const std::vector<VariableCategory> list{
        {"zostavy", "sestavy"},
        {"adresy", "adresy"},
        {"adresy KP", "adresy KP"},
        {"identifikácie firmy", "identifikace firmy"},
        {"nastavenia programu", "nastavení programu"},
        {"nastavenie skladovej karty", "nastavení skladové karty"},
        {"prechodu na EURO menu", "přechodu na EURO měnu"},
        {"priznanie DPH", "Přiznání k DPH"},
        {"nastavenia skladu", "nastavení skladu"},
        {"filtra zostavy", "filtru sestavy"},
        {"doplnujuci text / poznamka", "doplňující text / poznámka"},
        {"užívateľ", "uživatel"},
        {"EET", "EET"},
    };
    return list;
}

QStringList systemCategoryNames()
{
    QStringList names;
    for (const VariableCategory& c : systemCategories()) {
        names << QString::fromUtf8(c.slovak);
        if (qstrcmp(c.slovak, c.czech) != 0)
            names << QString::fromUtf8(c.czech);
    }
    return names;
}

QString localisedCategory(const QString& slovak, bool czech)
{
    if (czech)
        for (const VariableCategory& c : systemCategories())
            if (slovak == QString::fromUtf8(c.slovak))
                return QString::fromUtf8(c.czech);
    return slovak;
}

void ZrusAVytvorSkupinuPremennych(report::VariableList& variables, const QString& NazovSkupiny, bool czech)
{
    variables.deleteCategory(NazovSkupiny);
    if (czech && NazovSkupiny == localisedCategory(QStringLiteral("zostavy"), true))
        variables.deleteCategory(QStringLiteral("zostavy"));
    variables.setValue(QLatin1Char(' ') + NazovSkupiny, QString());
}

void OdstranKategoriePremennych(report::VariableList& variables)
{
    for (const QString& name : systemCategoryNames())
        variables.deleteCategory(name);
}

}  // namespace outputs
