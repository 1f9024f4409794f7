#include "ucteka/assets/forms/dhnimform.h"

#include "ucteka/assets/dmm.h"

#include <QLabel>

namespace assets {

namespace {

AssetListForm::Layout dhnimLayout()
{
    AssetListForm::Layout l;
    l.objectName = "DHnimForm";
    l.agendaCode = "MD";
    l.caption = "Drobný HNM";
    l.listTitle = "Drobný hmotný a nehmotný majetok";
    l.columns = {{"EVIDCISLO", "Evid. číslo", 10}, {"TEXT", "Názov", 30},      {"DRUH", "Druh", 9},
                 {"DATZARA", "Zaradený", 11},      {"POCETZARA", "Zaradené ks", 8}, {"POCETVYRA", "Vyradené ks", 8},
                 {"PocetJAkt", "V užívaní", 8},    {"CENAJ", "Cena za ks", 11},  {"Celkom", "Celkom", 12},
                 {"DATVYRA", "Vyradený", 11},      {"STREDISKO", "Stred.", 6}};
    l.editorFields = {{"EVIDCISLO", "Evidenčné číslo"}, {"TEXT", "Názov"},
                      {"DRUH", "Druh (H/N)"},            {"KOD_SKP", "Kód SKP"},
                      {"STREDISKO", "Stredisko"},        {"MIESTO", "Miesto"},
                      {"DATZARA", "Dátum zaradenia"},    {"POCETZARA", "Počet zaradených kusov"},
                      {"CENAJ", "Cena za kus"},          {"DATVYRA", "Dátum vyradenia"},
                      {"POCETVYRA", "Počet vyradených kusov"}, {"SPOSOBVYRA", "Spôsob vyradenia"},
                      {"POZNAMKA", "Poznámka"}};
    return l;
}

}  // namespace

TDHnimForm::TDHnimForm(TDMM& dmm, QWidget* parent) : AssetListForm(dmm, dmm.DMajet, dhnimLayout(), parent)
{
    // No detail rows: the lower block keeps only the navigator.
    Label2->setText(QString());
    Panel3->setMaximumHeight(Panel7->maximumHeight());
}

}  // namespace assets
