#pragma once
// Some outputs walk an agenda's live tables record by record while the agenda's list is open
// behind the outputs window. For the walk the tables are frozen: the bound controls stop
// repainting, the detail tables leave their master link (so the walk does not re-filter
// them) and the header's calculated partner name "Firma" stops looking up the address table
// (its tag 1). Afterwards everything is put back in the reverse order, the remembered record
// located again and the header refreshed where the agenda's table set says so.

#include "db/datasource.h"
#include "db/table.h"

#include <QDate>
#include <QString>

#include <vector>

namespace outputs {

struct AgendaTableSet {
    db::Table* header = nullptr;
    std::vector<db::Table*> details;        // in the order their controls go off (items, then payments)
    db::DataSource* masterSource = nullptr; // the details' master; null: the details keep their link
    QString rememberField;                  // the header's key located again afterwards; empty: none
    bool refreshHeader = false;             // computes the partner names again with the look-up on
};

// What a freeze took away, for the restore.
struct FrozenAgendaTables {
    struct Link {
        db::Table* detail = nullptr;
        db::DataSource* source = nullptr;
        QString fields;
    };
    std::vector<Link> links;
    db::Value remembered;
    bool frozen = false;
};

// Tag of the header's "Firma" field: 1 = no partner look-up, 0 = look-up on.
constexpr int FirmaLookupOff = 1;
constexpr int FirmaLookupOn = 0;

FrozenAgendaTables ZrusEnable(const AgendaTableSet& set);
// Callers that changed the header's index for the walk restore it before this.
void ObnovEnable(const AgendaTableSet& set, FrozenAgendaTables& state);

// Freezes at construction and restores at destruction, also when the walk throws. A saved
// index restored by a guard declared after this one is back before the restore runs.
class AgendaTableFreeze {
public:
    explicit AgendaTableFreeze(AgendaTableSet set) : set_(std::move(set)), state_(ZrusEnable(set_)) {}
    ~AgendaTableFreeze();
    AgendaTableFreeze(const AgendaTableFreeze&) = delete;
    AgendaTableFreeze& operator=(const AgendaTableFreeze&) = delete;
    void restore() { ObnovEnable(set_, state_); }

private:
    AgendaTableSet set_;
    FrozenAgendaTables state_;
};

// The agendas' table sets, as their data modules will hand their tables over.
AgendaTableSet UcDeTables(db::Table& UcDe, db::Table& UcDePol);
AgendaTableSet PenDeTables(db::Table& PenDe, db::Table& PenDePol, db::DataSource& PenDeSo);
AgendaTableSet FakVyTables(db::Table& FakVy, db::Table& FakVyPol, db::Table& FakVyUhr, db::DataSource& FakVySo);
AgendaTableSet FakPrTables(db::Table& FakPr, db::Table& FakPrPol, db::Table& FakPrUhr, db::DataSource& FakPrSo);
AgendaTableSet ZapoctyTables(db::Table& Zapocty, db::Table& ZapocPol, db::DataSource& ZapoctySo);

// Puts the cash journal's header at the start date: by document number it changes to the
// "datum" index and the nearest record at or after the date; by "DRUHDATUM" or "UCETDATUM"
// the first record in that order dated on or after it; any other index stays where it is.
void NastavIndexPenDeNaDatum(db::Table& PenDe, const QDate& ZacDatum);

}  // namespace outputs
