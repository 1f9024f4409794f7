#include "ucteka/outputs/liehsbl.h"

namespace outputs {

common::Currency Lieh_GetSBL(common::Currency SBL, int TypHlasenia, bool Pohyb, common::Currency PocPocetMJ)
{
    constexpr qint64 unit = common::Currency::Scale;
    const qint64 raw = SBL.raw();
    if (raw % unit == 0 || TypHlasenia == 0)
        return SBL;
    const qint64 W = raw / unit;   // truncated toward zero
    const qint64 S = raw % unit;   // signed like SBL
    qint64 P = PocPocetMJ.raw() % unit;
    if (P < 0)
        P = unit + P;
    qint64 whole;
    if (TypHlasenia == 1) {
        if (Pohyb)
            whole = (P == 0 || P > S) ? W : W + 1;
        else
            whole = raw > 0 ? W + 1 : W;
    } else {
        if (Pohyb)
            whole = (P == 0 || P < S) ? W + 1 : W;
        else
            whole = raw > 0 ? W : W - 1;
    }
    return common::Currency::fromRaw(whole * unit);
}

}  // namespace outputs
