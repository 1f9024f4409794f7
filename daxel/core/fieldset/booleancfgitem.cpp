#include "daxel/core/fieldset/booleancfgitem.h"

namespace daxel::cfg {

TBooleanCfgItem::TBooleanCfgItem(TMCfgStore& store, const QString& ident, bool def) : TCfgItem(store, ident)
{
    SetBool(def);
    constructed();
}

bool TBooleanCfgItem::CheckValue(QString& text)
{
    text = text.trimmed();
    return text == u"0" || text == u"1";
}

}  // namespace daxel::cfg
