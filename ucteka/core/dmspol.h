#pragma once
// The codebooks every firm shares, all in the shared folder DATASPOL\: their rules, a few
// look-ups (state names, EU VAT rate types, item types) and the process-wide bank provider.
//
// The main data module is not part of this library; what this module needs of it comes in
// through the constructor: the session, the shared folder (resolver code -2), the dialogs,
// the country variant and the validation switch (TDM.Validacia).

#include "ucteka/core/iepabanksprovider.h"

#include "db/database.h"
#include "db/query.h"
#include "db/table.h"

#include <QString>
#include <functional>
#include <memory>

namespace ui { class IUserDialogs; }

class TDMSpol {
public:
    TDMSpol(db::Session& session, const QString& sharedFolder, ui::IUserDialogs& dialogs, bool czechVariant,
            std::function<bool()> validacia);
    ~TDMSpol();
    TDMSpol(const TDMSpol&) = delete;
    TDMSpol& operator=(const TDMSpol&) = delete;

    db::Database& database() { return database_; }

    QString VratNazovStatu(const QString& kodStatu, bool lenEU);
    QString VratTypEUSadzbyDPH(const QString& kodStatu, double sadzba);
    bool TypPolJeRozpocitavany(const QString& typPol);

    QString pov_TypPol;
    bool VyberPSC = false;
    bool VyberMESTO = false;
    QString AktivnyKodSBL;

private:
    db::Database database_;

public:
    db::Table PSC, KodyBank, KSymbol, SposUhrady, SposDopr, MJ, DanUrad, DodPodm, Doplmj, DruhDopr, Kraje, Sazebnik,
        Staty, Transakce, ZvlPoh, TypyPol, TypyPln, MJKonver, tblFVVUJSZ, SkupBal, DPH_EU, tKodyCS, tPrgState;
    db::Query SpolQry;

    static constexpr const char* kFilterAktivne = "(AKTIVNI = 'True')";

private:
    void DataModuleCreate();
    void setupTable(db::Table& t, const QString& name, const QString& file,
                    std::vector<std::pair<const char*, const char*>> labels, std::function<void(db::Table&)> more = {});
    [[noreturn]] void refuse(db::Field* focus, const QString& text, int kind);
    // Another record of the same file holding these values (the current record does not count).
    bool existsElsewhere(db::Table& t, const QString& fields, const std::vector<db::Value>& values);
    static void setYesNo(db::Field& f);

    void PSCBeforePost(db::Dataset&);
    void MJBeforePost(db::Dataset&);
    void MJBeforeDelete(db::Dataset&);
    void MJKonverBeforePost(db::Dataset&);
    void DPH_EUBeforePost(db::Dataset&);
    void tKodyCSBeforePost(db::Dataset&);
    void TypyPolBeforePost(db::Dataset&);
    void SkupBalBeforePost(db::Dataset&);

    db::Session& session_;
    ui::IUserDialogs& dialogs_;
    bool czech_;
    std::function<bool()> validacia_;
    bool editing_ = false;   // TypyPol: the post under way is an edit, not an insert
};

// The process-wide bank provider; set while a TDMSpol exists.
IEPABanksProvider* EPABanksProvider();
