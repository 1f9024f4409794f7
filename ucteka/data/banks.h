#pragma once
// The firm's own bank accounts (Banky.DBF): the rules of their records, the look-ups that
// invoices, payment orders and statement import ask, and the bank id counters (BANKAPOS.dbf
// under BANKALOC.DB) that give new accounts their IDR. The main data module owns one of these.
// Invoices refer to an account by IDR (their IDBANKY), so deleting an account empties those
// references rather than leaving them pointing at nothing.

#include "ucteka/core/typagendy.h"

#include "db/database.h"
#include "db/locktable.h"
#include "db/retrylock.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QString>

#include <functional>

namespace data {

class Banks {
public:
    // What the rest of the program knows. Unset ones read false or empty.
    struct Context {
        std::function<bool()> validacia;          // the rules flag of the data modules
        std::function<bool()> userVal;            // the user-input checks of the data modules
        std::function<QString()> firmAccount;     // `FirNast` UCET
        std::function<QString()> firmBankCode;    // `FirNast` KODBANKY
        std::function<bool()> nenormUct;          // `FirNast` NENORM_UCT: ask before normalising
        std::function<QString()> homeCurrency;    // `NastPrg` DEFMENA; may throw when unreadable
        std::function<bool()> doubleEntry;        // double-entry accounting
        std::function<bool()> singleEntry;        // single-entry accounting (cash journal)
        std::function<bool(const QString& syntet, const QString& analyt)> accountInChart;
        std::function<bool(const QString& account)> cashJournalAccount;
        std::function<void(db::Field&)> openPickList;   // the F4 key sent to the field's control
    };

    // Asked before the references of invoices to a deleted account are emptied; abort keeps it.
    using DataSetQueryEvent = std::function<void(db::Dataset&, const QString& message, bool& abort)>;

    Banks(db::Database& database, ui::IUserDialogs& dialogs, Context context = {},
          const db::RetryClock& clock = db::RetryClock::system());
    ~Banks();
    Banks(const Banks&) = delete;
    Banks& operator=(const Banks&) = delete;

    void open();
    void close();

    db::Table Banky;        // Banky.DBF, index KOD_UCET
    db::Table BankaPos;     // BANKAPOS.dbf, the bank id counters
    db::LockTable BankaLoc; // BANKALOC.DB

    DataSetQueryEvent FOnBankyBeforeDeleteQ;

    int BankyGetID(const QString& Ucet, const QString& KodBanky);
    bool BankyGetRec(int IDR, QString& Banka, QString& Ucet, QString& KodBanky, QString& Syntet, QString& Analyt,
                     QString& Mena, QString& IBAN, QString& SWIFT);
    bool BankyIfInFaktury(int IDR);
    void BankyReplaceInFaktury(int OldIDR, int NewIDR);
    QString VratMenuUctu(const QString& Ucet, const QString& KodB);
    void NastavIDbanky0(TTypAgendy agenda);

    // The next value of a counter of BANKAPOS.dbf ("IDBANKY" ...), raised under BANKALOC.DB.
    // A lock the user gives up on throws db::Abort.
    qint64 GetNewID(const QString& counter);

private:
    void BankyNewRecord(db::Dataset& ds);
    void BankyBeforePost(db::Dataset& ds);
    void BankyBeforeDelete(db::Dataset& ds);
    [[noreturn]] void fail(db::Field& focus, const QString& text);
    bool idExists(qint64 idr);
    QString ctx(const std::function<QString()>& f) const { return f ? f() : QString(); }
    static bool on(const std::function<bool()>& f) { return f && f(); }

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    Context context_;
    const db::RetryClock& clock_;
};

}  // namespace data
