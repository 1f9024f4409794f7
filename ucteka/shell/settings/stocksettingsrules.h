#pragma once
// Rules of the stock settings page that need no window: the rounding lists, the composite
// card choices, the movement edit rights, the Intrastat choices and the EAN prefix.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace shell {

class StockSettingsRules {
public:
    struct Choice {
        QString text;
        int code = 0;
    };

    // Rounding list A for N price decimals; "0,50" only while the data are in the old currency.
    static std::vector<Choice> roundingListA(int decimals, bool oldCurrency);
    // List B: list A with "0,05" after "0,01" in the Slovak variant.
    static std::vector<Choice> roundingListB(int decimals, bool oldCurrency, bool slovak);
    // A decimals code finer than N becomes N; the coarse codes (0,05 and 0,50) stay.
    static int loweredRounding(int code, int decimals);

    // Enabling of the composite-card controls for issues and for orders and invoices.
    struct Composite {
        bool polEnabled = false;            // "Účtovnými položkami budú"
        bool rozkladEnabled = false;        // "Rozpočítať cenu zloženej karty na položky"
        std::optional<bool> rozklad;        // the value it gets, none: unchanged
    };
    // multipohyb 0 "Iba vybranú kartu", 1 "Iba jej položky", 2 "Všetko"; multipol 0/1.
    // On creation "Iba jej položky" leaves the stored value as it is.
    static Composite composite(int multipohyb, int multipol, bool creation);

    // "Povoliť editáciu / mazanie pohybov" and its two dependent boxes.
    struct EditRights {
        bool main = false;
        bool printedEnabled = false, printed = false;   // "Povoliť pre vytlačený pohyb"
        bool postedEnabled = false, posted = false;     // "Povoliť pre zaúčtovaný ..."
    };
    static EditRights editRightsOnShow(int editPoh, int editPohTlac, int editPohUct, bool mayChange);
    // The item values written on OK; an item keeps its value where the result is empty.
    static std::optional<int> dependentItem(bool enabled, bool checked, bool mayChange);

    // Slovak firms with an accounting period from 2022 report only in full.
    static bool fullReportOnly(bool slovak, const QDate& periodStart);
    // "Povinnosť odovzdávať hlásenie :" with the code each choice stores.
    static std::vector<Choice> intrastatDuty(bool slovak, const QDate& periodStart);

    // The first three characters of "858 - Slovensko" are stored.
    static QString eanPrefix(const QString& text) { return text.left(3); }
};

}  // namespace shell
