#pragma once
// One rounding rule, one VAT arithmetic and the small currency questions for every agenda.
// The VAT and currency routines read VatSettings::process().

#include "common/currency.h"
#include "common/currency6.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace common {

// The public decimal rounding, mode "to nearest, halves away from zero", with its
// tolerance of about 2.47 units in the last place of a double. NaN and infinities pass
// through unchanged.
double DecimalRound(double value, int places);

// Decimals code: 0-7 decimals, 8 = multiple of 0.05, 9 = multiple of 0.50 (others above 7
// count as decimals). Mode: 0 nearest/halves away, 1 toward zero, 2 away from zero,
// 3 nearest/halves to even; anything else acts as 0.
double RoundAmount(quint8 decimals, quint8 mode, double value);
qint64 RoundToWhole(quint8 mode, double value);

// The result of RoundAmount kept as money (x 10000, nearest).
Currency RoundAmountCurrency(quint8 decimals, quint8 mode, double value);

Currency MarkupPercent(Currency6 price, Currency6 cost);
Currency MarginPercent(Currency6 price, Currency6 cost);

// Deductible part of the VAT for a known percentage; 0 < p <= 99.99, else the VAT whole.
// The asking variant for p = 0 is reducedVatDeduction in ucteka/core/vatprompts.h.
Currency ReducedVatDeductionForPercent(quint8 decimals, double percent, Currency vat);

// amount / KONVKURZ, mode 0. A conversion rate of 0 raises std::domain_error.
Currency ConvertByRate2(Currency amount);
Currency ConvertByRate4(Currency amount);
Currency ConvertByRateDec(quint8 decimals, Currency amount);

// VAT family; rates are percentages (20 % = 20.0000), capped at 98 % except VatOnNetRate.
double VatFromGross(Currency rate, double amount);
double NetFromGross(Currency rate, double amount);
double VatFromNet(Currency rate, double amount);
double VatFromGross2(Currency rate, double amount);
double NetFromGross2(Currency rate, double amount);
double VatFromNet2(Currency rate, double amount);
double VatFromGrossDec(quint8 decimals, Currency rate, double amount);
double NetFromGrossDecCoef(quint8 decimals, Currency rate, double amount);
double VatFromNetDec(quint8 decimals, Currency rate, double amount);
double VatFromGrossNoCoef(quint8 decimals, Currency rate, double amount);
double NetFromGrossDec(quint8 decimals, Currency rate, double amount);
double VatOnNetRate(quint8 decimals, Currency rate, double amount);
double VatFromGrossPlain(quint8 decimals, Currency rate, double amount);

// The net stock price whose gross, rounded by the price settings, is what the customer
// pays. cardRate is SADZBADPH of the current stock card.
Currency6 NetPriceForRoundedGross(double cardRate, double netPrice);

// Spreads Amount over the three bases (or moves it to Other) so the six values add up to
// the old total less Amount exactly.
void DistributeOverVatBases(Currency& base0, Currency& base1, Currency& base2, Currency& other,
                            Currency& vat1, Currency& vat2, Currency amount, quint8 spreadMethod,
                            bool amountsWithVat, bool recalcVat);

// Period of the VAT rates in which the date falls, 1 for the newest; 0 for a null date.
int VatRatePeriodIndex(const QDate& date);

bool IsTaxTransferItemType(const QString& code);
QString HomeCurrencyCode(bool symbol);
bool IsNewCurrencyHome();
bool IsForeignCurrency(const QString& code);

}  // namespace common
