#pragma once
// One bank account of the firm as the statement import searches it: the account number and
// bank code kept in their normalised forms, the other values as the table has them.

#include <QString>

namespace data {

class TUcet {
public:
    // The account and bank code are normalised without checking, so any stored value loads.
    TUcet(const QString& Ucet, const QString& KodBanky, const QString& Banka, const QString& Syntet,
          const QString& Analyt, const QString& Mena, const QString& IBAN, const QString& SWIFT,
          const QString& PDUcet, int IDR);

    int IDR = 0;
    QString Banka;
    QString Ucet;        // sixteen digits (prefix and base), or the text as given when no account
    QString KodBanky;    // four digits
    QString Syntet;
    QString Analyt;
    QString Mena;
    QString IBAN;
    QString SWIFTCODE;
    QString PDUcet;

    // The account normalised as the list keys it (format 4, no checking).
    static QString normalizedAccount(const QString& text);
};

}  // namespace data
