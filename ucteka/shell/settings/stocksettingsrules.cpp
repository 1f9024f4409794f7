#include "stocksettingsrules.h"

namespace shell {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}

std::vector<StockSettingsRules::Choice> StockSettingsRules::roundingListA(int decimals, bool oldCurrency)
{
    std::vector<Choice> l{{s("0,01"), 2}, {s("0,10"), 1}};
    if (oldCurrency)
        l.push_back({s("0,50"), 9});
    l.push_back({s("1,00"), 0});
    if (decimals > 2)
        l.push_back({s("0,001"), 3});
    if (decimals > 3)
        l.push_back({s("0,0001"), 4});
    if (decimals > 4)
        l.push_back({s("0,00001"), 5});
    if (decimals == 6)
        l.push_back({s("0,000001"), 6});
    return l;
}

std::vector<StockSettingsRules::Choice> StockSettingsRules::roundingListB(int decimals, bool oldCurrency, bool slovak)
{
    std::vector<Choice> l = roundingListA(decimals, oldCurrency);
    if (slovak)
        l.insert(l.begin() + 1, Choice{s("0,05"), 8});
    return l;
}

int StockSettingsRules::loweredRounding(int code, int decimals)
{
    // Codes 8 and 9 are steps of five hundredths and halves, not decimal counts.
    if (code > decimals && code <= 6)
        return decimals;
    return code;
}

StockSettingsRules::Composite StockSettingsRules::composite(int multipohyb, int multipol, bool creation)
{
    Composite c;
    switch (multipohyb) {
    case 1:
        if (!creation)
            c.rozklad = true;
        break;
    case 2:
        c.polEnabled = true;
        c.rozkladEnabled = multipol == 1;
        if (!c.rozkladEnabled)
            c.rozklad = false;
        break;
    default:
        c.rozklad = false;
        break;
    }
    return c;
}

StockSettingsRules::EditRights StockSettingsRules::editRightsOnShow(int editPoh, int editPohTlac, int editPohUct,
                                                                    bool mayChange)
{
    EditRights r;
    r.main = editPoh == 1;
    r.printedEnabled = mayChange && (editPohTlac == 0 || editPohTlac == 1);
    r.printed = editPohTlac == 1;
    r.postedEnabled = mayChange && (editPohUct == 0 || editPohUct == 1);
    r.posted = editPohUct == 1;
    return r;
}

std::optional<int> StockSettingsRules::dependentItem(bool enabled, bool checked, bool mayChange)
{
    if (enabled)
        return checked ? 1 : 0;
    if (mayChange)
        return -1;
    return std::nullopt;
}

bool StockSettingsRules::fullReportOnly(bool slovak, const QDate& periodStart)
{
    return slovak && periodStart.isValid() && periodStart >= QDate(2022, 1, 1);
}

std::vector<StockSettingsRules::Choice> StockSettingsRules::intrastatDuty(bool slovak, const QDate& periodStart)
{
    const Choice full{s("Príjem - úplné hlásenie,                Odoslanie - úplné hlásenie"), 1};
    if (fullReportOnly(slovak, periodStart))
        return {full};
    return {{s("Príjem - zjednodušené hlásenie,   Odoslanie - zjednodušené hlásenie"), 0}, full,
            {s("Príjem - zjednodušené hlásenie,   Odoslanie - úplné hlásenie"), 2},
            {s("Príjem - úplné hlásenie,                Odoslanie - zjednodušené hlásenie"), 3}};
}

}  // namespace shell
