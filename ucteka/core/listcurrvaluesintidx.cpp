#include "ucteka/core/listcurrvaluesintidx.h"

namespace core {

void TListCurrValuesIntIdx::AddValue(qint64 Index, common::Currency Value)
{
    TListCurrValues::AddValue(IntKeyText(Index), Value);
}

void TListCurrValuesIntIdx::AddValue(common::Currency Index, common::Currency Value)
{
    TListCurrValues::AddValue(CurrencyKeyText(Index), Value);
}

common::Currency TListCurrValuesIntIdx::FindValue(qint64 Index, bool& Found) const
{
    return find(IntKeyText(Index), Found);
}

common::Currency TListCurrValuesIntIdx::FindValue(common::Currency Index, bool& Found) const
{
    return find(CurrencyKeyText(Index), Found);
}

common::Currency TListCurrValuesIntIdx::find(const QString& key, bool& found) const
{
    const int i = indexOf(key);
    found = i >= 0;
    return found ? objects(i)->FValue : common::Currency();
}

}  // namespace core
