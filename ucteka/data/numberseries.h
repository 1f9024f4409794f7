#pragma once
// Document number series (CISLRAD.dbf) and record id counters (ID.DBF) of a firm. Both are
// shared by every program that has the firm open; each change is made under the write lock
// of a lock table (CisRLoc.DB, IdLoc.DB) and re-reads the row under that lock, so that no
// number and no id is ever handed out twice. The main data module owns one of these.

#include "db/database.h"
#include "db/locktable.h"
#include "db/retrylock.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace data {

class NumberSeries {
public:
    // What the other data modules know: the current warehouse, journal series and cash-journal
    // account, the pro-forma generator and the restaurant-system import. Unset ones read empty/false.
    struct Context {
        std::function<QString()> currentWarehouse;         // stock: `Sklady` field CISLO
        std::function<QString()> currentJournalSeries;     // double-entry journal series
        std::function<QString()> currentCashAccount;       // cash-journal account
        std::function<bool()> generPredFak;                // invoicing is generating pro-forma invoices
        std::function<bool()> mesaloInsert;                // stock is inserting from the restaurant system
        std::function<QString()> generPrefix;              // `FirNast` field GENF_PREF
        std::function<QString()> mesaloPrefix;             // `TMesaloNast` field MslPrefixCR
        std::function<QDate()> today;                      // the computer date (default prefixes)
    };

    static constexpr int SeriesLockCode = 205001;
    static constexpr int IdLockCode = 209002;

    NumberSeries(db::Database& database, ui::IUserDialogs& dialogs, std::function<bool()> validacia,
                 Context context = {}, const db::RetryClock& clock = db::RetryClock::system());
    ~NumberSeries();
    NumberSeries(const NumberSeries&) = delete;
    NumberSeries& operator=(const NumberSeries&) = delete;

    // Opens the tables and the lock tables of the firm the database points at.
    void open();
    void close();

    db::Table CislRad;   // CISLRAD.dbf
    db::Table ID;        // ID.DBF

    // State of the series operation in progress.
    QString AgendaCisRad;
    int MaxAktRad = 0;
    QString AktPrefixCisRad;
    QString AktCisloCisRad;
    QString AgendaCisRadSpecif;
    bool CisRadValid = false;

    // Next numbers; an empty result when the series cannot give one. A refused lock throws
    // db::Abort (the silent abort).
    QString VratIncAktivnejCislRady(const QString& Agenda, int Sirka, const QString& Specif);
    QString VratIncCislRady(const QString& Agenda, int Sirka);
    QString VratIncCislRady(qint64 id, int Sirka);
    QString VratIncCislRadyPrefix(const QString& Agenda, const QString& Prefix, int Sirka);
    qint64 GetID(const QString& Agenda);

    // Gives the last number back; false when it is not the last one or the lock was refused.
    bool DecCislRady(const QString& Agenda, const QString& OldCislo, const QString& Specif);
    bool DecCislRadyPrefix(const QString& Agenda, const QString& Prefix, const QString& OldCislo);

    bool NastavAktivCislRad();
    bool NajdiAktivCislRad();
    QString DajPosCisloAktRadu(const QString& Agenda);
    QString DajPosCisloRadu(const QString& Agenda, const QString& Prefix);

    void SetFilterCislRady(const QString& Specif);
    void SetFilterCislRadyPreSklad();
    void SetFilterCislRadyPreUcDe();
    void SetFilterCislRadyPrePenDe();
    void SetFilterCislRadyPreGenerPV();
    void SetFilterCislRadyPreMesalo();

    bool ZamkniCislRady();
    bool OdomkniCislRady();

    // The new value of the named counter of ID.DBF.
    qint64 VratIncID(const QString& FieldName);

private:
    struct Filter {
        QString agenda;
        std::optional<QString> specif;
        std::optional<QString> prefix;
    };
    class SeriesLockGuard;

    void setFilter(Filter f);
    QString nextNumberOnCurrent(int width);
    QString defaultPrefix(const QString& agenda, const QString& specif) const;
    QString specifForNewRecord() const;
    bool lockWithRule(db::LockTable& table, int code);
    void filterForGiveBack(const QString& agenda, const std::optional<QString>& specif);
    bool giveBack(const QString& oldCislo, const std::optional<QString>& prefix);
    void onNewRecord(db::Dataset& ds);
    void beforePost(db::Dataset& ds);
    QString ctx(const std::function<QString()>& f) const { return f ? f() : QString(); }
    bool flag(const std::function<bool()>& f) const { return f && f(); }

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    std::function<bool()> validacia_;
    Context context_;
    const db::RetryClock& clock_;
    db::LockTable cisRLoc_;
    db::LockTable idLoc_;
    Filter filter_;
    bool postLockHeld_ = false;
    int internalSaves_ = 0;   // our own saves skip the checks meant for a user's edit
};

}  // namespace data
