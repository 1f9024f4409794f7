#include "ucteka/core/listcurrvalues.h"

#include "ucteka/core/textroutines.h"
#include "ucteka/core/textutils.h"

#include <memory>

namespace core {

void TListCurrValues::AddValue(const QString& Index, common::Currency Value)
{
    const int i = indexOf(Index);
    if (i >= 0)
        objects(i)->FValue += Value;
    else
        addObject(Index, std::make_unique<TCurrencyObject>(Value));
}

common::Currency TListCurrValues::ValueOfKey(const QString& key) const
{
    const int i = indexOf(key);
    return i >= 0 ? objects(i)->FValue : common::Currency();
}

common::Currency TListCurrValues::ValueOfIntKey(qint64 key) const { return ValueOfKey(IntKeyText(key)); }

QString TListCurrValues::IntKeyText(qint64 key) { return IntToPaddedText(key, 10, u'0'); }

QString TListCurrValues::CurrencyKeyText(common::Currency key)
{
    const qint64 raw = key.raw();
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    const QString fixed = (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) + u','
        + QString::number(magnitude % 10000).rightJustified(4, u'0');
    return PadLeftTo(fixed, 21, u'0');
}

}  // namespace core
