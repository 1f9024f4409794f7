#include "common/stringcfgitem.h"

namespace common {

TStringCfgItem::TStringCfgItem(TCfgStore& store, const QString& ident, const QString& defaultValue, int maxLength)
    : TCfgItem(store, ident), maxLength_(maxLength)
{
    assignDefault(defaultValue);
    endConstruction();
}

bool TStringCfgItem::CheckValue(QString& text)
{
    if (maxLength_ > 0 && text.size() > maxLength_)
        text.truncate(maxLength_);
    return true;
}

}  // namespace common
