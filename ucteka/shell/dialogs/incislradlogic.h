#pragma once
// What the number-series dialog decides without its window: the caption and panels by
// document kind, the VAT-regime choices and their specifik, and the show/close rules
// that tell the caller which series is current and what changed. The row checks themselves
// are the series table's own (data::NumberSeries, on while CisRadValid is set).

#include <QString>
#include <QStringList>

namespace data {
class NumberSeries;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class InCislRadLogic {
public:
    static constexpr const char* RezimTuzemsky = "tuzemský";
    static constexpr const char* RezimInyStatEU = "v inom štáte EU";
    static constexpr const char* RezimOssMoss = "systém OSS / MOSS";
    static constexpr const char* NoSeriesText = "Zadajte číselný rad!";

    InCislRadLogic(data::NumberSeries& series, ui::IUserDialogs& dialogs);

    // The text appended to the caption "Číselné rady" for a document kind.
    static QString captionSuffix(const QString& kind);
    // The kinds whose series belong to a cash account (double entry) or a cash register
    // (single entry).
    static bool isDoubleEntryCashKind(const QString& kind);
    static bool isSingleEntryCashKind(const QString& kind);
    // The account panel shows only for the settings window (nastav) and the cash kinds; the
    // single-entry kinds only in a single-entry firm.
    static bool accountPanelShown(const QString& kind, bool nastav, bool singleEntry);
    // The VAT regimes offered at creation ("tuzemský", "v inom štáte EU" for a firm registered
    // in another EU state).
    static QStringList regimesAtCreation(bool platcaDphEU);
    static bool isIssuedInvoiceKind(const QString& kind) { return kind == QLatin1String("FV") || kind == QLatin1String("FVX"); }
    // The series specifik of a VAT regime text ("rDPH=1", "rDPH=2", empty).
    static QString specifikOf(const QString& regime);

    // Showing (after the caller filtered the table): for kinds other than the invoices the
    // kept specifik is cleared; `regimes` is the regime list, which gets "systém OSS /
    // MOSS" for the issued invoices of an OSS firm. Returns whether the regime panel may stay
    // (the issued invoices with at least two regimes). Then moves to the active series,
    // remembers the caller's number and turns the row checks on.
    bool show(QStringList& regimes, bool platcaDphMoss);
    // A regime was chosen: stores its specifik and filters the table by it.
    void changeRegime(const QString& regime);
    // Close query: posts (ok) or cancels a pending edit; false keeps the dialog open (OK with
    // no series, after the error). Sets the result flags.
    bool closeQuery(bool ok);
    // The dialog closed: the row checks are off again.
    void closed();
    // "&Aktivuj": the current row becomes the active series of its kind.
    bool activate();

    QString OldPref;
    QString OldCis;
    bool ZmenaRadu = false;
    bool ZmenaCisla = false;

private:
    data::NumberSeries& series_;
    ui::IUserDialogs& dialogs_;
};

}  // namespace shell
