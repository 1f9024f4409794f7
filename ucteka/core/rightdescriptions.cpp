#include "ucteka/core/rightdescriptions.h"

#include <vector>

void RightDescriptions::RegisterRightDescription(const QString& code, const QString& description, bool viewing,
                                                 std::initializer_list<TTypPravo> roles)
{
    RegisterRightDescription(code, description, viewing, std::vector<TTypPravo>(roles));
}

void RightDescriptions::RegisterRightDescription(const QString& code, const QString& description, bool viewing,
                                                 const std::vector<TTypPravo>& roles)
{
    const QString key = code.toUpper();
    if (items_.count(key))
        return;
    TPopisPrava p;
    p.Typ = code;
    p.Popis = description;
    p.Prezeranie = viewing;
    for (size_t i = 0; i < roles.size() && i < p.TypPrv.size(); ++i)
        p.TypPrv[i] = roles[i];
    items_.emplace(key, p);
    order_ << code;
}

const TPopisPrava* RightDescriptions::find(const QString& code) const
{
    const auto it = items_.find(code.toUpper());
    return it == items_.end() ? nullptr : &it->second;
}

namespace {

std::vector<TTypPravo> rolesOf(const char* letters)
{
    std::vector<TTypPravo> r;
    for (const char* p = letters; *p; ++p) {
        switch (*p) {
        case 'U': r.push_back(pTypUct); break;
        case 'F': r.push_back(pTypFak); break;
        case 'S': r.push_back(pTypSkl); break;
        case 'A': r.push_back(pTypSpravca); break;
        }
    }
    return r;
}

struct Further {
    const char* code;
    const char* description;
    const char* roles = nullptr;   // the agenda's roles when none
};

struct AgendaRow {
    const char* code;              // nullptr: no node of its own
    const char* description;
    const char* roles;
    std::vector<const char*> ops;  // suffixes as the agenda spells them
    std::vector<Further> further;
};

const char* opDescription(const QString& suffix)
{
    static const std::map<QString, const char*> d = {
        {"INS", "Pridanie"}, {"EDIT", "Editovanie"}, {"DEL", "Mazanie"}, {"V", "Výstupy"},
        {"V_INS", "Pridanie"}, {"V_EDIT", "Editovanie"}, {"V_DEL", "Mazanie"},
        {"V_DOSUB", "Uloženie do súboru"}, {"V_VOLZOS", "Voliteľné zostavy"}, {"F", "Funkcie"},
        {"EI", "Export / Import"}, {"EI_E", "Export"}, {"EI_I", "Import"}, {"N", "Nastavenie"},
        {"NUL", "Nulovanie"},
    };
    return d.at(suffix.toUpper());
}

const std::vector<const char*> kStd = {"Ins", "Edit", "Del", "V", "V_Ins", "V_Edit", "V_Del", "V_DOSUB", "V_VOLZOS", "F"};
const std::vector<const char*> kStock = {"INS", "EDIT", "DEL", "V", "V_INS", "V_EDIT", "V_DEL", "V_DOSUB", "V_VOLZOS", "F", "EI", "EI_E", "EI_I"};

std::vector<const char*> stdPlus(std::initializer_list<const char*> more)
{
    std::vector<const char*> v = kStd;
    v.insert(v.end(), more);
    return v;
}

std::vector<AgendaRow> agendaRows()
{
    return {
        {"SK/SP", "Sklad", "SA", {}, {}},
        {nullptr, "", "SA", {}, {{"SKL_NUL", "Nulovanie"}, {"SKL_SKLADY", "Voľba a definícia skladov"},
                                 {"SKL_Z", "Zobrazovanie"}, {"SKL_Z_SKLCEN", "Nákupná / Priemerná Cena"}}},
        {"SK", "Karty", "SA", kStock,
         {{"SK_F_ZMEN", "Hromadné zmeny"}, {"SK_F_PREPOC", "Prepočtové funkcie"}, {"SK_F_CIS", "Zmena čísla karty"},
          {"SK_F_OBJ", "Objednávky karty"}, {"SK_F_AKTPOC", "Aktual./ Oprava poč. stavov"},
          {"SK_F_AKTFIFO", "Aktualizácia FIFO"}, {"SK_F_RP", "Ročný prevod"}}},
        {"SP", "Pohyby", "SA", kStock,
         {{"SP_Z", "Zobrazovanie"}, {"SP_Z_SP", "Príjemka"}, {"SP_Z_SV", "Výdajka"}, {"SP_F_ARCH", "Archív pohybov"},
          {"SP_F_PRENOS", "Medziskladový presun"}, {"SP_F_UCT", "Zaúčtovanie Pohybu"},
          {"SP_F_FAK", "Prebratie Pohybu do Faktúry"}, {"SP_F_OBJ", "Vytvorenie Pohybu z Objednávky"},
          {"SP_F_ROZPR", "Rozpracovaný pohyb"}}},
        {"AD", "Adresy", "UFSA", stdPlus({"EI", "N", "NUL"}), {}},
        {"PD", "Peňažný denník", "UA", stdPlus({"EI", "EI_E", "EI_I", "N", "NUL"}),
         {{"PD_F_RP", "Ročný prevod"}, {"PD_F_POCHOD", "Počiatočné hodnoty"}, {"PD_F_PrizDph", "Priznanie DPH"},
          {"PD_F_ZaucMzd", "Zaúčtovanie miezd"}, {"PD_F_ZmenyPD", "Zmeny v zápisoch (Prečíslovanie)"},
          {"PD_F_AKT", "Aktualizácia dát"}, {"PD_F_AKTDPH", "Aktualizácia DPH priznaní"}}},
        {"UD", "Účtovný denník", "UA", stdPlus({"EI", "EI_E", "EI_I", "N", "NUL"}),
         {{"UD_F_RP", "Ročný prevod"}, {"UD_F_RP_Prevod", "Prevod"}, {"UD_F_RP_KonSta", "Vytvorenie kon. stavov"},
          {"UD_F_RP_DopZap", "Doplnenie uzáv. zápisov"}, {"UD_F_POCHOD", "Počiatočné hodnoty"},
          {"UD_F_Osnova", "Osnova"}, {"UD_F_PrizDph", "Priznanie DPH"},
          {"UD_F_ZaucMzd", "Zaúčtovanie miezd / majetku"},
          {"UD_F_ZmenyUD", "Zmeny v účtoch, zápisoch, skupinách, osnove"}, {"UD_F_AKT", "Aktualizácia dát"},
          {"UD_F_AKTDPH", "Aktualizácia DPH priznaní"}, {"UD_DAN", "Daň z príjmu"}}},
        {"FV/FP", "Faktúry", "FA", {}, {}},
        {nullptr, "", "FA", {}, {{"F_RP", "Ročný prevod"}}},
        {"FV", "Faktúry vydané", "FA", stdPlus({"EI", "EI_E", "EI_I", "NUL"}),
         {{"FV_F_UCT", "Zaúčtovanie faktúry"}, {"FV_F_UHR", "Zoznam úhrad / Úhrada", "A"},
          {"FV_F_AKT", "Aktualizácia dát"}}},
        {"FP", "Faktúry prijaté", "FA", stdPlus({"EI", "EI_E", "EI_I", "NUL"}),
         {{"FP_F_UCT", "Zaúčtovanie faktúry"}, {"FP_F_UHR", "Zoznam úhrad / Úhrada", "A"},
          {"FP_F_AKT", "Aktualizácia dát"}}},
        {"GENFA", "Generátor faktúr", "FA", {"INS", "EDIT", "DEL"}, {}},
        {"PH/ZV", "Pohľadávky / Záväzky", "A", {}, {}},
        {"PH", "Pohľadávky", "A", stdPlus({"NUL"}),
         {{"PH_F_UCT", "Zaúčtovanie pohľadávky"}, {"PH_F_UHR", "Zoznam úhrad / Úhrada"},
          {"PH_F_AKT", "Aktualizácia dát"}}},
        {"ZV", "Záväzky", "A", stdPlus({"NUL"}),
         {{"ZV_F_UCT", "Zaúčtovanie záväzku"}, {"ZV_F_UHR", "Zoznam úhrad / Úhrada / Príkaz na úhradu"},
          {"ZV_F_AKT", "Aktualizácia dát"}}},
        {"BV/BP", "Bankové Výpisy / Príkazy", "A", {}, {}},
        {"BV", "Bankové výpisy", "A", kStd, {{"BV_F_EXTPRG", "Nastavenie externých programov"}, {"BV_IMP", "Import"}}},
        {"BP", "Bankové príkazy", "A", kStd,
         {{"BP_F_EXTPRG", "Nastavenie externých programov"}, {"BP_HBK", "Homebanking"}, {"BP_DBK", "Databanking"}}},
        {"ZAPOC", "Zápočty", "A", kStd, {}},
        {"POKL", "Pokladničná kniha", "A", kStd,
         {{"POKL_F_UCT", "Zaúčtovanie / Aktualizácia zaúčt."}, {"POKL_F_AKT", "Aktualizácia dát"},
          {"POKL_F_NUL", "Nulovanie"}}},
        {"OV/OP", "Objednávky", "A", {}, {}},
        {"OP", "Objednávky prijaté", "A", stdPlus({"EI", "EI_E", "EI_I", "NUL"}), {{"OP_F_OV", "Vytvorenie Obj. vydanej"}}},
        {"OV", "Objednávky vydané", "A", stdPlus({"EI", "EI_E", "EI_I", "NUL"}), {{"OV_F_OP", "Vytvorenie Obj. prijatej"}}},
        {"ZK", "Zákazky", "A", kStd, {}},
        {"MV/MD", "Majetok / Drobný Majetok / Ceniny", "A", {}, {}},
        {"MV", "Majetok", "A", stdPlus({"NUL"}), {}},
        {"MD", "Drobný Majetok", "A", stdPlus({"NUL"}), {}},
        {"NPOP", "Nepeňažné operácie", "A", kStd, {}},
        {"CE", "Ceniny", "A", kStd, {{"CE_F_NUL", "Nulovanie"}}},
        {"KJ/KT", "Kniha jázd / Kniha Tankovania", "A", {}, {}},
        {"KJ", "Kniha Jázd", "A", stdPlus({"N", "NUL"}),
         {{"KJ_F_RP", "Ročný prevod"}, {"KJ_F_SPZ", "Zmena ŠPZ"}, {"KJ_F_GEN", "Generátor Jázd"}}},
        {"KT", "Kniha čerpania PHM", "A", kStd, {}},
        // The settings branch is registered here, between KT and UDR.
        {"UDR", "Údržba programu", "A", {},
         {{"UDR_ZAL", "Záloha dát"}, {"UDR_OBN", "Obnova dát"}, {"UDR_DOS", "Prevod z DOS verzie"},
          {"UDR_PREVOD", "Prevody dát / tabuliek"}}},
        {"ANL", "Analýza", "A", {}, {}},
    };
}

struct SettingsRow {
    const char* code;
    const char* description;
    const char* roles;
};

const SettingsRow kSettings[] = {
    {"NAST", "Nastavenie", "UFSA"},
    {"NAST_PRG", "Program", "A"},
    {"NAST_V", "Výstupy", "A"},
    {"NAST_FIR", "Firma", "A"},
    {"NAST_PRAVA", "Prístupové práva", "A"},
    {"NAST_DEFFIR", "Voľba a definícia firmy", "A"},
    {"NAST_AKT", "Aktualizácia programu", "A"},
    {"NAST_D", "Denník", "UA"},
    {"NAST_PZF", "Faktúry, Pohľadávky, Záväzky", "FA"},
    {"NAST_PKN", "Pomocné knihy", "A"},
    {"NAST_KJ", "Kniha Jázd", "A"},
    {"NAST_SKL", "Sklad", "SA"},
    {"NAST_AD", "Adresy", "UFSA"},
    {"NAST_EI", "Export / Import", "A"},
    {"NAST_API", "Rozhrania", "A"},
};

}  // namespace

void RightDescriptions::BuildRightDescriptions()
{
    FreeRightDescriptions();
    for (const AgendaRow& row : agendaRows()) {
        const QString agenda = QString::fromUtf8(row.code ? row.code : "");
        const auto roles = rolesOf(row.roles);
        if (row.code) {
            // Only ANL has no view-only level among the agenda codes.
            RegisterRightDescription(agenda, QString::fromUtf8(row.description), agenda != QLatin1String("ANL"), roles);
            for (const char* op : row.ops)
                RegisterRightDescription(agenda + QLatin1Char('_') + QString::fromUtf8(op),
                                         QString::fromUtf8(opDescription(QString::fromUtf8(op))), false, roles);
        }
        for (const Further& f : row.further)
            RegisterRightDescription(QString::fromUtf8(f.code), QString::fromUtf8(f.description), false,
                                     f.roles ? rolesOf(f.roles) : roles);
        if (agenda == QLatin1String("KT"))
            for (const SettingsRow& s : kSettings)
                RegisterRightDescription(QString::fromUtf8(s.code), QString::fromUtf8(s.description), true,
                                         rolesOf(s.roles));
    }
}
