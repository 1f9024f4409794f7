#pragma once
// VAT rates (the shared DPHVZOR.DBF) and the firm's VAT return rows: return headers
// (DPHPRIZN.DBF), their payment and settlement rows (DphUhr.DBF) and the Czech EU part
// (DPHCZ_12.DBF). The agenda and the return forms fill the row values; this class keeps the
// numbering, the derived fields, the payment bookkeeping and the deletion rules. The main
// data module owns one of these.

#include "common/currency.h"
#include "common/vatsettings.h"
#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {

class VatRates {
public:
    // The settings read here; the main data module keeps them current with the firm.
    struct Settings {
        common::CountryVariant country = common::CountryVariant::Slovak;
        bool platicDph = false;     // FIRNAST: PLATICDPH
        double sadzbaDph1 = 0;      // FIRNAST: SADZBADPH1, reduced rate
        double sadzbaDph2 = 0;      // FIRNAST: SADZBADPH2, basic rate
        QString defMena;            // NastPrg: DEFMENA
        QString oldMena;            // NastPrg: OLDMENA
        double konvKurz = 1;        // NastPrg: KONVKURZ
        bool isCzech() const { return country == common::CountryVariant::Czech; }
    };

    // Window message that carries a firm-rate fault to the main window.
    static constexpr int RateFaultMessage = 1046;
    // Hands a fault, its number and a value, to the main window, which shows the text.
    using FaultPoster = std::function<void(int fault, double value)>;

    // rateFolder: the folder of the shared reference tables (DATA00\DATAT\); the Czech variant
    // uses its CZ subfolder when it exists. validacia: the main data module's rules flag,
    // switched off here only for the cascaded deletion of a return's payment rows.
    VatRates(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, QString rateFolder,
             FaultPoster postFault = {});
    ~VatRates();
    VatRates(const VatRates&) = delete;
    VatRates& operator=(const VatRates&) = delete;

    // The main window takes the faults once it exists.
    void setFaultPoster(FaultPoster post) { postFault_ = std::move(post); }

    Settings settings;
    std::function<QDate()> workingDate;   // UctovnyDatum; today when unset
    std::function<QDate()> today;         // the computer date; today when unset

    void open();
    void close();

    db::Table DphVzor;        // DPHVZOR.DBF, read only
    db::Table DphPrizn;       // DPHPRIZN.DBF
    db::Table DphUhr;         // DphUhr.DBF
    db::Table DphPriznCzEu;   // DPHCZ_12.DBF
    db::Table DphPriznCz15;   // DPHCZ_15.DBF
    db::Table DphPriznCz17;   // DPHCZ_17.DBF

    // The rates valid at the working date, as texts of RateText; the main window fills it.
    QStringList SL_aktualne_sadzby_DPH;
    // The sorted list of rates valid at the date, for the main window to keep.
    QStringList aktualneSadzby(const QDate& date);
    static QString RateText(const common::Currency& rate);
    // The current row of DphVzor: valid at the date, and its rate.
    static bool rowValidAt(const db::Dataset& dphVzor, const QDate& date);
    static common::Currency rowRate(const db::Dataset& dphVzor);

    bool JePlatnaSadzbaDPH(const common::Currency& Sadzba);
    bool JeAktualnaSadzbaDPH(const common::Currency& Sadzba) const;
    QString VratTypSadzbyDPH(const common::Currency& Sadzba);
    common::Currency VratSadzbuTypDPH(const QString& Typ);
    // Throws db::Abort after posting faults 0-2; faults 3 and 4 only warn.
    void TestSadzbyDPH(const QDate& TestDatum);

    void EuroDphPriznanie();
    common::Currency RetEurSkkValue(int iD, const common::Currency& cValue);
    bool RetLastDphSk(int iR, int iM, int iQ) const;

private:
    void DphPriznNewRecord(db::Dataset& ds);
    void DphPriznBeforePost(db::Dataset& ds);
    void DphPriznCalcFields(db::Dataset& ds);
    void DphPriznBeforeDelete(db::Dataset& ds);
    void DphUhrNewRecord(db::Dataset& ds);
    void DphUhrBeforeDelete(db::Dataset& ds);
    void DphUhrAfterDelete(db::Dataset& ds);
    void DphPriznCzEuBeforePost(db::Dataset& ds);

    bool rateRow(const common::Currency& rate);
    double paidAmount(int cislo);
    void addToReturn(const QString& field, int cislo, double amount);
    QDate working() const;
    void fault(int number, double value);

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    bool& validacia_;
    QString rateFolder_;
    FaultPoster postFault_;
    bool cascading_ = false;   // a return's payment rows are being deleted with it
};

}  // namespace data
