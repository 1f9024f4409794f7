#pragma once
// Money values summed under integer or money keys, listed in the order of the keys' values.

#include "ucteka/core/listcurrvalues.h"

namespace core {

class TListCurrValuesIntIdx : public TListCurrValues {
public:
    using TListCurrValues::AddValue;
    void AddValue(qint64 Index, common::Currency Value);
    void AddValue(common::Currency Index, common::Currency Value);
    // The key's sum and Found true; 0 and Found false for a missing key.
    common::Currency FindValue(qint64 Index, bool& Found) const;
    common::Currency FindValue(common::Currency Index, bool& Found) const;

private:
    common::Currency find(const QString& key, bool& found) const;
};

}  // namespace core
