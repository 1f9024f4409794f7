#pragma once
// The firm's currencies (MENY.DBF), exchange rates (Kurzy.DBF), customs rates (KURZYCEL.DBF)
// and coins and notes (PLATIDLA.DBF): the rules of their records and the rate look-ups the
// other agendas ask. The main data module owns one of these.
//
// Rate look-ups take the date as text in the short date format and give the pair
// KurzTuz (home amount, KURZ_SK) for KurzZahr (foreign units, KURZ_ZAHR); both are 1 first
// and stay 1 when nothing is found. They never throw.

#include "ucteka/core/vatprompts.h"

#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {

class Currencies {
public:
    // What the rest of the main data module knows. Unset ones read false, empty or null.
    struct Context {
        std::function<bool()> validacia;        // the rules flag of the data modules
        std::function<QDate()> workingDate;     // the program's working date
        std::function<bool()> rateWindowOpen;   // the exchange-rate window exists
        std::function<QString()> homeCurrency;  // `NastPrg` DEFMENA
        std::function<double()> konvKurz;       // `NastPrg` KONVKURZ
        std::function<QDate()> kurzDatOd;       // `NastPrg` KURZDATOD
    };

    // The source codes of KOD_N besides a bank's own code (the national bank is empty).
    static constexpr const char* EcbCode = "9999";
    static constexpr const char* EuroInfoCode = "EURO";

    Currencies(db::Database& database, ui::IUserDialogs& dialogs, Context context = {});
    ~Currencies();
    Currencies(const Currencies&) = delete;
    Currencies& operator=(const Currencies&) = delete;

    void open();
    void close();

    db::Table Meny;       // MENY.DBF, filter "(AKTIVNI = 'True')" while filtering is on
    db::Table Kurzy;      // Kurzy.DBF, index DATUMMENA
    db::Table KurzyCel;   // KURZYCEL.DBF
    db::Table Platidla;   // PLATIDLA.DBF, index MENANOM

    // The bank code the rate window preset for new rate rows (empty = the national bank).
    QString AktFilterKurzov;

    // Exact look-ups: the row of that date, currency and source, no fallback.
    bool VratKurzNarodnejBanky(const QString& Mena, const QString& PreDatum, double& KurzTuz, double& KurzZahr);
    // Slovak variant with PredchDatum: the rate of the day before.
    bool VratKurzNarodnejBanky(const QString& Mena, const QString& PreDatum, double& KurzTuz, double& KurzZahr,
                               bool PredchDatum);
    bool VratKurzECB(const QString& Mena, const QString& PreDatum, double& KurzTuz, double& KurzZahr);
    bool VratKurzBanky(const QString& Kod_Banky, const QString& Mena, const QString& PreDatum, double& KurzTuz,
                       double& KurzZahr);

    // The bank's rate at the date (0), else its latest earlier one (1, Datum set to its date);
    // 2 only later rates, 3 the bank never quoted the currency, 9 no rates at all.
    quint8 VratKurzBankyKod(const QString& Mena, const QString& BankK, QString& Datum, double& KurzT, double& KurzZ);
    // VratKurzBankyKod in the shape the documents' rate offer asks (buy = home, sell = foreign).
    core::RateLookup rateLookup();

    // The informative euro rate of the old Slovak currency and its coefficient.
    bool VratInfoKurzEURA(const QString& PreDatum, double& KurzTuz, double& KurzZahr);
    double VratInfoKurzKoefEURA(const QString& PreDatum);

    // Only the coins and notes of one currency, or all for an empty code; keeps the current row.
    void PlatidlaSetFilterMena(const QString& mena);

    // The tables whose MENA makes a currency undeletable, counted in this order; missing ones
    // are skipped.
    QStringList MenaUsedIn;

private:
    bool exactRate(const QString& kodN, const QString& mena, const QString& preDatum, double& kurzTuz,
                   double& kurzZahr);
    bool ratesOpen();
    void MenyNewRecord(db::Dataset& ds);
    void MenyBeforePost(db::Dataset& ds);
    void MenyBeforeDelete(db::Dataset& ds);
    void KurzyNewRecord(db::Dataset& ds);
    void KurzyBeforePost(db::Dataset& ds);
    [[noreturn]] void fail(db::Field& focus, const QString& text);
    bool validacia() const { return context_.validacia && context_.validacia(); }

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    Context context_;
};

}  // namespace data
