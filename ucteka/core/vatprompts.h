#pragma once
// The rounding and currency routines that ask the user or touch a dataset; the arithmetic
// itself is in common/rounding.h.

#include "common/currency.h"
#include "ui/iuserdialogs.h"

#include <QString>
#include <functional>

namespace db { class Dataset; }

namespace core {

// Deductible part of the VAT; with percent 0 the user is asked for it.
common::Currency ReducedVatDeduction(ui::IUserDialogs& dialogs, quint8 decimals, double percent,
                                     common::Currency vat);

// The stored-rate look-up of the main data module (TDM.VratKurzBankyKod): 0 a rate for that
// very date, 1 a valid rate of an earlier date, 2, 3 or 9 none; fills the rates and the
// date text of the rate found.
using RateLookup = std::function<int(QString& dateText, const QString& currency, const QString& bank,
                                     double& buy, double& sell)>;

// Offers the stored bank rate for a document's date and currency. kurzDateOld is the firm's
// cfgKurzDateOld (the previous day's rate, Slovak variant only).
bool OfferStoredRate(ui::IUserDialogs& dialogs, const RateLookup& lookup, bool kurzDateOld, QString& dateText,
                     const QString& currency, const QString& bank, double& buy, double& sell);

// Money display format on every float field; empty = "#,##0.00;; " (zero shows blank).
void SetMoneyDisplayFormat(db::Dataset& dataset, const QString& format);

}  // namespace core
