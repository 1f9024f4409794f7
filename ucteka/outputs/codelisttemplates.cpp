#include "ucteka/outputs/codelisttemplates.h"

#include "platform/report/autotable.h"
#include "platform/report/fr3writer.h"

namespace outputs {

namespace {

using report::HAlign;

// One column: field, width in pixels (0 shares the rest), alignment, summed, number mask,
// logical, Slovak and Czech title.
struct Col {
    const char* field;
    int width;
    char align;
    bool sum;
    const char* format;
    bool flag;
    const char* sk;
    const char* cz;
};

struct ListDef {
    TVCS member;
    const char* number;          // characters 6 to 8 of the file name
    const char* sk;              // title; empty takes the list's own text
    const char* cz;
    int typPredlohy;             // "_typ_predlohy" of the users list's two outputs, else 0
    std::vector<Col> cols;
};

constexpr const char* Money = "#,##0.00";
constexpr const char* Rate = "#,##0.000";

Col text(const char* field, int width, const char* sk, const char* cz) { return {field, width, 'L', false, "", false, sk, cz}; }
Col number(const char* field, int width, const char* sk, const char* cz, const char* format = "") { return {field, width, 'R', false, format, false, sk, cz}; }
Col amount(const char* field, int width, const char* sk, const char* cz, const char* format = Money) { return {field, width, 'R', true, format, false, sk, cz}; }
Col flag(const char* field, int width, const char* sk, const char* cz) { return {field, width, 'C', false, "", true, sk, cz}; }
Col kod(const char* field = "KOD", int width = 60) { return text(field, width, "Kód", "Kód"); }
Col popis(const char* field = "POPIS") { return text(field, 0, "Popis", "Popis"); }
Col nazov(const char* field = "NAZOV") { return text(field, 0, "Názov", "Název"); }
Col cislo(const char* field = "CISLO", int width = 60) { return number(field, width, "Číslo", "Číslo"); }
Col od(const char* field = "OD") { return text(field, 80, "Platné od", "Platné od"); }
Col po(const char* field = "DO") { return text(field, 80, "Platné do", "Platné do"); }
Col mena(const char* field = "MENA", int width = 50) { return text(field, width, "Mena", "Měna"); }
// The debit and credit accounts of a posting template, synthetic and analytic parts.
std::vector<Col> ucet()
{
    return {text("MADATS", 50, "MD synt.", "MD synt."), text("MADATA", 50, "MD anal.", "MD anal."),
            text("DALS", 50, "D synt.", "D synt."), text("DALA", 50, "D anal.", "D anal.")};
}
std::vector<Col> plus(std::vector<Col> a, const std::vector<Col>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<ListDef>& lists()
{
    static const std::vector<ListDef> all = {
        {vcsAdrStav, "001", "", "Příznaky stavu adres", 0, {kod(), popis()}},
        {vcsAdrTypy, "001", "", "Typy adres", 0, {kod(), popis()}},
        {vcsAnalyt, "001", "", "Analytika", 0, {number("POHYB", 60, "Pohyb", "Pohyb"), cislo(), nazov()}},
        {vcsBanky, "001", "", "Banky", 0,
         {text("BANKA", 0, "Banka", "Banka"), text("UCET", 130, "Číslo účtu", "Číslo účtu"),
          text("KODBANKY", 65, "Kód banky", "Kód banky"), mena("MENA", 45), text("IBAN", 200, "IBAN", "IBAN"),
          text("SWIFT", 85, "SWIFT", "SWIFT")}},
        {vcsKurzy, "001", "", "Kurzy", 0,
         {text("DATUM", 80, "Dátum", "Datum"), mena("MENA", 60), number("KURZ_ZAHR", 100, "Množstvo", "Množství", "#,##0"),
          number("KURZ_SK", 120, "Kurz", "Kurz", "#,##0.000000"), text("KOD_N", 0, "Číselný kód", "Číselný kód")}},
        {vcsMeny, "001", "", "Měny", 0,
         {kod("KOD", 50), nazov("NAZEV"), text("ZKRATKA", 70, "Skratka", "Zkratka"), text("DROBNE", 70, "Drobné", "Drobné"),
          flag("AKTIVNI", 60, "Aktívna", "Aktivní")}},
        {vcsPaliva, "001", "", "Ceny pohonných hmot", 0,
         {od(), po(), text("DRUH", 0, "Druh paliva", "Druh paliva"), number("CENA", 110, "Cena za liter", "Cena za litr", Rate)}},
        {vcsPlKarty, "001", "", "Platební karty", 0, {cislo(), nazov()}},
        {vcsPohyby, "001", "", "Pohyby", 0,
         {cislo(), nazov(), flag("DRUHPRIJEM", 60, "Príjem", "Příjem"), od("PLATNOSTOD"), po("PLATNOSTDO")}},
        {vcsPocHod, "001", "", "Počáteční hodnoty", 0,
         {number("CISLO", 50, "Riadok", "Řádek"), nazov(), text("STREDISKO", 70, "Stredisko", "Středisko"),
          amount("CIASTKA", 110, "Čiastka", "Částka"), amount("DEVIZ", 110, "Devízy", "Devizy")}},
        {vcsPolFak, "001", "", "Předdef. položky faktur a objed.", 0,
         {number("CISLO", 60, "Číslo", "Číslo", "0.000"), text("TEXT", 0, "Text", "Text"), text("MJ", 40, "MJ", "MJ"),
          number("CENAMJ", 90, "Cena za MJ", "Cena za MJ", Money), number("SADZBADPH", 70, "Sadzba DPH", "Sazba DPH", "0.##"),
          number("DPH", 80, "DPH", "DPH", Money)}},
        {vcsPolPende, "001", "", "Předkontace", 0,
         {number("CISLO", 60, "Číslo", "Číslo", "0.000"), number("POHYB", 50, "Pohyb", "Pohyb"),
          number("ANALYTIKA", 65, "Analytika", "Analytika"), text("TEXT", 0, "Text", "Text"),
          number("CIASTKA", 100, "Čiastka", "Částka", Money)}},
        {vcsPolUcde, "001", "", "Předkontace", 0,
         plus({number("CISLO", 60, "Číslo", "Číslo", "0.000"), text("TEXT", 0, "Text", "Text")},
              plus(ucet(), {number("CIASTKA", 90, "Čiastka", "Částka", Money), text("STREDISKO", 65, "Stredisko", "Středisko")}))},
        {vcsPredkont, "001", "", "Účetní předkontace", 0,
         plus({popis(), text("AGENDA", 55, "Agenda", "Agenda")}, plus(ucet(), {text("POZNAMKA", 150, "Poznámka", "Poznámka")}))},
        {vcsSklady, "001", "", "Sklady", 0, {cislo(), nazov(), kod()}},
        {vcsStPlatby, "001", "", "Trvalé platby", 0,
         {nazov(), text("UCET", 120, "Číslo účtu", "Číslo účtu"), text("KODBANKY", 65, "Kód banky", "Kód banky"),
          text("VARSYMB", 80, "Var. symbol", "Var. symbol"), text("DATSPLATNO", 75, "Splatnosť", "Splatnost"),
          amount("CIASTKA", 100, "Čiastka", "Částka")}},
        {vcsStravne, "001", "", "Stravné", 0,
         {od(), po(), number("DOBA5_12", 100, "5 - 12 hodín", "5 - 12 hodin", Money),
          number("DOBA12_18", 100, "12 - 18 hodín", "12 - 18 hodin", Money),
          number("DOBANAD18", 100, "nad 18 hodín", "nad 18 hodin", Money), mena("MENA", 0)}},
        {vcsStredis, "001", "", "Střediska", 0,
         {text("CISLO", 70, "Číslo", "Číslo"), nazov(), amount("PL_NAKLAD", 120, "Plán nákladov", "Plán nákladů"),
          amount("PL_VYNOS", 120, "Plán výnosov", "Plán výnosů")}},
        {vcsStredisTyp, "001", "", "Typy středisek", 0, {cislo("ID"), nazov()}},
        {vcsSzn, "001", "", "Sazby základní náhrady", 0,
         {od(), po(), number("JV", 140, "Jednostopé vozidlo", "Jednostopé vozidlo", Rate),
          number("OCMV", 140, "Ostatné vozidlá", "Ostatní vozidla", Rate), mena("MENA", 0)}},
        {vcsTrasy, "001", "", "Možné cesty", 0,
         {text("ODKIAL", 0, "Miesto odchodu", "Místo odjezdu"), text("KAM", 0, "Miesto jednania", "Místo jednání"),
          text("UCEL", 0, "Účel cesty", "Účel cesty"), number("VZDIALENKM", 80, "Vzdialenosť", "Vzdálenost", "#,##0"),
          text("CASODCHOD", 60, "Odchod", "Odjezd"), text("CASPRICHOD", 60, "Príchod", "Příjezd")}},
        {vcsTypDokl, "001", "", "Typ daňového dokladu", 0, {kod("TYP_DOKL"), nazov()}},
        {vcsTypyDph, "001", "", "Typy DPH", 0, {cislo(), nazov(), po("PLATNOSTDO")}},
        {vcsTypyPz, "001", "", "Typy pohledávek a závazků", 0, {text("TYP", 80, "Typ", "Typ"), popis()}},
        {vcsUcty, "001", "", "Účty a pokladny", 0, {text("CISLO", 70, "Číslo", "Číslo"), text("BANKA", 0, "Banka", "Banka"), mena()}},
        {vcsCislRad, "001", "", "Číselné řady", 0,
         {text("AGENDA", 60, "Agenda", "Agenda"), text("PREFIX", 80, "Prefix", "Prefix"),
          text("PORCISLO", 100, "Poradové číslo", "Pořadové číslo"), popis(), flag("AKTIV", 60, "Aktívny", "Aktivní")}},
        {vcsDanUrady, "001", "", "Daňové úřady", 0,
         {text("CISLO", 60, "Číslo", "Číslo"), nazov(), text("ULICA", 160, "Ulica", "Ulice"), text("PSC", 55, "PSČ", "PSČ"),
          text("MESTO", 130, "Mesto", "Město")}},
        {vcsDodPodm, "001", "", "Dodací podmínky", 0, {kod(), popis()}},
        {vcsDoplmj, "001", "", "Doplňkové měrné jednotky", 0, {kod(), popis()}},
        {vcsDruhDopr, "001", "", "Druh dopravy", 0, {kod(), popis()}},
        {vcsKodyBank, "001", "", "Kódy bank", 0, {kod("KOD_N", 60), nazov(), text("KOD_S", 110, "SWIFT", "SWIFT")}},
        {vcsKraje, "001", "", "Kraje", 0, {kod(), popis()}},
        {vcsKSymbol, "001", "", "Konstantní symboly", 0, {text("KSYMBOL", 70, "Symbol", "Symbol"), popis()}},
        {vcsMJ, "001", "", "Měrné jednotky", 0, {text("MJ", 0, "Merná jednotka", "Měrná jednotka")}},
        {vcsPSC, "001", "", "PSČ", 0, {text("PSC", 70, "PSČ", "PSČ"), text("MESTO", 0, "Mesto", "Město")}},
        {vcsSazebnik, "001", "", "Celní sazebník", 0,
         {text("POLSA", 90, "Položka", "Položka"), text("DOPLKOD", 65, "Dopl. kód", "Dopl. kód"), popis(),
          text("DMJ", 50, "DMJ", "DMJ")}},
        {vcsSposdopr, "001", "", "Způsob dopravy", 0, {cislo(), text("SPOSOBDOPR", 0, "Spôsob dopravy", "Způsob dopravy")}},
        {vcsStaty, "001", "", "Státy", 0,
         {kod("KOD", 50), text("POPIS", 0, "Názov", "Název"), flag("EU", 60, "EÚ", "EU"), flag("AKTIVNI", 60, "Aktívny", "Aktivní")}},
        {vcsTypyPol, "001", "", "Typy položek", 0, {kod("KOD", 50), popis(), text("UCET", 70, "Účet", "Účet")}},
        {vcsUhrady, "001", "", "Forma úhrady", 0,
         {cislo(), text("FORMAUHRAD", 0, "Forma úhrady", "Forma úhrady"), text("EDIKOD", 70, "Kód EDI", "Kód EDI")}},
        {vcsZvlPoh, "001", "", "Zvláštní pohyb", 0, {kod("KOD", 50), popis()}},
        {vcsOdpisy, "001", "", "Odpisové sazby HNDM", 0,
         {text("DRUH", 60, "Druh", "Druh"), text("SKUPINA", 70, "Skupina", "Skupina"),
          number("SADZBA1", 0, "Prvý rok", "První rok", Money), number("SADZBA2", 0, "Ďalšie roky", "Další roky", Money),
          number("SADZBA3", 0, "Po zvýšení ceny", "Po zvýšení ceny", Money)}},
        {vcsVodici, "001", "", "Řidiči", 0,
         {text("OSCISLO", 90, "Osobné číslo", "Osobní číslo"), text("PRIEZVISKO", 0, "Priezvisko", "Příjmení"),
          text("MENO", 100, "Meno", "Jméno"), text("TITUL", 50, "Titul", "Titul"), text("MESTO", 120, "Mesto", "Město"),
          text("TELEFON", 100, "Telefón", "Telefon")}},
        {vcsDruhSkPoh, "001", "", "Druhy skladových pohybů", 0,
         {number("CISLOPR", 70, "Príjem", "Příjem"), number("CISLOVY", 70, "Výdaj", "Výdej"), nazov()}},
        {vcsSkRecykl, "001", "", "Recyklační poplatky", 0,
         {kod("RECYKL_KOD"), popis(), od("PLATNOSTOD"), po("PLATNOSTDO"), number("CIASTKA", 90, "Poplatok", "Poplatek", Money)}},
        {vcsSpotrDan, "001", "", "Spotřební daň", 0,
         {kod("SPDAN_KOD"), popis(), od("PLATNOSTOD"), po("PLATNOSTDO"), text("MJ2", 40, "MJ", "MJ"),
          number("CIASTKA", 90, "Sadzba", "Sazba", Money)}},
        {vcsSkladKod, "001", "", "Kódy skladů", 0, {kod(), popis()}},
        {vcsMJKonver, "001", "", "Jednotkové MJ", 0,
         {number("POCMJ1", 100, "Počet MJ", "Počet MJ", Rate), text("MJ1", 60, "MJ", "MJ"),
          number("POCJEDNMJ", 120, "Počet jedn. MJ", "Počet jedn. MJ", Rate), text("JEDNMJ", 0, "Jednotková MJ", "Jednotková MJ")}},
        {vcsSkDopSkup, "001", "", "Doplňková skupina karty", 0, {kod("KOD", 80), popis()}},
        {vcsCenSkup, "001", "", "Cenové skupiny", 0,
         {cislo(), popis(), kod("KOD", 80), number("ZLAVA", 80, "Zľava %", "Sleva %", Money), od("ZACDAT"), po("KONDAT")}},
        {vcsFirmy, "001", "", "Seznam firem", 0,
         {cislo(), nazov(), number("UCROK", 80, "Účtovný rok", "Účetní rok"), text("UCTO_TYP", 90, "Účtovníctvo", "Účetnictví")}},
        {vcsSkUpgr, "001", "", "Rozšíření karet a kódy cen", 0,
         {kod("OLD_KOD", 80), text("NEW_KOD", 80, "Nový kód", "Nový kód"), text("TYP", 50, "Typ", "Typ"),
          text("CENA", 70, "Kód ceny", "Kód ceny"), popis()}},
        {vcsNastUziv, "001", "", "Seznam uživatelů", 1,
         {cislo("ID_UZIV"), text("PRIHL_MENO", 140, "Prihlasovacie meno", "Přihlašovací jméno"), text("MENO", 0, "Meno", "Jméno"),
          text("PRIEZV", 0, "Priezvisko", "Příjmení")}},
        {vcsNastUziv, "002", "Zoznam dokladov na užívateľa", "Seznam dokladů na uživatele", 2,
         {text("agenda", 50, "Agenda", "Agenda"), text("uziv_name", 0, "Užívateľ", "Uživatel"), text("doklad", 90, "Doklad", "Doklad"),
          text("datdokl", 70, "Dátum", "Datum"), text("datzarad", 70, "Zaradené", "Zařazeno"), text("datzmen", 70, "Zmenené", "Změněno"),
          amount("zakl", 90, "Základ", "Základ"), amount("dan", 80, "Daň", "Daň")}},
        {vcsParsymb, "001", "", "Párovací symboly", 0, {text("SYMBOL", 140, "Symbol", "Symbol"), popis()}},
        {vcsTypyMaj, "001", "", "Typy majetku", 0, plus({text("TYP", 80, "Typ", "Typ"), popis()}, ucet())},
    };
    return all;
}

}  // namespace

std::vector<CodeListTemplates::Template> CodeListTemplates::build(bool czech)
{
    std::vector<Template> out;
    for (const ListDef& def : lists()) {
        report::AutoTableDefinition list;
        list.name = czech ? QString::fromUtf8(def.cz) : *def.sk ? QString::fromUtf8(def.sk) : CodeListCatalog::item(def.member).text;
        list.dataset = QString::fromLatin1(MasterDataset);
        list.texts = czech ? report::AutoTableTexts::czech() : report::AutoTableTexts::slovak();
        // A code list's run names the firm but gives no other part of its identity.
        list.identityNumbers = false;
        list.lastChange = QStringLiteral("18.12.2026 00:00:00");
        for (const Col& c : def.cols) {
            report::AutoTableColumn col;
            col.field = QString::fromLatin1(c.field);
            col.title = QString::fromUtf8(czech ? c.cz : c.sk);
            col.width = c.width;
            col.align = c.align == 'R' ? HAlign::Right : c.align == 'C' ? HAlign::Center : HAlign::Left;
            col.sum = c.sum;
            col.displayFormat = QString::fromLatin1(c.format);
            col.flag = c.flag;
            list.columns.push_back(col);
        }
        report::Report r = report::AutoTable::build(list);
        if (def.typPredlohy)
            r.variables.add(QStringLiteral("predloha"), QStringLiteral("_typ_predlohy"), QString::number(def.typPredlohy));
        out.push_back({CodeListCatalog::templateStart(def.member) + QLatin1String(def.number) + QStringLiteral(".fr3"), std::move(r)});
    }
    return out;
}

QByteArray CodeListTemplates::fileContents(const Template& t)
{
    return report::Fr3Writer::write(t.report);
}

std::vector<QString> CodeListTemplates::fields(const Template& t)
{
    std::vector<QString> out;
    const QString prefix = QStringLiteral("%1.\"").arg(QLatin1String(MasterDataset));
    for (const report::ReportPage& p : t.report.pages)
        if (const report::Band* data = p.band(report::BandKind::MasterData))
            for (const report::ReportObject& o : data->objects) {
                const qsizetype at = o.text.indexOf(prefix);
                if (at >= 0)
                    out.push_back(o.text.mid(at + prefix.size()).section(QLatin1Char('"'), 0, 0));
            }
    return out;
}

}  // namespace outputs
