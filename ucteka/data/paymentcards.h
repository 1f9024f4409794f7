#pragma once
// The firm's codebook of payment cards (PLKARTY.DBF) and the clean-up of invoice references
// to cards that were removed. The main data module owns one of these.

#include "ucteka/core/typagendy.h"

#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

namespace data {

class PaymentCards {
public:
    PaymentCards(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia);
    ~PaymentCards();
    PaymentCards(const PaymentCards&) = delete;
    PaymentCards& operator=(const PaymentCards&) = delete;

    void open();
    void close();

    db::Table PlKar;   // PLKARTY.DBF

    // Empties PLATKAR of the issued (agFV) or received (agFP) invoices whose card no longer
    // exists; other agendas and a firm without that invoice table are left alone. Returns the
    // number of invoices changed.
    int NastavPlatKar(TTypAgendy agenda);

private:
    void PlKarBeforePost(db::Dataset& ds);

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    bool& validacia_;
};

}  // namespace data
