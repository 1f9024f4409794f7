#pragma once
// Look-ups that the agendas share: states of the shared country table, the VAT ids of an
// address, the Intrastat file id, the service access code of the password prompts, and the
// error that ends the program. What they read comes in as parameters, so they work on
// whichever firm and tables the caller has open.

#include <QString>
#include <functional>

class TDMSpol;

namespace db {
class Dataset;
}
namespace ui {
class IUserDialogs;
}

namespace core {

// The EU flag of the state with that code in the shared country table; false for an empty
// code or a state not in the table.
bool IsEuCountry(TDMSpol& dmSpol, const QString& countryCode);
// The code of the state whose name is exactly that; empty when none.
QString CountryCodeByName(TDMSpol& dmSpol, const QString& countryName);

// addresses is the address look-up table (ADRES.DBF), open; the address is found by its
// company id (ICO), which moves that cursor. False for an empty id or no such address.
bool IsPersonWithoutVatIds(db::Dataset& addresses, const QString& companyId);
// The VAT id (IC_DPH in the Slovak variant, DIC in the Czech one) without spaces is not empty.
bool HasVatId(db::Dataset& addresses, const QString& companyId, bool czechVariant);

// stockSettings is the stock settings record (sknast.dbf) on its one row. Empty in the Slovak
// variant.
QString IntrastatFileId(const db::Dataset& stockSettings, int number, bool czechVariant);

// The factory value of the service access code setting: the version text, the fixed word
// and the build number.
QString DefaultServiceAccessCode(const QString& versionText, const QString& word, int buildNumber);
// True only in developer mode, when the typed text is the code held by the setting. An empty
// setting accepts nothing, so clearing it switches the code off.
bool IsServiceAccessCode(const QString& typed, bool developerMode, const QString& serviceAccessCode);

// Shows the text as an error with the button OK, then ends the program with exit code 1.
// halt replaces the ending (for tests); when it returns, so does this function.
void ShowErrorAndHalt(ui::IUserDialogs& dialogs, const QString& text, const std::function<void()>& halt = {});

}  // namespace core
