#include "ucteka/outputs/commonvariablesources.h"

#include "ucteka/core/dmspol.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"

namespace outputs {

namespace {

QString itemText(const common::TStringCfgItem* item) { return item ? item->Value() : QString(); }

}  // namespace

CommonVariablesInput commonVariablesFromTDM(data::TDM& dm, TDMSpol* spol, bool developerMode, bool testMode)
{
    CommonVariablesInput in;
    in.czech = dm.isCzech();
    in.developerMode = developerMode;
    in.testMode = testMode;
    in.programFolder = dm.paths().DataFolderPath(core::ProgramPaths::Program);
    in.FirNast = &dm.FirNast;
    in.NastPrg = &dm.NastPrg;
    in.user.UzTelefon = itemText(dm.cfg.cfgUzTelefon);
    in.user.UzMobil = itemText(dm.cfg.cfgUzMobil);
    in.user.UzEmail = itemText(dm.cfg.cfgUzEmail);
    in.user.UzPrenosVyst = dm.cfg.cfgUzPrenosVyst && dm.cfg.cfgUzPrenosVyst->Value();
    if (spol)
        in.countryName = [spol](const QString& kod) { return spol->VratNazovStatu(kod, false); };
    in.BankyGetRec = [&dm](int idr, BankRecord& r) {
        QString syntet, analyt, mena;
        return dm.banks.BankyGetRec(idr, r.Banka, r.Ucet, r.KodBanky, syntet, analyt, mena, r.IBAN, r.SWIFT);
    };
    in.VratInfoKurzEURA = [&dm](const QString& date, double& tuz, double& zahr) {
        return dm.currencies.VratInfoKurzEURA(date, tuz, zahr);
    };
    return in;
}

}  // namespace outputs
