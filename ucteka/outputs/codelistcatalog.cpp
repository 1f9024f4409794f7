#include "ucteka/outputs/codelistcatalog.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace outputs {

namespace {
using P = CodeListCatalog::Present;
}

const std::vector<CodeListCatalog::Item>& CodeListCatalog::all()
{
    static const std::vector<Item> items = {
        {QStringLiteral("Príznaky stavu adries"), vcsAdrStav, QStringLiteral("adrstav.dbf"), false, P::Always},
        {QStringLiteral("Typy adries"), vcsAdrTypy, QStringLiteral("adrtypy.dbf"), false, P::Always},
        {QStringLiteral("Štáty"), vcsStaty, QStringLiteral("Staty.DBF"), true, P::Always},
        {QStringLiteral("PSČ"), vcsPSC, QStringLiteral("PSC.DBF"), true, P::Always},
        {QStringLiteral("Daňové úrady"), vcsDanUrady, QStringLiteral("DANURADY.DBF"), true, P::Slovak},
        {QStringLiteral("Kódy bánk"), vcsKodyBank, QStringLiteral("KodyBank.DBF"), true, P::Always},
        {QStringLiteral("Cenové skupiny"), vcsCenSkup, QStringLiteral("CenSkup.dbf"), false, P::Always},
        {QStringLiteral("Strediská"), vcsStredis, QStringLiteral("Stredis.DBF"), false, P::Always},
        {QStringLiteral("Typy stredísk"), vcsStredisTyp, QStringLiteral("STREDISTYP.dbf"), false, P::Always},
        {QStringLiteral("Kurzy"), vcsKurzy, QStringLiteral("Kurzy.DBF"), false, P::Always},
        {QStringLiteral("Meny"), vcsMeny, QStringLiteral("MENY.DBF"), false, P::Always},
        {QStringLiteral("Banky"), vcsBanky, QStringLiteral("Banky.DBF"), false, P::Always},
        {QStringLiteral("Číselné rady"), vcsCislRad, QStringLiteral("CISLRAD.dbf"), false, P::Always},
        {QStringLiteral("Zoznam firiem"), vcsFirmy, QStringLiteral("Firmy.DBF"), true, P::Always},
        {QStringLiteral("Zoznam užívateľov"), vcsNastUziv, QStringLiteral("NastUziv.DBF"), false, P::Always},
        {QStringLiteral("Analytika"), vcsAnalyt, QStringLiteral("Analyt.DBF"), false, P::SingleEntry},
        {QStringLiteral("Pohyby"), vcsPohyby, QStringLiteral("Pohyby.DBF"), false, P::SingleEntry},
        {QStringLiteral("Počiatočné hodnoty"), vcsPocHod, QStringLiteral("PocHod.DBF"), false, P::SingleEntry},
        {QStringLiteral("Predkontácie"), vcsPolPende, QStringLiteral("PolPenD.DBF"), false, P::SingleEntry},
        {QStringLiteral("Účty a pokladne"), vcsUcty, QStringLiteral("Ucty.DBF"), false, P::SingleEntry},
        {QStringLiteral("Predkontácie"), vcsPolUcde, QStringLiteral("PolUcDe.DBF"), false, P::DoubleEntry},
        {QStringLiteral("Účtovné predkontácie"), vcsPredkont, QStringLiteral("PREDKONT.DBF"), false, P::DoubleEntry},
        {QStringLiteral("Párovacie symboly"), vcsParsymb, QStringLiteral("PARSYMB.DBF"), false, P::DoubleEntry},
        {QStringLiteral("Typy pohľadávok a záväzkov"), vcsTypyPz, QStringLiteral("TypyPZ.dbf"), false, P::Always},
        {QStringLiteral("Odpisové sadzby HNDM"), vcsOdpisy, QStringLiteral("ODPISY.DBF"), false, P::Always},
        {QStringLiteral("Typy majetku"), vcsTypyMaj, QStringLiteral("MajetTyp.DBF"), false, P::Always},
        {QStringLiteral("Preddef. položky faktúr a objed."), vcsPolFak, QStringLiteral("PolFak.DBF"), false, P::Always},
        {QStringLiteral("Typy položiek"), vcsTypyPol, QStringLiteral("TypyPol.dbf"), true, P::Always},
        {QStringLiteral("Forma úhrady"), vcsUhrady, QStringLiteral("Uhrady.dbf"), true, P::Always},
        {QStringLiteral("Typ daňového dokladu"), vcsTypDokl, QStringLiteral("TypDokl.dbf"), false, P::Always},
        {QStringLiteral("Konštantné symboly"), vcsKSymbol, QStringLiteral("KSymbol.DBF"), true, P::Always},
        {QStringLiteral("Typy DPH"), vcsTypyDph, QStringLiteral("TypyDph.DBF"), false, P::Always},
        {QStringLiteral("Stále platby"), vcsStPlatby, QStringLiteral("StalePl.DBF"), false, P::Always},
        {QStringLiteral("Merné jednotky"), vcsMJ, QStringLiteral("MJ.DBF"), true, P::Always},
        {QStringLiteral("Sklady"), vcsSklady, QStringLiteral("Sklady.DBF"), false, P::Always},
        {QStringLiteral("Dodacie podmienky"), vcsDodPodm, QStringLiteral("DodPodm.dbf"), true, P::Always},
        {QStringLiteral("Dodatkové merné jednotky"), vcsDoplmj, QStringLiteral("Doplmj.dbf"), true, P::Always},
        {QStringLiteral("Druh dopravy"), vcsDruhDopr, QStringLiteral("DruhDopr.dbf"), true, P::Always},
        {QStringLiteral("Colný sadzobník"), vcsSazebnik, QStringLiteral("Sazebnik.dbf"), true, P::Always},
        {QStringLiteral("Spôsob dopravy"), vcsSposdopr, QStringLiteral("SposDopr.dbf"), true, P::Always},
        {QStringLiteral("Kraje"), vcsKraje, QStringLiteral("Kraje.dbf"), true, P::Always},
        {QStringLiteral("Druhy skladových pohybov"), vcsDruhSkPoh, QStringLiteral("SKDRUPOH.DBF"), false, P::Always},
        {QStringLiteral("Recyklačné poplatky"), vcsSkRecykl, QStringLiteral("SKRECYKL.DBF"), false, P::Always},
        {QStringLiteral("Spotrebná daň"), vcsSpotrDan, QStringLiteral("SPOTRDAN.DBF"), false, P::Always},
        {QStringLiteral("Kódy skladov"), vcsSkladKod, QStringLiteral("SkladKod.DBF"), false, P::Always},
        {QStringLiteral("Jednotkové MJ"), vcsMJKonver, QStringLiteral("MJKonver.dbf"), true, P::Always},
        {QStringLiteral("Doplnková skupina karty"), vcsSkDopSkup, QStringLiteral("SkDopSku.DBF"), false, P::Always},
        {QStringLiteral("Zvláštní pohyb"), vcsZvlPoh, QStringLiteral("ZvlPoh.DBF"), true, P::Czech},
        {QStringLiteral("Rozšírenia kariet a kódy cien"), vcsSkUpgr, QStringLiteral("SKUpgr.dbf"), false, P::Always},
        {QStringLiteral("Ceny pohonných hmôt"), vcsPaliva, QStringLiteral("Paliva.dbf"), false, P::Always},
        {QStringLiteral("Platobné karty"), vcsPlKarty, QStringLiteral("PLKARTY.DBF"), false, P::Always},
        {QStringLiteral("Sadzby základnej náhrady"), vcsSzn, QStringLiteral("szn.DBF"), false, P::Always},
        {QStringLiteral("Možné cesty"), vcsTrasy, QStringLiteral("Trasy.dbf"), false, P::Always},
        {QStringLiteral("Stravné"), vcsStravne, QStringLiteral("Stravne.dbf"), false, P::Always},
        {QStringLiteral("Vodiči"), vcsVodici, QStringLiteral("VODICI.DBF"), false, P::Always},
    };
    return items;
}

const CodeListCatalog::Item& CodeListCatalog::item(TVCS member)
{
    for (const Item& i : all())
        if (i.member == member)
            return i;
    return all().front();   // every member has its entry; the catalogue's test holds it
}

std::vector<CodeListCatalog::Item> CodeListCatalog::visible(bool czech, bool singleEntry)
{
    std::vector<Item> out;
    for (const Item& item : all()) {
        bool show = true;
        switch (item.present) {
        case P::Always: break;
        case P::Slovak: show = !czech; break;
        case P::Czech: show = czech; break;
        case P::SingleEntry: show = singleEntry; break;
        case P::DoubleEntry: show = !singleEntry; break;
        }
        if (show)
            out.push_back(item);
    }
    QCollator collator{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    std::stable_sort(out.begin(), out.end(),
                     [&](const Item& a, const Item& b) { return collator.compare(a.text, b.text) < 0; });
    return out;
}

QString CodeListCatalog::templateStart(TVCS member)
{
    return QStringLiteral("%1%2_").arg(QLatin1String(TemplatePrefix)).arg(int(member) + 1, 2, 10, QLatin1Char('0'));
}

QStringList CodeListCatalog::memberNames()
{
    return QStringLiteral(
               "vcsAdrStav vcsAdrTypy vcsAnalyt vcsBanky vcsKurzy vcsMeny vcsPaliva vcsPlKarty vcsPohyby vcsPocHod "
               "vcsPolFak vcsPolPende vcsPolUcde vcsPredkont vcsSklady vcsStPlatby vcsStravne vcsStredis vcsStredisTyp "
               "vcsSzn vcsTrasy vcsTypDokl vcsTypyDph vcsTypyPz vcsUcty vcsCislRad vcsDanUrady vcsDodPodm vcsDoplmj "
               "vcsDruhDopr vcsKodyBank vcsKraje vcsKSymbol vcsMJ vcsPSC vcsSazebnik vcsSposdopr vcsStaty vcsTypyPol "
               "vcsUhrady vcsZvlPoh vcsOdpisy vcsVodici vcsDruhSkPoh vcsSkRecykl vcsSpotrDan vcsSkladKod vcsMJKonver "
               "vcsSkDopSkup vcsCenSkup vcsFirmy vcsSkUpgr vcsNastUziv vcsParsymb vcsTypyMaj")
        .split(QLatin1Char(' '));
}

QString CodeListCatalog::indexFields(TVCS member)
{
    switch (member) {
    case vcsAnalyt: return QStringLiteral("POHYB;CISLO");
    case vcsPolUcde:
    case vcsStredis:
    case vcsUcty: return QStringLiteral("CISLO");
    case vcsCislRad: return QStringLiteral("AGENDA");
    case vcsDruhSkPoh: return QStringLiteral("CISLOPR");
    default: return QString();
    }
}

}  // namespace outputs
