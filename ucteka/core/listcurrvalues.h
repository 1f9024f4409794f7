#pragma once
// Money values summed under text keys, kept sorted by key.

#include "ucteka/core/currencyobject.h"
#include "ucteka/core/stringlistobject.h"

#include "common/currency.h"

#include <QString>

namespace core {

class TListCurrValues : public TStringListObject<TCurrencyObject> {
public:
    // Adds the value to the key's sum, or adds the key with the value.
    void AddValue(const QString& Index, common::Currency Value);
    // The key's sum; 0 for a key not in the list.
    common::Currency ValueOfKey(const QString& key) const;
    common::Currency ValueOfIntKey(qint64 key) const;

    // Keys that sort by value: integers as ten digits with zeros before them, money values
    // with four fixed decimals filled with zeros to 21 characters.
    static QString IntKeyText(qint64 key);
    static QString CurrencyKeyText(common::Currency key);
};

}  // namespace core
