#pragma once
// The assets and valuables data module: long-term assets (agenda "MV") with their history,
// improvements, depreciation breaks and depreciation rows, small assets ("MD"), valuables
// ("CE") with their movements, the depreciation rates and the asset code lists. It opens
// and closes the tables of one register at a time, keeps their rules (the depreciation rule
// of a card, the edit rights, the calculated values and shown texts) and answers the look-ups
// of the journals, the statements and the year-end transfer. Widget-free.

#include "ucteka/assets/depreciationrule.h"
#include "ucteka/core/typagendy.h"

#include "common/currency.h"
#include "db/database.h"
#include "db/datasource.h"
#include "db/table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class UserRights;
namespace data {
class TDM;
}
namespace ui {
class IUserDialogs;
}

namespace assets {

class TDMM {
public:
    // What the rest of the program knows. Unset hooks read as: Slovak, calendar year of the
    // working date, first sort order, rights allowed.
    struct Context {
        bool czech = false;
        std::function<QDate()> periodStart;        // first day of the firm's accounting period
        std::function<QDate()> periodEnd;          // its last day
        std::function<int(TTypAgendy)> sortChoice; // the user's sort order of agMV / agMD: 0 number, 1 date
        // Rights: the rights module while it is in force, else the older scheme's write
        // right of the agenda. Both answer without a message (the edit aborts silently).
        std::function<bool()> rightsInForce;
        std::function<bool(const QString& code)> hasRight;
        std::function<bool(TTypAgendy)> olderWriteRight;
        // A new card's ID from the firm's id counter ("ID_Majet", "ID_DMajet") and its
        // registration number from the number series ("MV", "MD").
        std::function<qint64(const QString& counter)> nextId;
        std::function<QString(const QString& agenda, int width)> nextNumber;
    };

    TDMM(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, Context context);
    ~TDMM();
    TDMM(const TDMM&) = delete;
    TDMM& operator=(const TDMM&) = delete;

    // The context of the program's main data module and rights.
    static Context contextFor(data::TDM& dm, UserRights* rights);

    db::Table Majet;      // Majet.DBF
    db::Table MajHIST;    // MajHIST.DBF, detail of Majet by IDMR
    db::Table MajPrerO;   // MajPrerO.DBF
    db::Table MajTZhod;   // MajTZhod.DBF
    db::Table MajDanOd;   // MajDanOd.DBF
    db::Table MajUctOd;   // MajUctOd.DBF
    db::Table Odpisy;     // ODPISY.DBF
    db::Table DMajet;     // DMajet.DBF, calculated Celkom and PocetJAkt
    db::Table Ceniny;     // CENINY.DBF, calculated Celkom
    db::Table CenPohyb;   // CENPOHYB.DBF, detail of Ceniny by CISLOCEN
    db::Table MajetTyp;   // MajetTyp.DBF
    db::Table Miesta;     // Miesta.dbf
    db::Table MajSpNad;   // MajSpNad.dbf
    db::Table MajSpVyr;   // MajSpVyr.dbf
    db::DataSource dsMajet;
    db::DataSource dsCeniny;

    // Set by the year-end transfer: the asset rules run although validation is off. The
    // next opening clears it.
    bool beziRocPrevMajet = false;

    // "MV", "MD" or "CE": opens that register's tables (those already open stay as they are),
    // in the user's order, on the last record. Another code opens nothing.
    void OtvorMajet(const QString& Typ);
    // Closes every table of the module.
    void ZatvorMajet();

    // The depreciation rule of the current card of Majet (in edit or insert): the rate by
    // method, group and increase and the annual depreciation. Runs while validation is on or
    // the year-end transfer runs. A group that Odpisy does not hold, or rates that would
    // divide by zero, raise EOdpisError and leave the card as it was.
    void MajetODPISSKUPChange(db::Field* Sender = nullptr);

    // The tax depreciation row of an asset and year.
    bool je_DanOdpis(const QString& ID_maj, int rok, common::Currency& odpis, common::Currency& zostatok);
    // The asset's technical improvements from its inclusion and before its disposal: akt_TZ
    // those of the year rok, sum_TZ those of earlier years; with bHospRok an improvement
    // from the fiscal year's first month on counts in the next year. With mesiac > 0 only
    // the improvements of that month go into akt_TZ. True when akt_TZ is not 0.
    bool je_TechZhodn(const QString& ID_maj, int rok, int mesiac, bool bHospRok, common::Currency& akt_TZ,
                      common::Currency& sum_TZ);
    // The year's total tax depreciation (ROCNYODPIS) of the asset cards that are depreciated
    // in the accounting period; the cards left out, with the reason, go to VynechaneKarty and
    // are shown to the user.
    common::Currency VratSumarDanOdpisov();
    QStringList VynechaneKarty;
    // POCET of every valuable := POC_POCET + sum of POCET x DRUHPOHYBU of its movements,
    // written only where it differs. The valuables must be open.
    bool AktualizujPocetCE();

    // Shown texts.
    static QString DruhMajetkuText(const QString& druh);   // "nehmotný" / "hmotný"
    static QString DruhPohybuText(int druhPohybu);        // "Príjem" / "Výdaj"
    static QString DruhOdpisyText(const QString& druh);   // "zrýchlený" / "rovnomerný"
    static QString DruhOdpisyStored(const QString& text); // "Z" / "R"

    // The index of Majet or DMajet for a sort choice (0 registration number, 1 date).
    static QString indexForChoice(int choice);

private:
    void wireMajet();
    void wireDMajet();
    void wireCeniny();
    void wireOdpisy();
    void numberNewCard(db::Dataset& ds, const char* counter, const char* agenda);
    void openTable(db::Table& t);
    void positionLast(db::Table& t);
    void checkEditRight(TTypAgendy agenda, const char* code);
    bool rulesRun() const { return validacia_ || beziRocPrevMajet; }
    bool locateOdpisy(const QString& druh, const QString& skupina);
    OdpisVstup inputFromCard(db::Dataset& card);
    void flushAfterWrite(db::Table& t);
    QDate periodStart() const;
    QDate periodEnd() const;

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    bool& validacia_;
    Context context_;
    bool inRule_ = false;
};

}  // namespace assets
