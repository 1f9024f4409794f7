#pragma once
// The firm's VAT registrations in other states (FirICDPH.DBF): one row per state with its
// VAT number and currency. The rules keep a row usable by the VAT returns: all three
// values filled, the state known, the currency known where the user picks it.

#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QString>

#include <functional>

namespace data {

class FirmVatRegistrations {
public:
    struct Hooks {
        std::function<bool(const QString& code)> stateKnown;      // the shared state table has the code
        std::function<QString()> homeCurrency;                     // the program's home currency
        std::function<bool(const QString& code)> currencyKnown;   // the currency table `Meny` has it
        std::function<QString()> activeFormName;                   // the active window's form name
    };

    FirmVatRegistrations(db::Database& database, ui::IUserDialogs& dialogs, Hooks hooks);
    FirmVatRegistrations(const FirmVatRegistrations&) = delete;
    FirmVatRegistrations& operator=(const FirmVatRegistrations&) = delete;

    void open();
    void close();

    db::Table FirICDPH;   // FirICDPH.DBF

    void FirICDPHBeforePost(db::Dataset& ds);

private:
    [[noreturn]] void fail(db::Field& focus, const QString& text);

    ui::IUserDialogs& dialogs_;
    Hooks hooks_;
};

}  // namespace data
