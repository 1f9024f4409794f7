#pragma once
// What happens when the settings window "Nastavenie" is closed: the working date taken over,
// the firm's settings tables posted or discarded together, the date checks against the
// check dates and the accounting period, the per-user program record finished, and the rest
// of the program told. Kept apart from the window so that the order of the steps and the
// questions can be checked without one; the window and its pages come in through Hooks.

#include <QDate>
#include <QString>

#include <functional>

namespace data {
class TDM;
}
namespace db {
class Dataset;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class SettingsClosing {
public:
    enum class Result {
        Close,              // the window may close
        Stay,               // keep it open as it is
        BackToWorkingDate,  // keep it open on "Program" with the focus on the working date
    };

    // Unset hooks do nothing (an unset check passes).
    struct Hooks {
        // The pages' own checks (OK only), the restaurant system's series among them. They
        // run before anything is saved, so that a window kept open has saved nothing.
        std::function<bool()> pagesCloseCheck;
        std::function<void(const QDate&)> workingDateChanged;   // new-document dates, VAT-rate lists
        std::function<void()> updateCaption;
        std::function<void()> storeItems;                  // configuration items back from their controls
        std::function<void()> writeRights;                 // the edited user's permissions
        std::function<void()> tablesPosted;                // the fiscal module takes its type again
        std::function<void()> restoreFirPrPr;              // unfiltered, on the main window's record
        std::function<void(bool ok)> afterClose;           // the pages' work after the save
        std::function<void()> mainRefresh;                 // restaurant link, EDI watch, menus
    };

    static constexpr const char* OutsideCheckDates =
        "Účtovný dátum je mimo rozsah kontrolných dátumov !\r\nPokračovať ?";
    static constexpr const char* OutsidePeriod = "Účtovný dátum je mimo rozsah účtovného obdobia !\r\nPokračovať ?";
    static constexpr const char* DualDisplayOff =
        "Duálne zobrazenie cien je VYPNUTÉ !\n\r\n\rChcete opraviť toto nastavenie ?\n\r"
        "   \"ÁNO\" - návrat do zmeny nastavení\n\r   \"NIE\" - ukončenie nastavenia";

    SettingsClosing(data::TDM& dm, ui::IUserDialogs& dialogs);

    Hooks hooks;
    // The stock and logbook settings tables, when their modules have them open.
    db::Dataset* NastSklad = nullptr;
    db::Dataset* NastKnJ = nullptr;

    bool czech = false;
    bool developerMode = false;
    bool administrator = false;
    bool rightsChanged = false;

    // ok: closed with "&OK"; pickerDate: the date of the working-date picker (any time of
    // day is ignored).
    Result FormCloseQuery(bool ok, const QDate& pickerDate);

    // Whether the last close posted at least one of the settings tables.
    bool posted() const { return posted_; }

private:
    bool dateChecks(const QDate& date);

    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    bool posted_ = false;
};

}  // namespace shell
