#pragma once
// The rows of the code-list output "Zoznam dokladov na užívateľa": for each document of the
// chosen agendas, who entered it and who changed it within the period, with its number,
// dates, tax base and tax. The outputs window opens the agendas' tables; this class only
// reads them, so any dataset with the agenda's fields serves.

#include <QDate>
#include <QString>

#include <map>

namespace db {
class Dataset;
class MemDataset;
}

namespace outputs {

class DokladyNaUzivatela {
public:
    // How a document's base and tax are read.
    enum class Amounts {
        Invoice,        // base zakl0 + zakl1 + zakl2 + mimodph, tax dph1 + dph2
        Order,          // base zakl0 + zakl1 + zakl2, tax dph1 + dph2
        Journal,        // base ciastka, no tax (double-entry journal items)
        CashJournal,    // base ciastka, tax dph
        None,           // stock movements carry no amounts of their own
    };

    struct Agenda {
        QString code;            // "FV", "FP", "PH", "ZV", "OP", "OV", "SP", "UD", "PD"
        QString table;           // file of the firm's folder: "FakVy.DBF" ...
        QString numberField;     // "cislo", stock movements "scislo"
        QString dateField;       // "datvystave" or "datum"
        Amounts amounts;
    };
    // The agendas in the order they are processed; the journal is one of the last two,
    // by the firm's bookkeeping.
    static const Agenda& agenda(const QString& code);

    // Invoice filter of the two invoice lists: 0 invoices and pro-forma invoices, 1 only
    // invoices (druh "F"), 2 only pro-forma invoices (druh "X").
    enum InvoiceFilter { FakturyAjPredfaktury = 0, IbaFaktury = 1, IbaPredfaktury = 2 };

    // The users' names by number, "first name surname (login)", read from NastUziv.
    static std::map<int, QString> userNames(db::Dataset& nastUziv);

    // Makes the rows' fields (agenda, uziv_id, uziv_name, doklad, datdokl, datzarad, datzmen,
    // zakl, dan, uprav) and an empty dataset.
    static void defineRows(db::MemDataset& rows);

    // Adds the rows of every document of one agenda's table: an entry row when it was
    // entered within the period, a change row when it was changed within the period, unless
    // the same user changed it on the day of its entry.
    static void addRows(db::MemDataset& rows, db::Dataset& documents, const Agenda& agenda, const QDate& from,
                        const QDate& to, const std::map<int, QString>& names, int invoiceFilter = FakturyAjPredfaktury);

    // Orders the rows by agenda, user and kind of row.
    static void index(db::MemDataset& rows);
};

}  // namespace outputs
