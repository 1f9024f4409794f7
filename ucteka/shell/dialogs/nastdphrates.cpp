#include "nastdphrates.h"

namespace shell {

namespace {

using R = NastDphRates::Row;

const std::vector<R> kSlovak = {
    {QStringLiteral("1. "), QStringLiteral("01.01.1993 - 31.07.1993"), QStringLiteral("23"), QStringLiteral("5"), QDate(1993, 1, 1), 23, 5},
    {QStringLiteral("&2."), QStringLiteral("01.08.1993 - 31.12.1995"), QStringLiteral("25"), QStringLiteral("6"), QDate(1993, 8, 1), 25, 6},
    {QStringLiteral("&3."), QStringLiteral("01.01.1996 - 30.06.1999"), QStringLiteral("23"), QStringLiteral("6"), QDate(1996, 1, 1), 23, 6},
    {QStringLiteral("&4."), QStringLiteral("01.07.1999 - 31.12.2002"), QStringLiteral("23"), QStringLiteral("10"), QDate(1999, 7, 1), 23, 10},
    {QStringLiteral("&5."), QStringLiteral("01.01.2003 - 31.12.2003"), QStringLiteral("20"), QStringLiteral("14"), QDate(2003, 1, 1), 20, 14},
    {QStringLiteral("&6."), QStringLiteral("01.01.2004 - 31.12.2006"), QStringLiteral("19"), QString(), QDate(2004, 1, 1), 19, 0},
    {QStringLiteral("&7."), QStringLiteral("01.01.2007 - 30.04.2010"), QStringLiteral("19"), QStringLiteral("10"), QDate(2007, 1, 1), 19, 10},
    {QStringLiteral("&8."), QStringLiteral("01.05.2010 - 31.12.2010"), QStringLiteral("19"), QStringLiteral("10  |  6"), QDate(2010, 5, 1), 19, 10},
    {QStringLiteral("&9."), QStringLiteral("01.01.2011 - 31.12.2024"), QStringLiteral("20"), QStringLiteral("10"), QDate(2011, 1, 1), 20, 10},
    {QStringLiteral("&10."), QStringLiteral("01.01.2025 -  .. .  .. .  ...."), QStringLiteral("23"), QStringLiteral("19  |  5"), QDate(2025, 1, 1), 23, 19},
};

const std::vector<R> kCzech = {
    {QStringLiteral("&1. "), QStringLiteral("01.01.1993 - 31.12.1994"), QStringLiteral("23"), QStringLiteral("5"), QDate(1993, 1, 1), 23, 5},
    {QStringLiteral("&2."), QStringLiteral("01.01.1995 - 30.04.2004"), QStringLiteral("22"), QStringLiteral("5"), QDate(1995, 1, 1), 22, 5},
    {QStringLiteral("&3."), QStringLiteral("01.05.2004 - 31.12.2007"), QStringLiteral("19"), QStringLiteral("5"), QDate(2004, 5, 1), 19, 5},
    {QStringLiteral("&4."), QStringLiteral("01.01.2008 - 31.12.2009"), QStringLiteral("19"), QStringLiteral("9"), QDate(2008, 1, 1), 19, 9},
    {QStringLiteral("&5."), QStringLiteral("01.01.2010 - 31.12.2011"), QStringLiteral("20"), QStringLiteral("10"), QDate(2010, 1, 1), 20, 10},
    {QStringLiteral("&6."), QStringLiteral("01.01.2012 - 31.12.2012"), QStringLiteral("20"), QStringLiteral("14"), QDate(2012, 1, 1), 20, 14},
    {QStringLiteral("&7."), QStringLiteral("01.01.2013 - 31.12.2014"), QStringLiteral("21"), QStringLiteral("15"), QDate(2013, 1, 1), 21, 15},
    {QStringLiteral("&8."), QStringLiteral("01.01.2015 - 31.12.2023"), QStringLiteral("21"), QStringLiteral("15  | 10"), QDate(2015, 1, 1), 21, 10},
    {QStringLiteral("&9."), QStringLiteral("01.01.2024 -  .. .  .. .  ...."), QStringLiteral("21"), QStringLiteral("12"), QDate(2024, 1, 1), 21, 12},
};

// Row numbers (from 1) tried against the present rates; a row sharing its pair with a later
// one is never preselected this way.
const std::vector<int> kSlovakOrder = {10, 9, 8, 6, 5, 4, 3, 2, 1};
const std::vector<int> kCzechOrder = {8, 7, 6, 5, 4, 3, 2, 1};

}  // namespace

const std::vector<NastDphRates::Row>& NastDphRates::rows(bool czech) { return czech ? kCzech : kSlovak; }

common::Currency NastDphRates::basicOf(bool czech, int row)
{
    return common::Currency::FromInteger(rows(czech).at(size_t(row)).basic);
}

common::Currency NastDphRates::reducedOf(bool czech, int row)
{
    return common::Currency::FromInteger(rows(czech).at(size_t(row)).reduced);
}

int NastDphRates::preselect(bool czech, common::Currency basic, common::Currency reduced, const QDate& workingDate)
{
    for (int number : czech ? kCzechOrder : kSlovakOrder) {
        if (basicOf(czech, number - 1) == basic && reducedOf(czech, number - 1) == reduced)
            return number - 1;
    }
    const auto& list = rows(czech);
    if (!workingDate.isValid() || workingDate < list.front().start)
        return czech ? 5 : 7;
    int found = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].start <= workingDate)
            found = int(i);
    }
    return found;
}

}  // namespace shell
