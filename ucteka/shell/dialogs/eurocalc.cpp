#include "eurocalc.h"

#include "common/currency.h"
#include "common/rounding.h"

namespace shell {

namespace {

// Amounts pass as four-decimal money, so differences are exact.
common::Currency money(double v) { return common::Currency::FromDouble(v); }

}  // namespace

double EuroCalc::VratCiastkuEUR(double amount, double rate)
{
    if (rate == 0)
        return 0;
    return common::RoundAmount(2, 0, money(amount).ToDouble() / money(rate).ToDouble());
}

double EuroCalc::VratCiastkuPov(double amount, double rate)
{
    return common::RoundAmount(2, 0, money(amount).ToDouble() * money(rate).ToDouble());
}

EuroCalc::Rest EuroCalc::zvysok(double oldAmount, double euroAmount, double paidOld, double paidEuro, double rate)
{
    const common::Currency oldRest = money(oldAmount) - money(paidOld) - money(VratCiastkuPov(paidEuro, rate));
    const common::Currency euroRest = money(euroAmount) - money(paidEuro) - money(VratCiastkuEUR(paidOld, rate));
    Rest r;
    r.doplatit = euroRest.raw() >= 0;
    r.euro = r.doplatit ? euroRest.ToDouble() : (-euroRest).ToDouble();
    r.old = r.doplatit ? oldRest.ToDouble() : (-oldRest).ToDouble();
    return r;
}

bool EuroCalc::rateListVisible(bool czech, const QDate& date, const QDate& kurzDatOd)
{
    if (czech)
        return true;
    return kurzDatOd.isValid() && date < kurzDatOd;
}

}  // namespace shell
