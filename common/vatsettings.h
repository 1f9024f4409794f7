#pragma once
// The firm, program and stock settings the rounding, VAT and currency routines read
// (FIRNAST.DBF, NastPrg.dbf, sknast.dbf) and the program's country variant. The main data
// module fills the process-wide copy when it opens a firm's tables; the routines keep no
// state of their own beyond it.

#include <QString>

namespace common {

enum class CountryVariant { Slovak, Czech };

struct VatSettings {
    CountryVariant country = CountryVariant::Slovak;

    // FIRNAST.DBF
    int zaokDph = 2;          // ZAOKDPH: decimals code of VAT (Czech variant)
    int spZaokDph = 0;        // SPZAOKDPH: rounding mode of VAT (Czech variant)
    bool koefDph = false;     // KOEFDPH: VAT from gross through the rounded coefficient (Czech)
    int sZaokCien = 2;        // S_ZAOKCIEN: decimals code of the gross stock price
    int spRozpust = 1;        // SP_ROZPUST: how an invoice-level amount is spread
    double sadzbaDph1 = 0;    // SADZBADPH1: reduced rate (VAT base 1)
    double sadzbaDph2 = 0;    // SADZBADPH2: basic rate (VAT base 2)

    // NastPrg.dbf
    QString defMena;          // DEFMENA: home currency
    QString newMena;          // NEWMENA: currency the home currency changes to
    QString oldMena;          // OLDMENA: the home currency before the changeover
    double konvKurz = 1;      // KONVKURZ: units of the old currency per unit of the new

    // sknast.dbf
    int skDesMiest = 2;       // SKDESMIEST: decimals of stock prices
    int skZaokCien = 0;       // SKZAOKCIEN: rounding mode of the gross stock price

    bool isCzech() const { return country == CountryVariant::Czech; }

    static VatSettings& process();
};

}  // namespace common
