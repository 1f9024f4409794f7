#include "agendacatalog.h"

#include <algorithm>

namespace shell {

const std::vector<AgendaEntry>& AgendaCatalog::openers()
{
    static const std::vector<AgendaEntry> table = {
        {agPD, "PenDeMIClick", "PD", agPD, "TPenDeForm", false},
        {agUD, "UcDeMIClick", "UD", agUD, "TUcDeForm", false},
        {agAD, "AdresyMIClick", "AD", agAD, "TAdresyForm", false},
        {agFV, "FakVyMIClick", "FV", agFV, "TFakVyForm", false},
        {agFP, "FakPrMIClick", "FP", agFP, "TFakPrForm", false},
        {agPH, "OsPohMIClick", "PH", agPH, "TOsPohForm", false},
        {agZV, "OsZavMIClick", "ZV", agZV, "TOsZavForm", false},
        {agOP, "ObjPrMIClick", "OP", agOP, "TObjPrForm", false},
        {agOV, "ObjVyMIClick", "OV", agOV, "TObjVyForm", false},
        {agZK, "ZakazkyMIClick", "ZK", agZK, "TKnZakForm", false},
        {agMV, "HNIMMIClick", "MV", agMV, "THnimForm", false},
        {agMD, "DHNIMMIClick", "MD", agMD, "TDHnimForm", false},
        {agCE, "CeninyMIClick", "CE", agCE, "TCeninyForm", false},
        {agKJ, "JazdyMIClick", "KJ", agKJ, "TKnJazdForm", false},
        {agSK, "KartyMIClick", "SK", agSK, "TSkKarForm", false},
        {agSP, "PohybyMIClick", "SP", agSP, "TSkPohForm", false},
        {agNpOp, "NepenOpMIClick", "NPOP", agNpOp, "TKnNepOpForm", false},
        {agBV, "BanVypMIClick", "BV", agBV, "TInBanVypForm", true},
        {agBP, "BanPrikMIClick", "BP", agBP, "TPrikUhrForm", true},
        {agPokl, "KnPoklMIClick", "POKL", agPokl, "TKnPoklForm", false},
        {agKT, "TankMIClick", "KT", agNO, "TKnTankForm", false},
        {agGenFa, "GenFaMIClick", "GENFA", agFV, "TGenFaForm", false},
        {agZapoc, "ZapoctyMIClick", "ZAPOC", agFV, "TZapoctyForm", false},
        // The VAT returns follow the program type: the main window picks "UD"/"PD".
        {agDPH, "miAgendaDPHClick", "UD", agUD, "TKnDPHform", false},
        {agEKasa, "eKasaMIClick", "", agNO, "TeKasaForm", false},
    };
    return table;
}

const AgendaEntry* AgendaCatalog::find(TTypAgendy agenda)
{
    const auto& t = openers();
    const auto it = std::find_if(t.begin(), t.end(), [agenda](const AgendaEntry& e) { return e.agenda == agenda; });
    return it == t.end() ? nullptr : &*it;
}

AgendaCatalog::Release AgendaCatalog::releaseKind(TTypAgendy a)
{
    switch (a) {
    case agPD: case agUD: case agAD: case agFV: case agFP: case agPH: case agZV: case agOP: case agOV:
    case agZK: case agMV: case agMD: case agCE: case agKJ: case agSK: case agSP: case agNpOp: case agBP:
    case agBV: case agPokl: case agKT: case agGenFa: case agZapoc: case agDPH: case agEKasa:
    case agEKASAed: case agMVed: case agMDed: case agDPHed: case agGenFaed: case agZapocEd:
        return Release::CloseOrRelease;
    case agPDed: case agUDed: case agADed: case agFVed: case agFPed: case agPHed: case agZVed: case agOPed:
    case agOVed: case agZKed: case agSKed: case agSPed: case agNpOpEd: case agPokled: case agBVed:
        return Release::ReleaseNow;
    default:
        return Release::None;
    }
}

TTypAgendy AgendaCatalog::exceptionListOf(TTypAgendy e)
{
    switch (e) {
    case agPDed: return agPD;
    case agUDed: return agUD;
    case agADed: return agAD;
    case agFVed: return agFV;
    case agFPed: return agFP;
    case agPHed: return agPH;
    case agZVed: return agZV;
    case agOPed: return agOP;
    case agOVed: return agOV;
    case agZKed: return agZK;
    case agSKed: return agSK;
    case agSPed: return agSP;
    case agNpOpEd: return agNpOp;
    case agPokled: return agPokl;
    case agBVed: return agBV;
    case agGenFaed: return agGenFa;
    case agZapocEd: return agZapoc;
    default: return agNO;
    }
}

bool AgendaCatalog::keepsBolChildForm(TTypAgendy list)
{
    switch (list) {
    case agZK: case agMD: case agCE: case agKJ: case agNpOp: case agNpOpEd: case agBP: case agBV: case agKT:
        return true;
    default:
        return false;
    }
}

TTypAgendy AgendaCatalog::lastAgendaToReopen(int stored)
{
    switch (stored) {
    case agPD: case agUD: case agAD: case agFV: case agFP: case agPH: case agZV: case agOP: case agOV:
    case agZK: case agMV: case agMD: case agCE: case agKJ: case agSK: case agSP: case agNpOp: case agBP:
    case agBV: case agPokl: case agKT: case agGenFa: case agZapoc: case agDPH: case agEKasa:
        return TTypAgendy(stored);
    default:
        return agNO;
    }
}

}  // namespace shell
