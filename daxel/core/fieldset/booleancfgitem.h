#pragma once
// A flag field stored as "1" or "0".

#include "daxel/core/fieldset/cfgitem.h"

namespace daxel::cfg {

class TBooleanCfgItem : public TCfgItem {
public:
    TBooleanCfgItem(TMCfgStore& store, const QString& ident, bool def);
    bool CheckValue(QString& text) override;
    bool GetBool() const { return value_ == u"1"; }
    void SetBool(bool value) { WriteValueText(value ? QStringLiteral("1") : QStringLiteral("0")); }
};

}  // namespace daxel::cfg
