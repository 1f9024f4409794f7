#include "common/rounding.h"

#include "common/vatsettings.h"

#include <cmath>
#include <stdexcept>

namespace common {

namespace {

// About 2.47 units in the last place of a double: a decimal a double cannot hold exactly
// still rounds as written.
constexpr double kTolerance = 5.481726184209375e-16;

constexpr qint64 kRateCap = 980000;  // 98.0000 %

long double tenTo(int n)
{
    long double s = 1;
    for (int i = 0; i < n; ++i)
        s *= 10;
    return s;
}

double signOf(double x) { return x < 0 ? -1.0 : 1.0; }

Currency cappedRate(Currency rate) { return rate.raw() > kRateCap ? Currency() : rate; }

// |x| * r / (100 + r), formed on the rate in ten-thousandths.
double grossShare(Currency rate, double x)
{
    return double(static_cast<long double>(rate.raw()) * std::fabs(x) / (rate.raw() + 1000000));
}

double netShare(Currency rate, double x)
{
    return double(static_cast<long double>(x) * rate.raw() / 1000000);
}

// VAT of a gross amount the Czech way: through the rounded coefficient when the firm asks
// for it, else the gross share; rounded by the given decimals and mode, sign of x.
double czechVatFromGross(quint8 decimals, quint8 mode, Currency rate, double x)
{
    if (VatSettings::process().koefDph) {
        const double coef = RoundAmount(4, 0, double(static_cast<long double>(rate.raw()) / (rate.raw() + 1000000)));
        return signOf(x) * RoundAmount(decimals, mode, double(static_cast<long double>(std::fabs(x)) * coef));
    }
    return signOf(x) * RoundAmount(decimals, mode, grossShare(rate, x));
}

quint8 skVatDecimals() { return IsNewCurrencyHome() ? 2 : 1; }

double konvKurz()
{
    const double rate = VatSettings::process().konvKurz;
    if (rate == 0)
        throw std::domain_error("Konverzný kurz meny je nulový, sumu nemožno prepočítať.");
    return rate;
}

}  // namespace

double DecimalRound(double value, int places)
{
    if (!std::isfinite(value))
        return value;
    const long double s = tenTo(places < 0 ? -places : places);
    long double m, t;
    if (places >= 0) {
        m = static_cast<long double>(value) * s;
        t = std::fabs(static_cast<long double>(value) * kTolerance) * s;
    } else {
        m = static_cast<long double>(value) / s;
        t = std::fabs(static_cast<long double>(value) * kTolerance) / s;
    }
    const long double h = std::nearbyint(std::fabs(m) + t);
    const long double r = places >= 0 ? h / s : h * s;
    return double(value < 0 ? -r : r);
}

double RoundAmount(quint8 decimals, quint8 mode, double value)
{
    if (value == 0)
        return 0;
    const double s = signOf(value);
    const double ax = std::fabs(value);
    if (decimals == 8)
        return s * double(static_cast<long double>(RoundAmount(0, mode, double(static_cast<long double>(ax) * 2 * 10))) / 2 / 10);
    if (decimals == 9)
        return s * double(static_cast<long double>(RoundAmount(0, mode, ax * 2)) / 2);
    if (mode > 3)
        mode = 0;

    double h = ax;
    double f = 0;
    if (decimals != 0) {
        f = double(1.0L / tenTo(decimals));
        h = double(static_cast<long double>(ax) / f);
    }
    const long double hx = h;
    const long double t = hx * static_cast<long double>(kTolerance);
    long double w;
    switch (mode) {
    case 1: w = std::nearbyint(hx + t - 0.5L); break;
    case 2: w = std::nearbyint(hx - t + 0.5L); break;
    case 3: {
        const qint64 i = static_cast<qint64>(std::nearbyint(hx - t));
        w = (i % 2 != 0) ? std::nearbyint(hx + t) : static_cast<long double>(i);
        break;
    }
    default: w = std::nearbyint(hx + t); break;
    }
    const double r = f == 0 ? double(w) : double(w * static_cast<long double>(f));
    return s * r;
}

qint64 RoundToWhole(quint8 mode, double value)
{
    return static_cast<qint64>(RoundAmount(0, mode, value));
}

Currency RoundAmountCurrency(quint8 decimals, quint8 mode, double value)
{
    return Currency::FromDouble(RoundAmount(decimals, mode, value));
}

Currency MarkupPercent(Currency6 price, Currency6 cost)
{
    if (cost == Currency6())
        return {};
    return RoundAmountCurrency(2, 0, double(price / cost * 100 - 100));
}

Currency MarginPercent(Currency6 price, Currency6 cost)
{
    if (price == Currency6())
        return {};
    return RoundAmountCurrency(2, 1, double((1 - cost / price) * 100));
}

Currency ReducedVatDeductionForPercent(quint8 decimals, double percent, Currency vat)
{
    if (percent > 0 && percent <= 99.99)
        return RoundAmountCurrency(decimals, 0, double(percent * vat / 100));
    return vat;
}

Currency ConvertByRate2(Currency amount) { return ConvertByRateDec(2, amount); }
Currency ConvertByRate4(Currency amount) { return ConvertByRateDec(4, amount); }

Currency ConvertByRateDec(quint8 decimals, Currency amount)
{
    return RoundAmountCurrency(decimals, 0, double(amount / static_cast<long double>(konvKurz())));
}

double VatFromGross(Currency rate, double amount)
{
    const VatSettings& cfg = VatSettings::process();
    rate = cappedRate(rate);
    if (cfg.isCzech())
        return czechVatFromGross(quint8(cfg.zaokDph), quint8(cfg.spZaokDph), rate, amount);
    return signOf(amount) * RoundAmount(skVatDecimals(), 0, grossShare(rate, amount));
}

double NetFromGross(Currency rate, double amount) { return amount - VatFromGross(rate, amount); }

double VatFromNet(Currency rate, double amount)
{
    const VatSettings& cfg = VatSettings::process();
    rate = cappedRate(rate);
    const double share = std::fabs(netShare(rate, amount));
    if (cfg.isCzech())
        return signOf(amount) * RoundAmount(quint8(cfg.zaokDph), quint8(cfg.spZaokDph), share);
    return signOf(amount) * RoundAmount(skVatDecimals(), 0, share);
}

double VatFromGross2(Currency rate, double amount) { return VatFromGrossDec(2, rate, amount); }
double NetFromGross2(Currency rate, double amount) { return amount - VatFromGross2(rate, amount); }
double VatFromNet2(Currency rate, double amount) { return VatFromNetDec(2, rate, amount); }

double VatFromGrossDec(quint8 decimals, Currency rate, double amount)
{
    const VatSettings& cfg = VatSettings::process();
    rate = cappedRate(rate);
    if (cfg.isCzech())
        return czechVatFromGross(decimals, quint8(cfg.spZaokDph), rate, amount);
    return signOf(amount) * RoundAmount(decimals, 0, grossShare(rate, amount));
}

double NetFromGrossDecCoef(quint8 decimals, Currency rate, double amount)
{
    return amount - VatFromGrossDec(decimals, rate, amount);
}

double VatFromNetDec(quint8 decimals, Currency rate, double amount)
{
    return RoundAmount(decimals, 0, netShare(cappedRate(rate), amount));
}

double VatFromGrossNoCoef(quint8 decimals, Currency rate, double amount)
{
    const VatSettings& cfg = VatSettings::process();
    const quint8 mode = cfg.isCzech() ? quint8(cfg.spZaokDph) : 0;
    return signOf(amount) * RoundAmount(decimals, mode, grossShare(cappedRate(rate), amount));
}

double NetFromGrossDec(quint8 decimals, Currency rate, double amount)
{
    return amount - VatFromGrossNoCoef(decimals, rate, amount);
}

double VatOnNetRate(quint8 decimals, Currency rate, double amount)
{
    return RoundAmount(decimals, 0, netShare(rate, amount));
}

double VatFromGrossPlain(quint8 decimals, Currency rate, double amount)
{
    return signOf(amount) * RoundAmount(decimals, 0, grossShare(cappedRate(rate), amount));
}

Currency6 NetPriceForRoundedGross(double cardRate, double netPrice)
{
    const VatSettings& cfg = VatSettings::process();
    const Currency rate = Currency::FromDouble(cardRate);
    const auto skDec = quint8(cfg.skDesMiest);
    const double gross = netPrice + VatFromNetDec(skDec, rate, netPrice);
    const double roundedGross = RoundAmount(quint8(cfg.sZaokCien), quint8(cfg.skZaokCien), gross);
    return Currency6::FromDouble(NetFromGrossDec(skDec, rate, roundedGross));
}

void DistributeOverVatBases(Currency& base0, Currency& base1, Currency& base2, Currency& other,
                            Currency& vat1, Currency& vat2, Currency amount, quint8 spreadMethod,
                            bool amountsWithVat, bool recalcVat)
{
    if (amount.isZero())
        return;
    const auto abs = [](Currency c) { return c < Currency() ? -c : c; };
    const Currency g1 = base1 + vat1;
    const Currency g2 = base2 + vat2;
    const Currency oldTotal = base0 + g1 + g2 + other;
    const Currency total = abs(base0) + abs(g1) + abs(g2);
    if (spreadMethod == 0 || total.isZero()) {
        other -= amount;
        return;
    }
    const VatSettings& cfg = VatSettings::process();
    const long double q = amount.ToExtended() / total.ToExtended();
    const auto spread = [q, &abs](Currency c) { return double(c.ToExtended() - q * abs(c).ToExtended()); };

    base0 = RoundAmountCurrency(2, 0, spread(base0));
    const Currency g1New = RoundAmountCurrency(2, 0, spread(g1));
    const Currency g2New = RoundAmountCurrency(2, 0, spread(g2));
    const Currency rate1 = Currency::FromDouble(cfg.sadzbaDph1);
    const Currency rate2 = Currency::FromDouble(cfg.sadzbaDph2);
    if (amountsWithVat || (cfg.isCzech() && spreadMethod == 2)) {
        if (recalcVat) {
            vat1 = Currency::FromDouble(VatFromGross(rate1, g1New.ToDouble()));
            vat2 = Currency::FromDouble(VatFromGross(rate2, g2New.ToDouble()));
        }
    } else if (recalcVat) {
        vat1 = Currency::FromDouble(VatFromNet(rate1, spread(base1)));
        vat2 = Currency::FromDouble(VatFromNet(rate2, spread(base2)));
    }
    base1 = g1New - vat1;
    base2 = g2New - vat2;

    // The rounding difference goes to the largest base so the total is exact.
    const Currency diff = base0 + base1 + base2 + other + vat1 + vat2 - (oldTotal - amount);
    if (!diff.isZero()) {
        Currency* target = &base0;
        if (abs(base1) > abs(*target))
            target = &base1;
        if (abs(base2) > abs(*target))
            target = &base2;
        *target -= diff;
    }
}

int VatRatePeriodIndex(const QDate& date)
{
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return 0;
    struct Bound { int y, m, d; };
    static constexpr Bound sk[] = {{2020, 1, 1}, {2019, 1, 1}, {2018, 1, 1}, {2016, 1, 1}, {2012, 1, 1},
                                   {2010, 1, 1}, {2007, 10, 1}, {2005, 1, 1}, {2004, 5, 1}};
    static constexpr Bound cz[] = {{2016, 1, 1}, {2011, 1, 1}, {2009, 1, 1}, {2006, 1, 1}, {2005, 1, 1}, {2004, 5, 1}};
    const bool czech = VatSettings::process().isCzech();
    const Bound* bounds = czech ? cz : sk;
    const int count = czech ? int(std::size(cz)) : int(std::size(sk));
    for (int i = 0; i < count; ++i)
        if (date >= QDate(bounds[i].y, bounds[i].m, bounds[i].d))
            return i + 1;
    return count + 1;
}

bool IsTaxTransferItemType(const QString& code)
{
    return code == u"_K" || code == u"_P" || code == u"_M" || code == u"_I" || code == u"_S" || code == u"_X";
}

QString HomeCurrencyCode(bool symbol)
{
    if (!IsNewCurrencyHome())
        return VatSettings::process().defMena;
    return symbol ? QStringLiteral("€") : QStringLiteral("EUR");
}

bool IsNewCurrencyHome()
{
    const VatSettings& cfg = VatSettings::process();
    return cfg.defMena == cfg.newMena;
}

bool IsForeignCurrency(const QString& code)
{
    if (code.isEmpty())
        return false;
    return code.toUpper() != VatSettings::process().defMena;
}

}  // namespace common
