#pragma once
// Amounts in the other currency of the euro changeover, as the hints of price edits and of
// opening-balance and stock grids show them (Slovak variant only): before the changeover the
// amount in the new currency (divided by the conversion rate), after it the amount in the
// old one (multiplied by the rate).

#include "common/currency.h"
#include "common/currency6.h"
#include "common/vatsettings.h"

#include <QString>

#include <optional>

namespace common {

class OtherCurrency {
public:
    // The other currency of the settings; none in the Czech variant or without a rate.
    static std::optional<OtherCurrency> of(const VatSettings& settings);

    long double divisor() const { return divisor_; }
    const QString& currency() const { return currency_; }

    // Each gives the hint text ("1 234,57 SKK"), or nothing for a number of decimals it does
    // not show (the hint then stays as it was).
    // A money amount: the quotient rounded to four decimals; 2 to 4 decimals.
    std::optional<QString> moneyHint(Currency amount, int decimals) const;
    // A floating amount as it is; 2 to 4 decimals.
    std::optional<QString> valueHint(long double amount, int decimals) const;
    // A six-decimal price: for 2 decimals rounded to money first and the quotient rounded
    // again, for 3 to 6 divided as it is.
    std::optional<QString> priceHint(Currency6 amount, int decimals) const;

    // The amount with thousands separators and the decimals, a space and the currency code.
    QString text(long double amount, int decimals) const;

private:
    long double divisor_ = 1;
    QString currency_;
};

}  // namespace common
