#pragma once
// Changing the kind of organisation of a double-entry firm (business, budget or non-profit
// organisation). The firm's statement definitions follow the kind, and on request its chart
// of accounts and its cash and bank accounts. Replacing the definition and chart files
// belongs to the accounting journal's area; it is reached through a hook, and while that
// area is not part of the program the change is refused with the not-available notice, so
// the firm's kind never changes without its definitions.

#include "ucteka/data/typorg.h"

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Dataset;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class OrganizationChange {
public:
    struct Hooks {
        // Deletes the derived statement files, copies the kind's statement definitions (and,
        // with replaceChart, its chart of accounts) from the templates into the firm,
        // records the definitions' year and repairs and reopens the chart tables.
        std::function<void(data::TypOrg kind, bool replaceChart)> replaceDefinitions;
    };
    static Hooks& hooks();

    // FirNast: the firm's settings record (open); the working date decides the Czech
    // budget organisation's accounts.
    OrganizationChange(db::Dataset& firNast, ui::IUserDialogs& dialogs, bool czech, const QDate& workingDate);

    // The kind the flags of FirNast give.
    static data::TypOrg kindOf(bool rozpoct, bool nezisk);
    // Cash and bank accounts of a chart installed for the kind.
    static void accountsFor(data::TypOrg kind, bool czech, const QDate& workingDate, QString& pokladna, QString& banka);

    // Asks, writes the kind (and on request the accounts) into FirNast, replaces the
    // definitions and posts FirNast. False when nothing changed (same kind, refused,
    // not available).
    bool change(data::TypOrg present, data::TypOrg wanted);

    static QString questionKind();
    static QString questionChart();

private:
    db::Dataset& firNast_;
    ui::IUserDialogs& dialogs_;
    bool czech_;
    QDate workingDate_;
};

}  // namespace shell
