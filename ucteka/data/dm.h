#pragma once
// The main data module: one per run, created at start-up before a firm is chosen. It owns the
// connection ("AA") that follows the open firm's folder through a session alias, the
// firm-wide tables and the area classes that keep their rules (number series, VAT, currencies
// ...), the two configuration stores, and the state of the session (user, working date,
// accounting mode). Widget-free: what it needs of the main window and of the agenda data
// modules comes through Hooks.

#include "ucteka/data/addresses.h"
#include "ucteka/data/banks.h"
#include "ucteka/data/currencies.h"
#include "ucteka/data/customerdisplay.h"
#include "ucteka/data/ekasareceipts.h"
#include "ucteka/data/dateformatsettings.h"
#include "ucteka/data/firmconfigitems.h"
#include "ucteka/data/firmvatregistrations.h"
#include "ucteka/data/jobs.h"
#include "ucteka/data/numberseries.h"
#include "ucteka/data/paymentcards.h"
#include "ucteka/data/pricegroups.h"
#include "ucteka/data/saveorcancel.h"
#include "ucteka/data/settingstables.h"
#include "ucteka/data/tableregistry.h"
#include "ucteka/data/typorg.h"
#include "ucteka/data/vatbreakdown.h"
#include "ucteka/data/vatrates.h"

#include "common/vatsettings.h"
#include "db/database.h"
#include "db/locktable.h"
#include "db/query.h"
#include "db/table.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class TDMSpol;
namespace core {
class ProgramPaths;
}
namespace db {
class Session;
}
namespace ui {
class IUserDialogs;
}

namespace data {

class TDM {
public:
    // What the main window and the agenda data modules do at the moments the module names.
    // Unset hooks do nothing (an agenda not yet present has no tables to open).
    struct Hooks {
        std::function<void()> NastavTypProgramu;           // main window rebuilds its menus for the mode
        std::function<void()> openInvoicingTypes;          // TypyDph and OznDokl of the invoicing module
        std::function<void(bool singleEntry)> openJournal; // the cash-journal or double-entry module's tables
        std::function<void()> openReceivableTypes;         // TypyPZ
        std::function<void(int cfgIdxStalePl)> openInvoicingStanding;   // PolFak, StalePl (with its order), Stredis
        std::function<void()> openStock;                   // the stock module's standing tables and cards
        std::function<void()> openLogbook;                 // the vehicle logbook's tables
        std::function<bool()> openFirmDevices;             // eKasa receipts or the EET profile and its checks
        std::function<void()> closeSklady;                 // the stock warehouse table
        std::function<void()> closeDevices;                // pending EET definition row, fiscal device state
    };

    TDM(db::Session& session, core::ProgramPaths& paths, ui::IUserDialogs& dialogs,
        common::CountryVariant country = common::CountryVariant::Slovak, ::TDMSpol* spol = nullptr);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    Hooks hooks;
    bool isCzech() const { return country_ == common::CountryVariant::Czech; }
    core::ProgramPaths& paths() const { return paths_; }
    ui::IUserDialogs& dialogs() const { return dialogs_; }
    db::Session& session() const { return session_; }

    // --- connection and session alias -------------------------------------------------
    db::Database Database;                // "AA", follows AktAlias
    // The firm whose row the alias takes (the firm list's current row); set by the caller.
    std::function<int()> currentFirmNumber;
    // Copies the accounting type of the open firm into its row of the firm list.
    std::function<void(const QString& uctoTyp)> syncFirmyUctoTyp;

    static void SetSlovakFormatSettings();
    void VytvorAlias();
    void ZmenAlias(bool bPom);
    void PripojAlias();
    bool OtvorNezatvaracieDbf();
    void ZatvorVsetkyDbf();
    int FieldExistPridaj(const QString& CestaDBF, const QString& CestaOrig, const QString& TableMeno,
                         const QString& FieldMeno, int FieldVelkost, bool AjPridat);
    static void ChangeLangDriver(db::Database& ADatabase, const QString& ATableName, const QString& ALangDriverName);

    // --- firm lock and crash marker --------------------------------------------------------
    db::LockTable FirLoc;                 // FirLoc.DB of the firm being opened or open
    bool TestAndCreateCrashFile();
    void DeleteCrashFile();
    static constexpr const char* CrashFileName = "zelkcr.in";

    // --- tables of the open firm -------------------------------------------------------------
    db::Table Ver;                        // VER.DBF
    db::Table FirNast;                    // FIRNAST.DBF
    db::Table Nastav;                     // Nastav.dbf
    db::Table NastPrg;                    // NastPrg.dbf
    db::Table HBcfg;                      // HBcfg.DBF
    db::Table NastCest;                   // NASTCEST.dbf
    db::Table NastUziv;                   // NastUziv.DBF, tag ID_UZIV
    db::Table FirPrPr;                    // Firprpr.DBF
    db::Table PravUziv;                   // PravUziv.dbf, tag TYPPRAVO
    db::Table PravaVzor;                  // DATA00\DATAT\Prava.dbf, tag UROVENAG
    db::Table tblGridKonf;                // NastGrid.DBF
    db::Table tblFormKonf;                // NastForm.DBF
    db::Table IdExtern;                   // IDEXTERNE.DBF
    db::Table TypDokl;                    // TypDokl.dbf
    db::Query TlacQ;                      // scratch queries: texts passed as stored
    db::Query QueryPom;

    NumberSeries numberSeries;            // CislRad, CisRLoc, Id, IdLoc
    VatRates vat;                         // DphVzor, DphPrizn, DphUhr, DPHCZ_*
    Currencies currencies;                // Meny, Kurzy, KurzyCel, Platidla
    FirmConfigItems cfg;                  // FirmCfg and FirmUserCfg over NASTAV
    Addresses addresses;                  // Adres, AdresLoo, AdresKP, AdresLoc, AdrTypy, AdrStav, AdrGDPR, GDPRkody
    Banks banks;                          // Banky, BankaPos, BankaLoc
    Jobs jobs;                            // Zakazky, ZakLoc
    PaymentCards paymentCards;            // PlKar
    PriceGroups priceGroups;              // CenSkup
    FirmVatRegistrations firICDPH;        // FirICDPH
    VatBreakdown vatBreakdown;            // clDataSetCiastky, SL_aktualny_rozpis_DPH, pomRozpisDPH_SUM
    EKasaReceipts eKasa;                  // t_eKasa (Slovak variant)
    CustomerDisplay customerDisplay;      // AfComPort1
    std::unique_ptr<SettingsTables> settings;   // coded columns and the users table's rules
    SaveOrCancel saveOrCancel;            // UlozZrusZmenyDat and its forms
    TableRegistry tableRegistry;          // NajdiTabulku

    TypOrg DajTypOrg() const { return settings->DajTypOrg(); }
    bool UlozZrusZmenyDat(db::Dataset& Dataset, bool ChceUlozit) { return saveOrCancel.UlozZrusZmenyDat(Dataset, ChceUlozit); }
    db::Table* NajdiTabulku(const QString& meno) { return tableRegistry.NajdiTabulku(meno); }

    // --- run-time state -------------------------------------------------------------------
    QString AktAlias;
    int AktFirma = 0;
    int Aktual_Id_Uziv = 1;
    QString AktStrPovolenia;
    int Aktual_Identif = 0;
    int New_Id_Uziv = 0;
    QDate UctovnyDatum = QDate::currentDate();
    double AktInfoKurzEUR = 0;
    bool jeHospRok = false;
    bool Validacia = true;
    bool optionAD = false;                // started with AD: no write locks of the firm lock table
    bool ChangeWasSaved = false;
    bool EnterIsTab = false;
    bool UserVal = false;
    bool RobiSaKopiaPolozky = false;
    bool AdresJeSledovanaZmena = true;
    quint8 RezimPenDe = 0, RezimUcDe = 0, RezimNepenOp = 0, RezimObj = 0, RezimPokl = 0;
    // Program-wide accounting mode: both set until the first firm is opened.
    bool SingleEntryMode = true;
    bool DoubleEntryMode = true;
    QString AktHeslo;                     // text of the last login by a user's password
    DateFormatSettings dateFormats;

    // --- passwords and rights values ------------------------------------------------------------
    static QString KodHeslo(const QString& Heslo);
    static QString DeKodHeslo(const QString& Heslo);
    void SetFilterPravUziv(int Id);

    // Sets the accounting mode ("J" single-entry, "P" double-entry) and lets the main window
    // rebuild its menus when it changed or when forced.
    void setAccountingMode(bool singleEntry, bool alwaysRebuild = false);
    // The shared-folder module this one was made with (null in tests that need none).
    ::TDMSpol* spolModule() const { return spol_; }

private:
    void DMCreate();
    void DMDestroy();
    void registerProxySettings();
    void wireFirNastEvents(db::Table& t);
    void wireFirPrPrEvents();
    void setupTables();
    QString firmFolder(int firmNumber) const;
    void openStandingTables();
    void openFirmAreas();
    Addresses::Context addressContext();
    Banks::Context bankContext();
    Jobs::Context jobContext();
    PriceGroups::Context priceGroupContext();
    FirmVatRegistrations::Hooks firICDPHHooks();
    void closeFirmAreas();
    FirmCfgDefaults cfgDefaults() const;
    QString nastPrgText(const char* field) const;
    void takeFirmSettings();

    db::Session& session_;
    core::ProgramPaths& paths_;
    ui::IUserDialogs& dialogs_;
    common::CountryVariant country_;
    ::TDMSpol* spol_;
};

}  // namespace data
