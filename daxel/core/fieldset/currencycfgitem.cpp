#include "daxel/core/fieldset/currencycfgitem.h"

#include "daxel/core/shell/textutils.h"

namespace daxel::cfg {

TCurrencyCfgItem::TCurrencyCfgItem(TMCfgStore& store, const QString& ident, common::Currency def, int maxLength,
                                   int decPl)
    : TCfgItem(store, ident), MaxLength(maxLength), DecPl(decPl)
{
    SetAmount(def);
    constructed();
}

bool TCurrencyCfgItem::CheckValue(QString& text)
{
    QString plain = text;
    if (DecimalSeparator != u'.')
        plain.replace(DecimalSeparator, u'.');
    const auto amount = common::Currency::fromString(plain, u'.');
    if (!amount)
        return false;
    const QString normalised = RoundHalfUp(DecPl, *amount).toString(u'.');
    if (normalised.size() > MaxLength)
        return false;
    text = normalised;
    return true;
}

common::Currency TCurrencyCfgItem::GetAmount() const
{
    return common::Currency::fromString(value_, u'.').value_or(common::Currency());
}

void TCurrencyCfgItem::SetAmount(common::Currency value)
{
    const QChar separator = DecimalSeparator;
    DecimalSeparator = u'.';
    WriteValueText(value.toString(u'.'));
    DecimalSeparator = separator;
}

}  // namespace daxel::cfg
