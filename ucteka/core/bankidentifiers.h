#pragma once
// The identifiers of a domestic (Slovak or Czech) bank payment in their one stored form:
// bank code, variable, specific and constant symbols, the domestic account (prefix and base
// with their modulo-11 checks), the IBAN (MOD 97-10) and conversions between them.
// Every normaliser takes a check flag: with it a bad value raises one of the errors of
// bankexceptions.h with a Slovak text; without it the routine repairs what it can and never
// raises. Nothing here keeps state.

#include "ucteka/core/bankexceptions.h"

#include "common/vatsettings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Database;
}

namespace core {

// "SK" or "CZ" for the country variants, "XX" for none.
QString HomeCountryCode(std::optional<common::CountryVariant> variant);

QString NormalizeBankCode(const QString& code, bool check);
// Four digits; a code with other characters is looked up by KOD_C in the shared bank-code
// table (KodyBank.DBF of the database given, the shared codebook folder), else "0000".
QString BankCodeToNumeric(const QString& code, db::Database* sharedCodebooks = nullptr);
QString NormalizeVariableSymbol(const QString& text, bool check);
QString NormalizeSpecificSymbol(const QString& text, bool check);   // empty stays empty
QString NormalizeConstantSymbol(const QString& text, bool check);

// The modulo-11 test of a prefix or base number; an empty text passes.
bool IsMod11Valid(const QString& digits);
// On success the account holds "prefix-base", "prefix-0", "base" or "0" (form16: sixteen digits).
bool NormalizeDomesticAccount(QString& account, bool check, bool form16);

// Remainder 0-96 of the MOD 97-10 check, -1 when the text is no IBAN (without check). The
// argument is cleaned (upper case, no spaces) once its country letters have been checked.
int IbanMod97(QString& iban, bool check);
bool ValidateIban(QString& iban, bool check);
void BuildIban(const QString& country, const QString& account, const QString& bankCode, QString& iban, bool check);
QString FormatIbanGroups(const QString& iban, bool check);
// A home-country IBAN as bank code and "pppppp-bbbbbbbbbb"; others give only the country.
void IbanToDomesticAccount(const QString& iban, QString& country, QString& account, bool check, QString& bankCode,
                           const QString& homeCountry);

// Format codes: 0-5 and 8 domestic layouts, 6 IBAN, 7 IBAN in groups of four, 9 automatic.
QString NormalizeAccountNumber(const QString& text, int format, bool check, const QString& homeCountry);
bool SameAccount(const QString& account1, const QString& account2, const QString& homeCountry);
bool LooksLikeAccountNumber(const QString& text);
bool LooksLikeIban(const QString& text);

// Look-ups in the firm's bank accounts (Banky.DBF of the firm's database).
// UCET, KODBANKY, IBAN, SWIFT of the record, or an empty list when there is none.
QStringList BankAccountById(db::Database& firm, int id);
// IDR of the first record with that IBAN as text; empty when none (or for a blank IBAN).
QString BankIdByIban(db::Database& firm, const QString& iban);

}  // namespace core
