#pragma once
// The posting templates of a user ("predkontácie"): the double-entry set PREDKONT.DBF and the
// cash-journal set PenDeKon.DBF, each row owned by a user (USERID). The rows of DATA00/ are
// the installation's standard set that a user may install over his own.

#include <QString>

namespace db {
class Table;
}

namespace shell {

class PredkontTemplates {
public:
    enum class Kind { DoubleEntry, CashJournal };

    static QString tableName(Kind kind);
    // The field the user switches a template on and off with.
    static QString switchField(Kind kind);
    // Only the user's rows; in the cash journal only those valid in this version, unless the
    // developer's test view asks for all of them.
    static QString filter(Kind kind, int userId, bool testView = false);
    // "<caption> užívateľa : first surname"; "Správca" for user 1 without a name.
    static QString caption(const QString& designed, int userId, const QString& meno, const QString& priezv);
    // Flips the switch of the current row and posts it.
    static void toggle(db::Table& table, Kind kind);
    // Replaces the user's rows by the standard set of the template folder with his number,
    // in one transaction of the firm's database; the other users' rows stay.
    static void InstStruktPredkont(db::Table& table, Kind kind, int userId, const QString& templateFolder);
};

}  // namespace shell
