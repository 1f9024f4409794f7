#pragma once
// The firm's business partners (ADRES.DBF, keyed by ICO) with their consents (AdrGDPR.DBF),
// partner types (adrtypy.dbf) and states (adrstav.dbf). Documents refer to a partner by ICO, so
// the rules keep ICO present and unique, refuse to delete a partner that documents use and
// normalise the postal code and VAT ids on saving. The main data module owns one of these.
//
// Saving an address is serialised across programs by the write lock of ADRESLOC.DB, so the
// uniqueness check and the numbering of id-less partners see every other user's saves.

#include "db/database.h"
#include "db/datasource.h"
#include "db/locktable.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {

class Addresses {
public:
    // What the rest of the program knows. Unset ones read false, 0, empty or null.
    struct Context {
        std::function<bool()> validacia;               // the rules flag of the data modules
        std::function<int()> userId;                   // the signed-in user
        std::function<QDate()> today;                  // the computer date
        std::function<QDate()> workingDate;            // the program's working date
        // Rights: the rights module while it is in force (shows its own refusal), else the older
        // scheme's write right of the address agenda (also shows its own refusal).
        std::function<bool()> rightsInForce;
        std::function<bool(const QString& code)> hasRight;
        std::function<bool()> olderWriteRight;
        std::function<bool()> robimObjedFak;           // stock is turning a movement into an order/invoice
        std::function<int()> editDbfPreAdres;          // document editor open: 1-6, else 0
        std::function<void(int kind)> editDocument;    // puts that editor's record into edit
        // Number series and id counter of the firm.
        std::function<QString(const QString& agenda, int width, const QString& specif)> vratIncAktivnejCislRady;
        std::function<qint64(const QString& counter)> vratIncID;
        std::function<bool()> convertingDos;           // data of the DOS version are being converted
        std::function<bool()> importing;               // addresses come from exchange files
        std::function<bool()> adresJeSledovanaZmena;   // the firm tracks who changed an address
        std::function<bool()> optionAD;                // program started with the option AD
        std::function<bool()> doubleEntry;             // double-entry accounting (else the cash journal)
        std::function<db::Dataset*()> cenSkup;         // the open price-group table, or none
        std::function<db::Database*()> sharedCodebooks;   // DATASPOL\ (country table)
        std::function<void()> addressMoved;            // the open address window's status line
    };

    static constexpr int SaveLockCode = 212001;

    Addresses(db::Database& database, ui::IUserDialogs& dialogs, Context context = {});
    ~Addresses();
    Addresses(const Addresses&) = delete;
    Addresses& operator=(const Addresses&) = delete;

    void open();
    void close();

    db::Table Adres;       // ADRES.DBF, index FIRMA, with the rules
    db::Table AdresLoo;    // ADRES.DBF, index ICO, look-ups
    db::Table AdresKP;     // ADRES.DBF, index ICO, read-only view
    db::Table AdrTypy;     // adrtypy.dbf
    db::Table AdrStav;     // adrstav.dbf
    db::Table AdrGDPR;     // AdrGDPR.DBF, detail of Adres by ICO
    db::Table GDPRkody;    // GDPRkody.DBF
    db::LockTable AdresLoc;   // ADRESLOC.DB
    db::DataSource dsAdres{&Adres};

    // The documents searched before an address is deleted, in this order; the journal of the
    // accounting mode comes last. Tables missing from the firm's folder are skipped.
    QStringList IcoUsedIn;

    bool NajdiAdresu(const QString& HladaneICO);
    QString VratHodnotuFielduAdresy(const QString& HladaneICO, const QString& nazovFieldu);
    void AdresAddDatCRPDPH();
    void NastavKODstatuAdies();
    void NastavCenSkupAdies();

    // True when a document of the firm names the ICO (first hit ends the search).
    bool IcoUsedInDocuments(const QString& ico);

private:
    void AdresBeforeInsert(db::Dataset& ds);
    void AdresBeforeEdit(db::Dataset& ds);
    void AdresNewRecord(db::Dataset& ds);
    void AdresBeforePost(db::Dataset& ds);
    void AdresBeforeDelete(db::Dataset& ds);
    void AdresCalcFields(db::Dataset& ds);
    void AdrGDPRNewRecord(db::Dataset& ds);
    void AdrGDPRBeforePost(db::Dataset& ds);
    void AdrTypyBeforePost(db::Dataset& ds);
    void AdrTypyBeforeDelete(db::Dataset& ds);
    void checkIco(db::Dataset& ds);
    void checkVatId(db::Dataset& ds);
    bool icoTakenByOther(const QString& ico, quint32 self);
    bool checkRight(const QString& code, bool inserting);
    void releaseSaveLock();
    void releaseFirmLock();
    bool validacia() const { return on(context_.validacia); }
    static bool on(const std::function<bool()>& f) { return f && f(); }
    QDate today() const { return context_.today ? context_.today() : QDate::currentDate(); }
    int userId() const { return context_.userId ? context_.userId() : 0; }

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    Context context_;
    db::LockTable firLoc_;
    bool saveLockHeld_ = false;
    bool firmLockHeld_ = false;
};

}  // namespace data
