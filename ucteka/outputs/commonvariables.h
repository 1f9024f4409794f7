#pragma once
// The report variables every designer template may read whatever the agenda: the firm's
// identity, program settings, the euro dual-currency information and the range and filter
// chosen in the outputs window. The outputs window fills CommonVariablesInput from the main
// data module (commonvariablesources.h) and from its own controls, once per run.

#include "platform/report/variablelist.h"

#include <QString>

#include <functional>

namespace db {
class Dataset;
}

namespace outputs {

// One of the firm's bank accounts as the identity variables print it.
struct BankRecord {
    QString Banka, Ucet, KodBanky, IBAN, SWIFT;
};

// The range and filter controls of the outputs window.
struct ReportRangeState {
    double ZacDatum = 2.0;            // serial date; 2.0 is no lower bound
    double KonDatum = 1000000.0;      // serial date; 1000000.0 is no upper bound
    bool cisloVyber = false;          // "Výbe&r" of document numbers is chosen
    QString cisloOd, cisloDo;         // texts of the two number edits
    QString FilterStredis;            // ",A,B," or empty
    QString FilterZakazka;
};

// The user's own contacts and whether they replace the firm's in outputs.
struct UserContacts {
    QString UzTelefon, UzMobil, UzEmail;
    bool UzPrenosVyst = false;
};

struct CommonVariablesInput {
    bool czech = false;               // country code 1
    bool developerMode = false;       // LA or LAH
    bool testMode = false;            // TEST
    QString programFolder;            // with its trailing separator
    const db::Dataset* FirNast = nullptr;   // on its one record; missing fields read empty
    const db::Dataset* NastPrg = nullptr;
    UserContacts user;
    ReportRangeState range;
    // The country's name for a code of the country codebook; empty when unknown.
    std::function<QString(const QString& kod)> countryName;
    // The firm's bank account of an id; false when there is none.
    std::function<bool(int idr, BankRecord& record)> BankyGetRec;
    // The informative euro rate at a date text; both rates stay 1.0 when none is found.
    std::function<bool(const QString& date, double& KurzTuz, double& KurzZahr)> VratInfoKurzEURA;
};

// The user's value unless the user's contacts are not carried into outputs or it is blank.
QString PickUserContact(const QString& userValue, const QString& firmValue, bool UzPrenosVyst);

// Fills the categories "identifikácie firmy", "nastavenia programu", "prechodu na EURO menu"
// and "filtra zostavy" (Czech names in the Czech variant) anew, each in its fixed order.
// datumEUR is the serial date of the euro rate, ciastka an amount in the firm's currency,
// IdBanky a bank account id or 0 for the bank of the firm settings.
void VlozPremennePreVsetkyZostavy_FR(report::VariableList& list, const CommonVariablesInput& in, double datumEUR,
                                     double ciastka, qint32 IdBanky);

// The date text of a serial date, with the time when it is not midnight.
QString serialDateTimeText(double serial);
QString serialDateText(double serial);

}  // namespace outputs
