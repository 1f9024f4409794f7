#include "common/othercurrency.h"

#include "common/numberformat.h"

namespace common {

std::optional<OtherCurrency> OtherCurrency::of(const VatSettings& settings)
{
    if (settings.isCzech() || !(settings.konvKurz > 0))
        return std::nullopt;
    // The rate is money of four decimals: units of the old currency per unit of the new.
    const long double rate = Currency::FromDouble(settings.konvKurz).ToExtended();
    if (rate <= 0)
        return std::nullopt;
    OtherCurrency other;
    if (settings.defMena != settings.newMena) {
        other.divisor_ = rate;
        other.currency_ = settings.newMena;
    } else {
        other.divisor_ = 1 / rate;
        other.currency_ = settings.oldMena;
    }
    return other;
}

QString OtherCurrency::text(long double amount, int decimals) const
{
    return NumberFormat::process().format(double(amount), fchNumber, decimals) + u' ' + currency_;
}

std::optional<QString> OtherCurrency::moneyHint(Currency amount, int decimals) const
{
    if (decimals < 2 || decimals > 4)
        return std::nullopt;
    return text(Currency::FromDouble(amount.ToExtended() / divisor_).ToExtended(), decimals);
}

std::optional<QString> OtherCurrency::valueHint(long double amount, int decimals) const
{
    if (decimals < 2 || decimals > 4)
        return std::nullopt;
    return text(amount / divisor_, decimals);
}

std::optional<QString> OtherCurrency::priceHint(Currency6 amount, int decimals) const
{
    if (decimals == 2) {
        const Currency money = Currency::FromDouble(amount.ToExtended());
        return text(Currency::FromDouble(money.ToExtended() / divisor_).ToExtended(), decimals);
    }
    if (decimals < 3 || decimals > 6)
        return std::nullopt;
    return text(amount.ToExtended() / divisor_, decimals);
}

}  // namespace common
