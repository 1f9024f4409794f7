#pragma once
// The code lists that the code-list outputs window prints: the output kinds (TVCS, whose
// numbers name the templates "CSnn_..."), the list entries with the table each copies and
// the folder it is read from, and which entries a firm sees.

#include <QString>
#include <QStringList>

#include <vector>

namespace outputs {

enum TVCS : int {
    vcsAdrStav, vcsAdrTypy, vcsAnalyt, vcsBanky, vcsKurzy, vcsMeny, vcsPaliva, vcsPlKarty, vcsPohyby,
    vcsPocHod, vcsPolFak, vcsPolPende, vcsPolUcde, vcsPredkont, vcsSklady, vcsStPlatby, vcsStravne,
    vcsStredis, vcsStredisTyp, vcsSzn, vcsTrasy, vcsTypDokl, vcsTypyDph, vcsTypyPz, vcsUcty, vcsCislRad,
    vcsDanUrady, vcsDodPodm, vcsDoplmj, vcsDruhDopr, vcsKodyBank, vcsKraje, vcsKSymbol, vcsMJ, vcsPSC,
    vcsSazebnik, vcsSposdopr, vcsStaty, vcsTypyPol, vcsUhrady, vcsZvlPoh, vcsOdpisy, vcsVodici,
    vcsDruhSkPoh, vcsSkRecykl, vcsSpotrDan, vcsSkladKod, vcsMJKonver, vcsSkDopSkup, vcsCenSkup, vcsFirmy,
    vcsSkUpgr, vcsNastUziv, vcsParsymb, vcsTypyMaj,
};
inline constexpr int TVCSCount = vcsTypyMaj + 1;

class CodeListCatalog {
public:
    enum class Present { Always, Slovak, Czech, SingleEntry, DoubleEntry };

    struct Item {
        QString text;
        TVCS member;
        QString table;
        bool shared;   // DATASPOL/ rather than the firm's folder
        Present present;
    };

    static constexpr const char* TemplatePrefix = "CS";

    // Every entry, in the order of the catalogue.
    static const std::vector<Item>& all();
    // The entry of a member.
    static const Item& item(TVCS member);
    // The entries a firm sees, sorted by their texts as the list shows them.
    static std::vector<Item> visible(bool czech, bool singleEntry);
    // "CS" and the member's number plus one in two digits, then "_": the start of its templates.
    static QString templateStart(TVCS member);
    // The members' names in member order ("vcsAdrStav" ...), as the event actions name them.
    static QStringList memberNames();
    // The order the printed rows take; empty keeps the table's order.
    static QString indexFields(TVCS member);
};

}  // namespace outputs
