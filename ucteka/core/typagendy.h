#pragma once
// The agendas of the program. The numbers are stored by the older rights scheme, so the
// order must never change; names ending in "ed"/"Ed" are the editors of their agendas.

enum TTypAgendy : int {
    agNO = 0,
    agPD, agUD, agAD, agFV, agFP, agPH, agZV, agOP, agOV, agZK, agMV, agMD, agCE, agKJ, agSK, agSP,
    agPDed, agUDed, agADed, agFVed, agFPed, agPHed, agZVed, agOPed, agOVed, agZKed, agSKed, agSPed,
    agADKP, agNpOp, agNpOpEd, agObnov, agZal, agNewFir, agAnl, agBP, agBV, agPokl, agPokled,
    agKT, agKTed, agBVed, agGenFa, agGenFaed, agZapoc, agZapocEd, agNast, agSKL, agUDR,
    agDPH, agDPHed, agEKasa, agEKASAed, agMVed, agMDed
};

static_assert(agSPed == 28 && agADKP == 29 && agMDed == 55, "stored agenda numbers");
