#pragma once
// The orders the display-order dialog offers, and the index tags behind them: the cash
// book, the standing payments and the two asset books.

#include <QString>

namespace shell {

class ZFakIndexy {
public:
    // Cash book: 0 order, 1 date, 2 company number (any other tag).
    static int pokladnaVolba(const QString& indexName);
    static QString pokladnaIndex(int volba);
    // Standing payments: 0 order, 1 name, 2 due date, 3 IBAN, 4 account number (any other tag).
    static int stalePlVolba(const QString& indexName);
    static QString stalePlIndex(int volba);
    // Assets: 0 registration number, 1 date of entry.
    static QString majetokIndex(int volba);
};

}  // namespace shell
