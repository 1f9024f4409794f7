#include "ucteka/data/customeet.h"

namespace data {

void TCustomEET::ClearTrzba()
{
    ID_FV = ID_PP = ID_SV = ID_UHR = 0;
    POVDOKLAD.clear();
    IdPokl.clear();
    PoradCis.clear();
    DatTrzby = QDateTime();
    CelkTrzba = ZaklNepodlDph = ZaklDan1 = Dan1 = ZaklDan2 = Dan2 = ZaklDan3 = Dan3 = common::Currency();
    CestSluz = PouzitZboz1 = PouzitZboz2 = PouzitZboz3 = UrcenoCerpZuct = CerpZuct = common::Currency();
}

}  // namespace data
