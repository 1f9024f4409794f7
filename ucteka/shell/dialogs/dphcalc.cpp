#include "dphcalc.h"

#include "common/rounding.h"

namespace shell {

namespace {

double shown(double v) { return common::RoundAmount(2, 0, v); }

}  // namespace

bool DphCalc::newerLayout(bool czech, const QDate& workingDate)
{
    return !czech && workingDate.isValid() && workingDate >= QDate(2025, 1, 1);
}

DphCalc::Line DphCalc::fromNet(common::Currency rate, double amount)
{
    Line l;
    l.zaklad = shown(amount);
    l.dan = shown(common::VatFromNet(rate, amount));
    l.celkom = shown(l.zaklad + l.dan);
    return l;
}

DphCalc::Line DphCalc::fromGross(common::Currency rate, double amount)
{
    Line l;
    l.celkom = shown(amount);
    l.dan = shown(common::VatFromGross(rate, amount));
    l.zaklad = shown(l.celkom - l.dan);
    return l;
}

common::Currency DphCalc::rateOf(double percent) { return common::Currency::FromDouble(percent); }

}  // namespace shell
