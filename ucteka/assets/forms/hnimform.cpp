#include "ucteka/assets/forms/hnimform.h"

#include "ucteka/assets/dmm.h"

#include "ui/dbgrid.h"

namespace assets {

namespace {

AssetListForm::Layout hnimLayout()
{
    AssetListForm::Layout l;
    l.objectName = "HnimForm";
    l.agendaCode = "MV";
    l.caption = "HNDM";
    l.listTitle = "Dlhodobý hmotný a nehmotný majetok";
    l.columns = {{"EVIDCISLO", "Evid. číslo", 10}, {"TEXT", "Názov", 30},       {"DRUH", "Druh", 9},
                 {"DATZARA", "Zaradený", 11},      {"CENAZARA", "Vstupná cena", 12}, {"CENAZOST", "Zostatková cena", 12},
                 {"ODPISSKUP", "Sk.", 3},          {"DRUHODPISU", "Odp.", 4},       {"ROCNYODPIS", "Ročný odpis", 11},
                 {"DATVYRA", "Vyradený", 11},      {"STREDISKO", "Stred.", 6}};
    l.editorFields = {{"EVIDCISLO", "Evidenčné číslo"},  {"TEXT", "Názov"},
                      {"DRUH", "Druh (H/N)"},             {"TYP_MAJET", "Typ majetku"},
                      {"STREDISKO", "Stredisko"},         {"MIESTO", "Miesto"},
                      {"DATZARA", "Dátum zaradenia"},     {"CENAZARA", "Vstupná cena"},
                      {"ZVYSCENY", "Zvýšenie ceny"},      {"ROKZVYSEN", "Rok odpisovania so zvýšením"},
                      {"CENAZOST", "Zostatková cena"},    {"TECHNZHROK", "Technické zhodnotenie v roku"},
                      {"ODPISSKUP", "Odpisová skupina"},   {"DRUHODPISU", "Druh odpisu (R/Z/N)"},
                      {"POCETROKOV", "Rok odpisovania"},  {"ODPISSADZ", "Odpisová sadzba"},
                      {"ROCNYODPIS", "Ročný odpis"},      {"PRERUSODP", "Prerušené odpisovanie"},
                      {"DATVYRA", "Dátum vyradenia"},     {"SPOSOBVYRA", "Spôsob vyradenia"}};
    l.detailTitle = "Daňové odpisy";
    l.detailColumns = {{"ROK", "Rok", 5}, {"ODPIS", "Odpis", 12}, {"ZOSTHODN", "Zostatková hodnota", 14},
                       {"DATUM", "Dátum", 11}, {"RUCNE", "Ručne", 5}, {"ZAUCT", "Zaúčt.", 5}};
    return l;
}

}  // namespace

THnimForm::THnimForm(TDMM& dmm, QWidget* parent)
    : AssetListForm(dmm, dmm.Majet, hnimLayout(), parent), MajDanOdKarty(dmm.Majet.database(), QStringLiteral("MajDanOd.DBF"))
{
    MajDanOdKarty.name = QStringLiteral("MajDanOdKarty");
    MajDanOdKarty.setIndexName(QStringLiteral("IDMR"));
    MajDanOdKarty.setMasterSource(&dmm.dsMajet, QStringLiteral("ID"));
    MajDanOdKarty.setReadOnly(true);
    MajDanOdKarty.open();
    setDetail(&MajDanOdKarty);
}

THnimForm::~THnimForm()
{
    DBGrid2->setDataSource(nullptr);
    MajDanOdKarty.close();
}

}  // namespace assets
