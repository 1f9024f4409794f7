#include "ucteka/outputs/dokladynauzivatela.h"

#include "db/dataset.h"
#include "db/memdataset.h"

#include <vector>

namespace outputs {

namespace {

using A = DokladyNaUzivatela::Amounts;

const std::vector<DokladyNaUzivatela::Agenda>& agendas()
{
    static const std::vector<DokladyNaUzivatela::Agenda> all = {
        {QStringLiteral("FV"), QStringLiteral("FakVy.DBF"), QStringLiteral("cislo"), QStringLiteral("datvystave"), A::Invoice},
        {QStringLiteral("FP"), QStringLiteral("FakPr.DBF"), QStringLiteral("cislo"), QStringLiteral("datvystave"), A::Invoice},
        {QStringLiteral("PH"), QStringLiteral("OsPoh.DBF"), QStringLiteral("cislo"), QStringLiteral("datvystave"), A::Invoice},
        {QStringLiteral("ZV"), QStringLiteral("OsZav.DBF"), QStringLiteral("cislo"), QStringLiteral("datvystave"), A::Invoice},
        {QStringLiteral("OP"), QStringLiteral("ObjPr.DBF"), QStringLiteral("cislo"), QStringLiteral("datum"), A::Order},
        {QStringLiteral("OV"), QStringLiteral("ObjVy.DBF"), QStringLiteral("cislo"), QStringLiteral("datum"), A::Order},
        {QStringLiteral("SP"), QStringLiteral("SkPoh.DBF"), QStringLiteral("scislo"), QStringLiteral("datum"), A::None},
        {QStringLiteral("UD"), QStringLiteral("UcDePol.DBF"), QStringLiteral("cislo"), QStringLiteral("datum"), A::Journal},
        {QStringLiteral("PD"), QStringLiteral("PenDe.DBF"), QStringLiteral("cislo"), QStringLiteral("datum"), A::CashJournal},
    };
    return all;
}

double sum(db::Dataset& d, std::initializer_list<const char*> fields)
{
    double total = 0;
    for (const char* f : fields)
        total += d.fieldByName(QLatin1String(f)).asFloat();
    return total;
}

bool within(const QDate& d, const QDate& from, const QDate& to)
{
    return d.isValid() && d >= from && d <= to;
}

}  // namespace

const DokladyNaUzivatela::Agenda& DokladyNaUzivatela::agenda(const QString& code)
{
    for (const Agenda& a : agendas())
        if (a.code == code)
            return a;
    return agendas().front();
}

std::map<int, QString> DokladyNaUzivatela::userNames(db::Dataset& nastUziv)
{
    std::map<int, QString> names;
    for (nastUziv.first(); !nastUziv.eof(); nastUziv.next())
        names[int(nastUziv.fieldByName(QStringLiteral("ID_UZIV")).asInteger())] =
            QStringLiteral("%1 %2 (%3)")
                .arg(nastUziv.fieldByName(QStringLiteral("MENO")).asString().trimmed(),
                     nastUziv.fieldByName(QStringLiteral("PRIEZV")).asString().trimmed(),
                     nastUziv.fieldByName(QStringLiteral("PRIHL_MENO")).asString().trimmed());
    return names;
}

void DokladyNaUzivatela::defineRows(db::MemDataset& rows)
{
    rows.close();
    rows.setIndexFieldNames(QString());
    rows.fieldDefs().clear();
    rows.fieldDefs().add(QStringLiteral("agenda"), db::FieldType::String, 2);
    rows.fieldDefs().add(QStringLiteral("uziv_id"), db::FieldType::Integer);
    rows.fieldDefs().add(QStringLiteral("uziv_name"), db::FieldType::String, 60);
    rows.fieldDefs().add(QStringLiteral("doklad"), db::FieldType::String, 13);
    rows.fieldDefs().add(QStringLiteral("datdokl"), db::FieldType::Date);
    rows.fieldDefs().add(QStringLiteral("datzarad"), db::FieldType::Date);
    rows.fieldDefs().add(QStringLiteral("datzmen"), db::FieldType::Date);
    rows.fieldDefs().add(QStringLiteral("zakl"), db::FieldType::Float, 15, 2, 15);
    rows.fieldDefs().add(QStringLiteral("dan"), db::FieldType::Float, 15, 2, 15);
    rows.fieldDefs().add(QStringLiteral("uprav"), db::FieldType::String, 1);
    rows.createDataSet();
}

void DokladyNaUzivatela::addRows(db::MemDataset& rows, db::Dataset& documents, const Agenda& agenda, const QDate& from,
                                 const QDate& to, const std::map<int, QString>& names, int invoiceFilter)
{
    const QString druh = invoiceFilter == IbaFaktury ? QStringLiteral("F") : invoiceFilter == IbaPredfaktury ? QStringLiteral("X") : QString();
    auto add = [&](int user, bool change, double base, double tax) {
        const auto name = names.find(user);
        rows.append();
        rows.fieldByName(QStringLiteral("agenda")).setAsString(agenda.code);
        rows.fieldByName(QStringLiteral("uziv_id")).setAsInteger(user);
        rows.fieldByName(QStringLiteral("uziv_name")).setAsString(name == names.end() ? QString() : name->second);
        rows.fieldByName(QStringLiteral("doklad")).setAsString(documents.fieldByName(agenda.numberField).asString().trimmed());
        rows.fieldByName(QStringLiteral("datdokl")).setValue(documents.fieldByName(agenda.dateField).value());
        rows.fieldByName(QStringLiteral("datzarad")).setValue(documents.fieldByName(QStringLiteral("dat_zarad")).value());
        rows.fieldByName(QStringLiteral("datzmen")).setValue(documents.fieldByName(QStringLiteral("dat_zmeny")).value());
        rows.fieldByName(QStringLiteral("zakl")).setAsFloat(base);
        rows.fieldByName(QStringLiteral("dan")).setAsFloat(tax);
        rows.fieldByName(QStringLiteral("uprav")).setAsString(change ? QStringLiteral("T") : QStringLiteral("F"));
        rows.post();
    };
    for (documents.first(); !documents.eof(); documents.next()) {
        if (!druh.isEmpty() && documents.fieldByName(QStringLiteral("druh")).asString().trimmed() != druh)
            continue;
        double base = 0, tax = 0;
        switch (agenda.amounts) {
        case A::Invoice:
            base = sum(documents, {"zakl0", "zakl1", "zakl2", "mimodph"});
            tax = sum(documents, {"dph1", "dph2"});
            break;
        case A::Order:
            base = sum(documents, {"zakl0", "zakl1", "zakl2"});
            tax = sum(documents, {"dph1", "dph2"});
            break;
        case A::Journal: base = sum(documents, {"ciastka"}); break;
        case A::CashJournal:
            base = sum(documents, {"ciastka"});
            tax = sum(documents, {"dph"});
            break;
        case A::None: break;
        }
        const QDate entered = documents.fieldByName(QStringLiteral("dat_zarad")).asDate();
        const QDate changed = documents.fieldByName(QStringLiteral("dat_zmeny")).asDate();
        const int enteredBy = int(documents.fieldByName(QStringLiteral("id_zaradil")).asInteger());
        const int changedBy = int(documents.fieldByName(QStringLiteral("id_zmenil")).asInteger());
        const bool changeInPeriod = within(changed, from, to);
        if (within(entered, from, to)) {
            add(enteredBy, false, base, tax);
            if (changeInPeriod && !(changed == entered && changedBy == enteredBy))
                add(changedBy, true, base, tax);
        } else if (changeInPeriod) {
            add(changedBy, true, base, tax);
        }
    }
}

void DokladyNaUzivatela::index(db::MemDataset& rows)
{
    rows.setIndexFieldNames(QStringLiteral("agenda;uziv_id;uprav"));
    rows.first();
}

}  // namespace outputs
