#pragma once
// The annual tax depreciation of one long-term asset, from its depreciation group's rates,
// as the Slovak income tax act (595/2003 Coll., secs. 26-28) and the Czech one (586/1992
// Coll., secs. 26, 31-32) prescribe it:
//
// - the rate in use is the one after an increase of the price once the price was increased,
//   else the first year's in the first year of depreciation, else the later years';
// - straight-line ("R"): the entry price (with the increase) times the rate's fraction;
// - accelerated ("Z"): first year entry price / k1; later years
//   2 x residual / (k2 - years already depreciated); in the year of an increase
//   2 x increased residual / k3, after it 2 x residual / (k3 - years since the increase);
// - Slovak variant, assets put into use from 2012: the first year only the months' share
//   from the month of inclusion, the unclaimed rest kept in NEUPLAT_1R and taken off the
//   residual value of accelerated depreciation in the later years;
// - Czech variant: the year of disposal half the annual depreciation (sec. 26(7));
//   no depreciation after the year of disposal in either variant;
// - rounded up to whole currency units and never more than the residual value with this
//   year's improvement.
//
// Plain values in, plain values out: the data module reads them from the asset card.

#include "common/currency.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace assets {

// A refused computation: the message is the user's, in the system's language.
class EOdpisError : public std::runtime_error {
public:
    explicit EOdpisError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// One row of ODPISY.DBF: the rate (per cent or coefficient) and its fraction for the first
// year (1), the later years (2) and the years after an increase of the price (3).
struct OdpisoveSadzby {
    double sadzba[3] = {0, 0, 0};
    int cit[3] = {0, 0, 0};
    int men[3] = {0, 0, 0};
};

struct OdpisVstup {
    QString druhOdpisu;          // "R" straight-line, "Z" accelerated (case ignored)
    QString skupina;             // for messages
    OdpisoveSadzby sadzby;
    common::Currency cenaZara;   // entry price
    common::Currency zvysCeny;   // increase of the price by improvements
    common::Currency cenaZost;   // residual value at the start of the year
    common::Currency technZhRok; // improvement of this year
    common::Currency neuplat1R;  // unclaimed part of the first year's depreciation
    int pocetRokov = 0;          // year of depreciation, 1 in the year of inclusion
    int rokZvysen = 0;           // year of depreciation in which the price was increased
    QDate datZara;               // put into use
    QDate datVyra;               // disposed of, or invalid
    QDate obdobieOd;             // first day of the tax period computed
    QDate obdobieDo;             // last day of it
    bool czech = false;
};

struct OdpisVysledok {
    int sadzbaIndex = 0;         // 1, 2 or 3; 0 when no rate applies
    double sadzba = 0;
    int cit = 0;
    int men = 0;
    std::optional<common::Currency> rocnyOdpis;   // none: no depreciation this year
    common::Currency neuplat1R;
};

class DepreciationRule {
public:
    // Raises EOdpisError when a coefficient or denominator would divide by zero.
    static OdpisVysledok compute(const OdpisVstup& in);

    // Up to the next whole unit, away from zero.
    static common::Currency roundUp(common::Currency value);
};

}  // namespace assets
