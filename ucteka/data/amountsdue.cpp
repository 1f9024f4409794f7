#include "ucteka/data/amountsdue.h"

#include "db/query.h"

#include <utility>

namespace data {

namespace {

QString stored(const db::Field& f)
{
    QString s = f.asString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

common::Currency money(const db::Field& f) { return common::Currency::FromDouble(f.isNull() ? 0.0 : f.asFloat()); }

bool isInvoice(const QString& a) { return a == QLatin1String("FV") || a == QLatin1String("FP"); }
bool isOther(const QString& a) { return a == QLatin1String("PH") || a == QLatin1String("ZV"); }

// A payment without a date counts as the earliest one, as a zero date did.
bool onOrBefore(const QDate& d, const QDate& limit) { return !d.isValid() || d <= limit; }

}  // namespace

AmountsDue::AmountsDue(db::Database& database, Context context)
    : database_(database), context_(std::move(context))
{
}

common::Currency AmountsDue::UhraditKDatumu(const QString& AgendaType, const QDate& ADate)
{
    return UhraditKDatumu(AgendaType, ADate, 0);
}

common::Currency AmountsDue::UhraditKDatumu(const QString& AgendaType, const QDate& ADate, quint8 Typ)
{
    double days = 0;
    return UhraditKDatumuDni(AgendaType, ADate, Typ, days);
}

common::Currency AmountsDue::UhraditKDatumuDni(const QString& AgendaType, const QDate& ADate, quint8 Typ,
                                               double& PocetDniPred)
{
    PocetDniPred = 0;
    const QString agenda = AgendaType.trimmed().toUpper();
    const bool invoice = isInvoice(agenda);
    if (!invoice && !isOther(agenda))
        return {};
    db::Dataset* doc = context_.document ? context_.document(agenda) : nullptr;
    db::Table* pay = context_.payments ? context_.payments(agenda) : nullptr;
    if (!doc || !pay || !doc->active() || !pay->active() || doc->isEmpty())
        return {};
    const bool foreign = invoice && Typ != 0;

    const QString cislo = stored((*doc)[QStringLiteral("CISLO")]);
    pay->setIndexName(QStringLiteral("CISLOMR"));
    const common::Currency total = money((*doc)[foreign ? QStringLiteral("CELK_ZAHR") : QStringLiteral("Celkom")]);
    const QDate due = invoice ? (*doc)[QStringLiteral("DATSPLATNO")].asDate() : QDate();

    common::Currency result;
    common::Currency paidByDue;
    QDate lastPayment;
    bool counted = false;
    // A key search may stop on a longer number that begins with this one.
    if (pay->findKey({db::Value(cislo)}) && stored((*pay)[QStringLiteral("CISLOMR")]) == cislo) {
        result = total;
        const QString amountField = foreign ? QStringLiteral("UHR_ZAHR") : QStringLiteral("CIASTKA");
        for (; !pay->eof() && stored((*pay)[QStringLiteral("CISLOMR")]) == cislo; pay->next()) {
            const QDate d = (*pay)[QStringLiteral("DATUM")].asDate();
            const common::Currency amount = money((*pay)[amountField]);
            if (onOrBefore(d, ADate)) {
                result -= amount;
                if (!counted || d > lastPayment)
                    lastPayment = d;
                counted = true;
            }
            if (onOrBefore(d, due))
                paidByDue += amount;
        }
    } else {
        result = money((*doc)[foreign ? QStringLiteral("Uhr_Zahr") : QStringLiteral("Uhradit")]);
    }

    if (invoice) {
        const common::Currency zero;
        const bool settledInTime = (total > zero && paidByDue >= total) || (total < zero && paidByDue <= total);
        if (settledInTime) {
            PocetDniPred = 0;
        } else if (result != zero) {
            const QDate working = context_.workingDate ? context_.workingDate() : QDate::currentDate();
            PocetDniPred = double((ADate > working ? working : ADate).daysTo(due));
        } else if (counted && lastPayment.isValid()) {
            PocetDniPred = double(lastPayment.daysTo(due));
        } else {
            // Settled without a dated payment (paid in full outside the payment rows): no
            // date to count from.
            PocetDniPred = 0;
        }
    }
    return result;
}

common::Currency AmountsDue::SumaPodlaTypuPolozkyFaktury(const QString& itemType)
{
    db::Dataset* doc = context_.document ? context_.document(QStringLiteral("FV")) : nullptr;
    if (!doc || !doc->active() || doc->isEmpty())
        return {};
    db::Query q(&database_, QStringLiteral("SELECT POCETMJ, CENAMJ FROM FakVyPol WHERE CISLOMR = :Cislo AND TYP_POL = :Typ"));
    q.setParam(QStringLiteral("Cislo"), stored((*doc)[QStringLiteral("CISLO")]));
    q.setParam(QStringLiteral("Typ"), itemType);
    q.open();
    common::Currency sum;
    for (q.first(); !q.eof(); q.next()) {
        const long double pocet = q.fieldByName(QStringLiteral("POCETMJ")).asFloat();
        const long double cena = q.fieldByName(QStringLiteral("CENAMJ")).asFloat();
        sum += common::Currency::FromDouble(pocet * cena);
    }
    return sum;
}

}  // namespace data
