#pragma once
// The positional parameters of line templates. Shipped templates address them by position,
// so the order is fixed: block 1 (period, firm identity, ranges, filters, bank, VAT), block 2
// (euro information of documents) and padding up to position 200.

#include <QDate>
#include <QString>
#include <QStringList>

namespace outputs {

// The firm values of block 1, from the firm settings (or the chosen bank account).
struct FirmParameters {
    QString FIRMA, FIRMA2, MENO, ULICA, MESTO, PSC, ICO, DIC;
    QString banka, ucet, kodBanky;
    QString FAX, TELEFON, TELEFON2, TELEFON3, EMAIL, OBCH_REG1, OBCH_REG2;
    QString IBAN, IC_DPH, PREVADZKA, SWIFT;
    double SADZBADPH1 = 0, SADZBADPH2 = 0;
};

// The run's range and filters as block 1 takes them.
struct RunRange {
    double ZacDatum = 2;          // serial date; 2 is an open start
    double KonDatum = 1000000;    // 1000000 an open end
    bool numberRange = false;     // "Výbe&r" of the number group
    QString cisloOd, cisloDo;
    QString FilterStredis = QStringLiteral(",VŠETKY,");
    QString FilterZakazka = QStringLiteral(",Všetky,");
};

// The euro information of block 2.
struct EuroParameters {
    bool infoEuro = false;        // the firm's INFOEURO
    bool slovak = true;
    QDate datumEUR;
    double rate = 1, units = 1;   // the euro rate valid at datumEUR (1 and 1 when none)
    QString DEFMENA, OLDMENA, NEWMENA;
    QString countryName;          // the firm's country (empty when none)
    QString street;               // the firm's street with its house number
};

QString serialDateText(double serial);

// Appends block 1 (30 entries).
void VlozParametrePreVsetkyZostavy(QStringList& params, const FirmParameters& firm, const RunRange& range, bool html);
// Appends block 2 (13 entries) for the amount.
void VlozParametrePreVsetkyZostavy2(QStringList& params, double ciastka, const EuroParameters& euro);
// Pads with "parameter č." + n for n = PocetParam + 1 .. 200.
void VlozPrazdneParametre(QStringList& params, int PocetParam);

}  // namespace outputs
