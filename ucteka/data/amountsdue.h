#pragma once
// What the outputs ask of an invoice or another receivable or payable: how much was still
// unpaid at a date, how many days before (negative: after) its due date it was settled, and
// what the items of one kind on an issued invoice sum to. Works on the current document of
// the agenda, which the caller positions. The main data module owns one of these.
//
// Agenda codes: FV issued and FP received invoices, PH other receivables, ZV other payables.

#include "common/currency.h"

#include "db/database.h"
#include "db/table.h"

#include <QDate>
#include <QString>

#include <functional>

namespace data {

class AmountsDue {
public:
    struct Context {
        // The agenda's document table (fields CISLO, Celkom, Uhradit; invoices also
        // CELK_ZAHR, Uhr_Zahr, DATSPLATNO) and its payment table (CISLOMR, DATUM, CIASTKA,
        // invoices also UHR_ZAHR; index cislomr); null when the agenda has none open.
        std::function<db::Dataset*(const QString& agenda)> document;
        std::function<db::Table*(const QString& agenda)> payments;
        std::function<QDate()> workingDate;
    };

    AmountsDue(db::Database& database, Context context);

    // Home amount still unpaid at the date; 0 for an unknown agenda.
    common::Currency UhraditKDatumu(const QString& AgendaType, const QDate& ADate);
    // Typ non-zero: the foreign-currency amounts (invoices only).
    common::Currency UhraditKDatumu(const QString& AgendaType, const QDate& ADate, quint8 Typ);
    // As UhraditKDatumu; for FV and FP also the days from settling to the due date.
    common::Currency UhraditKDatumuDni(const QString& AgendaType, const QDate& ADate, quint8 Typ,
                                       double& PocetDniPred);

    // Sum of POCETMJ x CENAMJ of the current issued invoice's items of that TYP_POL.
    common::Currency SumaPodlaTypuPolozkyFaktury(const QString& itemType);

private:
    db::Database& database_;
    Context context_;
};

}  // namespace data
