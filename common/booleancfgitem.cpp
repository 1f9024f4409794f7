#include "common/booleancfgitem.h"

namespace common {

TBooleanCfgItem::TBooleanCfgItem(TCfgStore& store, const QString& ident, bool defaultValue)
    : TCfgItem(store, ident)
{
    assignDefault(defaultValue ? QStringLiteral("1") : QStringLiteral("0"));
    endConstruction();
}

bool TBooleanCfgItem::CheckValue(QString& text)
{
    text = text.trimmed();
    return text == QLatin1String("0") || text == QLatin1String("1");
}

}  // namespace common
