#include "ucteka/assets/forms/ceninyform.h"

#include "ucteka/assets/dmm.h"

namespace assets {

namespace {

AssetListForm::Layout ceninyLayout()
{
    AssetListForm::Layout l;
    l.objectName = "CeninyForm";
    l.agendaCode = "CE";
    l.caption = "Ceniny";
    l.listTitle = "Ceniny";
    l.columns = {{"CISLO", "Číslo", 7},          {"NAZOV", "Názov", 30}, {"CENAJED", "Cena za kus", 11},
                 {"POC_POCET", "Počiatočný stav", 10}, {"POCET", "Počet", 9}, {"Celkom", "Celkom", 12},
                 {"STREDISKO", "Stred.", 6}};
    l.editorFields = {{"CISLO", "Číslo"},
                      {"NAZOV", "Názov"},
                      {"CENAJED", "Cena za kus"},
                      {"POC_POCET", "Počiatočný stav"},
                      {"STREDISKO", "Stredisko"}};
    l.detailTitle = "Pohyby";
    l.detailColumns = {{"DATUM", "Dátum", 11}, {"DRUHPOHYBU", "Pohyb", 8}, {"POCET", "Počet", 9}};
    return l;
}

}  // namespace

TCeninyForm::TCeninyForm(TDMM& dmm, QWidget* parent) : AssetListForm(dmm, dmm.Ceniny, ceninyLayout(), parent)
{
    setDetail(&dmm.CenPohyb);
}

}  // namespace assets
