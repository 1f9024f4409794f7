#pragma once
// The spare fields (USERFLD1, USERFLD2) a firm may put to its own use, per kind of record,
// and the grid columns that show the ones in use. Captions are read once per run, so a
// change shows in the grids after the program is started again.

#include <QString>
#include <QStringList>

namespace ui {
class DbGrid;
}

namespace shell {

enum TDSSource { dssObjpr, dssOPPol, dssObjVy, dssOVPol };

class UserFieldSources {
public:
    // The spare fields offered for a kind of record (empty: the kind has none).
    static void RegisterUserFieldSource(TDSSource ds, const QStringList& fields);
    static QStringList fields(TDSSource ds);
    static bool hasSource(TDSSource ds);
    // Fills the list at start-up: the items of received and issued orders.
    static void registerDefaults();
    static void release();

    // The caption of the fields' window for a kind of record.
    static QString caption(TDSSource ds);

    // Adds a column for every field of the kind in use, titled with its caption. A field the
    // grid's dataset lacks ends the adding silently.
    static void AddUserFieldColumns(ui::DbGrid& grid, TDSSource ds);
};

}  // namespace shell
