#include "ucteka/assets/depreciationrule.h"

namespace assets {

using common::Currency;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

[[noreturn]] void refuse(const OdpisVstup& in, int index)
{
    throw EOdpisError(u("Sadzba %1 odpisovej skupiny %2 (%3) nedovoľuje vypočítať ročný odpis v %4. roku odpisovania: "
                        "delenie nulou. Opravte odpisové sadzby.")
                          .arg(index)
                          .arg(in.skupina.trimmed(), in.druhOdpisu.trimmed().toUpper() == u"Z" ? u("zrýchlený")
                                                                                                 : u("rovnomerný"))
                          .arg(in.pocetRokov));
}

// The months of the first tax period from the month of inclusion on, for a period that
// starts in the month periodStartMonth.
int monthsOfUse(const QDate& datZara, int periodStartMonth)
{
    int n = 12 - datZara.month() + periodStartMonth;
    if (n > 12)
        n -= 12;
    return n;
}

}  // namespace

Currency DepreciationRule::roundUp(Currency value)
{
    const qint64 raw = value.raw();
    const qint64 rest = raw % Currency::Scale;
    if (rest == 0)
        return value;
    return Currency::fromRaw(raw > 0 ? raw + (Currency::Scale - rest) : raw - (Currency::Scale + rest));
}

OdpisVysledok DepreciationRule::compute(const OdpisVstup& in)
{
    OdpisVysledok r;
    r.neuplat1R = in.neuplat1R;
    const bool increased = in.zvysCeny > Currency();
    r.sadzbaIndex = increased ? 3 : in.pocetRokov == 1 ? 1 : in.pocetRokov >= 2 ? 2 : 0;
    if (r.sadzbaIndex == 0)
        return r;
    const int i = r.sadzbaIndex - 1;
    r.sadzba = in.sadzby.sadzba[i];
    r.cit = in.sadzby.cit[i];
    r.men = in.sadzby.men[i];

    // Nothing is depreciated after the period in which the asset left.
    if (in.datVyra.isValid() && in.obdobieOd.isValid() && in.datVyra < in.obdobieOd) {
        r.rocnyOdpis = Currency();
        return r;
    }

    const bool accelerated = in.druhOdpisu.trimmed().toUpper() == u"Z";
    long double annual = 0;
    if (!accelerated) {
        if (r.men <= 0)
            refuse(in, r.sadzbaIndex);
        annual = (in.cenaZara + in.zvysCeny) * (static_cast<long double>(r.cit) / r.men);
    } else {
        // The coefficient is the fraction's denominator over its numerator (1/k).
        if (r.cit <= 0 || r.men <= 0)
            refuse(in, r.sadzbaIndex);
        const long double k = static_cast<long double>(r.men) / r.cit;
        long double base = 0;
        long double divisor = 0;
        if (increased) {
            if (in.rokZvysen == in.pocetRokov) {
                base = 2 * (in.cenaZost + in.technZhRok).ToExtended();
                divisor = k;
            } else {
                base = 2 * in.cenaZost.ToExtended();
                divisor = k - (in.pocetRokov - in.rokZvysen);
            }
        } else if (in.pocetRokov == 1) {
            base = in.cenaZara.ToExtended();
            divisor = k;
        } else {
            base = 2 * (in.cenaZost - in.neuplat1R).ToExtended();
            divisor = k - (in.pocetRokov - 1);
        }
        if (base > 0) {
            if (divisor <= 0)
                refuse(in, r.sadzbaIndex);
            annual = base / divisor;
        }
    }

    Currency odpis = Currency::FromDouble(annual);
    if (!in.czech && in.pocetRokov == 1 && in.datZara.isValid() && in.datZara >= QDate(2012, 1, 1)) {
        const int n = monthsOfUse(in.datZara, in.obdobieOd.isValid() ? in.obdobieOd.month() : 1);
        const Currency full = roundUp(odpis);
        odpis = roundUp(Currency::FromDouble(odpis * (static_cast<long double>(n) / 12)));
        r.neuplat1R = full - odpis;
    } else {
        odpis = roundUp(odpis);
    }

    // Czech act sec. 26(7): half the annual depreciation in the year of disposal.
    if (in.czech && in.datVyra.isValid() && in.obdobieOd.isValid() && in.datVyra >= in.obdobieOd
        && (!in.obdobieDo.isValid() || in.datVyra <= in.obdobieDo))
        odpis = roundUp(Currency::FromDouble(odpis / 2.0L));

    // Never below the residual value; a first year without a residual counts the price.
    Currency limit = in.cenaZost + in.technZhRok;
    if (in.pocetRokov == 1 && in.cenaZost.isZero())
        limit = in.cenaZara + in.zvysCeny;
    if (limit < Currency())
        limit = Currency();
    if (odpis > limit)
        odpis = limit;
    r.rocnyOdpis = odpis;
    return r;
}

}  // namespace assets
