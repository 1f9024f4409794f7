#include "ucteka/outputs/agendatablefreeze.h"

#include "common/finally.h"

namespace outputs {

namespace {

const QString kFirma = QStringLiteral("Firma");

void setFirmaTag(db::Table& header, int tag)
{
    if (db::Field* f = header.findField(kFirma))
        f->tag = tag;
}

}  // namespace

FrozenAgendaTables ZrusEnable(const AgendaTableSet& set)
{
    FrozenAgendaTables state;
    db::Table& header = *set.header;
    if (!set.rememberField.isEmpty() && header.active() && !header.isEmpty())
        state.remembered = header.fieldByName(set.rememberField).value();
    for (db::Table* d : set.details)
        d->disableControls();
    header.disableControls();
    if (set.masterSource) {
        for (db::Table* d : set.details) {
            state.links.push_back({d, d->masterSource(), d->masterFields()});
            d->setMasterSource(nullptr, d->masterFields());
        }
    }
    setFirmaTag(header, FirmaLookupOff);
    state.frozen = true;
    return state;
}

void ObnovEnable(const AgendaTableSet& set, FrozenAgendaTables& state)
{
    if (!state.frozen)
        return;
    state.frozen = false;   // once only
    db::Table& header = *set.header;
    // The links and the controls come back even when the locate or the refresh fails, so the
    // list behind the window is never left frozen.
    common::Finally giveBack{[&] {
        setFirmaTag(header, FirmaLookupOn);
        for (const FrozenAgendaTables::Link& l : state.links)
            l.detail->setMasterSource(set.masterSource ? set.masterSource : l.source, l.fields);
        for (db::Table* d : set.details)
            d->enableControls();
        header.enableControls();
    }};
    if (!set.rememberField.isEmpty() && !state.remembered.isNull() && header.active())
        header.locate(set.rememberField, state.remembered, db::LocateCaseInsensitive);
    setFirmaTag(header, FirmaLookupOn);
    if (set.refreshHeader && header.active())
        header.refresh();
}

AgendaTableFreeze::~AgendaTableFreeze()
{
    try {
        ObnovEnable(set_, state_);
    } catch (...) {
        // A destructor must not throw; the links and controls are back whatever failed.
    }
}

AgendaTableSet UcDeTables(db::Table& UcDe, db::Table& UcDePol)
{
    // The journal keeps its items linked and comes back to the entry that was current.
    return {&UcDe, {&UcDePol}, nullptr, QStringLiteral("CISLO"), true};
}

AgendaTableSet PenDeTables(db::Table& PenDe, db::Table& PenDePol, db::DataSource& PenDeSo)
{
    return {&PenDe, {&PenDePol}, &PenDeSo, QString(), true};
}

AgendaTableSet FakVyTables(db::Table& FakVy, db::Table& FakVyPol, db::Table& FakVyUhr, db::DataSource& FakVySo)
{
    return {&FakVy, {&FakVyPol, &FakVyUhr}, &FakVySo, QString(), false};
}

AgendaTableSet FakPrTables(db::Table& FakPr, db::Table& FakPrPol, db::Table& FakPrUhr, db::DataSource& FakPrSo)
{
    return {&FakPr, {&FakPrPol, &FakPrUhr}, &FakPrSo, QString(), false};
}

AgendaTableSet ZapoctyTables(db::Table& Zapocty, db::Table& ZapocPol, db::DataSource& ZapoctySo)
{
    return {&Zapocty, {&ZapocPol}, &ZapoctySo, QString(), false};
}

void NastavIndexPenDeNaDatum(db::Table& PenDe, const QDate& ZacDatum)
{
    const QString index = PenDe.indexName().toUpper();
    std::vector<db::Value> key;
    key.emplace_back(ZacDatum);
    if (index == QLatin1String("CISLO")) {
        PenDe.setIndexName(QStringLiteral("datum"));
        PenDe.findNearest(key);
    } else if (index == QLatin1String("DRUHDATUM") || index == QLatin1String("UCETDATUM")) {
        if (PenDe.locate(QStringLiteral("datum"), key))
            return;
        PenDe.first();
        while (!PenDe.eof() && PenDe.fieldByName(QStringLiteral("DATUM")).asDate() < ZacDatum)
            PenDe.next();
    }
}

}  // namespace outputs
