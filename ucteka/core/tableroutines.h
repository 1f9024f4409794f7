#pragma once
// A few SQL and table routines: the document-number condition of stock filters, the query
// over a print work table, resetting carried balances of a new firm, and the next free name
// of a copied report template.

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace core {

// kind 1 receipts, 2 issues, 0 both: "scislo >= '<from>' and scislo < '<to>'" with the
// warehouse number in three digits and the kind's letter; the upper bound is exclusive.
// Quotes inside the numbers are doubled. Any other kind gives an empty text.
QString StockDocNumberFilter(int warehouse, const QString& fromNumber, const QString& toNumber, int kind);
// Opens "SELECT * FROM <table>" over the print table of the kind (1-4): the main data
// module's current file names of TlacT to TlacT4, in that order. Another kind leaves the
// query closed with no SQL.
void OpenPrintQuery(int kind, db::Query& query, const QStringList& printTableFiles);
// In the folder of the code: empties konchodn.dbf, drops the zero rows of PocZos.DBF and
// zeroes the informative balances of the others, all in one transaction.
void ResetClosingAndOpeningTables(int code);
// The next name prefix + letter + two digits + ".fr3" not taken in the templates folder
// (code -14); the name given when every one up to "Z99" is taken.
QString NextFreeTemplateName(const QString& templateFileName);

}  // namespace core
