#pragma once
// The firm's bank accounts in memory, in table order, for the statement import: each entry is
// keyed "account/bank code" in normalised form and owns its account object.

#include "ucteka/data/ucet.h"

#include <QString>

#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace data {

class TUcetList {
public:
    int Count() const { return int(items_.size()); }
    const QString& Strings(int i) const { return items_.at(size_t(i)).key; }
    TUcet* Objects(int i) const { return items_.at(size_t(i)).ucet.get(); }

    void Clear() { items_.clear(); }
    void Delete(int i) { items_.erase(items_.begin() + i); }

    TUcet* AddUcet(const QString& Ucet, const QString& KodBanky, const QString& Banka, const QString& Syntet,
                   const QString& Analyt, const QString& Mena, const QString& IBAN, const QString& SWIFT,
                   const QString& PDUcet, int IDR);
    // Every record of Banky.DBF of the firm, in table order.
    void LoadUctyFromDB(db::Database& firm);

    // "account", "account/bank code" or "account/SWIFT"; none when nothing matches. A bank
    // code of zeros or none matches the account at any bank.
    TUcet* FindByAccount(const QString& text) const;

private:
    struct Item {
        QString key;
        std::unique_ptr<TUcet> ucet;
    };
    TUcet* firstWithPrefix(const QString& prefix) const;

    std::vector<Item> items_;
};

}  // namespace data
