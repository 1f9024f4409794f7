#pragma once
// The eKasa receipts book (eKasa.dbf): one row per receipt a Slovak fiscal device issued,
// with the identifiers the device returned. The cash-register drivers fill the rows; the
// main data module owns the table, numbers new rows and stores and returns the identifiers.

#include "db/database.h"
#include "db/table.h"

#include <QDate>
#include <QString>

#include <functional>

namespace data {

class EKasaReceipts {
public:
    struct Context {
        std::function<qint64(const QString& counter)> VratIncID;   // the next id of a counter
        std::function<int()> currentUser;                          // Aktual_Id_Uziv
        std::function<QDate()> today;
        // Refreshes the receipts book window's status line; unset while that window is closed.
        std::function<void()> AktualizujStatusLine;
    };

    EKasaReceipts(db::Database& database, Context context);
    EKasaReceipts(const EKasaReceipts&) = delete;
    EKasaReceipts& operator=(const EKasaReceipts&) = delete;

    void open();
    void close();

    db::Table t_eKasa;   // eKasa.dbf

    // Stores a receipt identifier and, above 1, a state in the current row and posts it.
    void ZapisUID(const QString& pomUID, int stav);
    // The UID of the row with that ID (the cursor moves to it), empty when there is none.
    QString VratEKasaUID(qint64 ID);

private:
    void t_eKasaNewRecord(db::Dataset& ds);
    void t_eKasaAfterScroll(db::Dataset& ds);

    Context context_;
};

}  // namespace data
