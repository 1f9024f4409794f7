#pragma once
// A yes/no setting stored as "1" or "0".

#include "common/cfgitem.h"

namespace common {

class TBooleanCfgItem : public TCfgItem {
public:
    TBooleanCfgItem(TCfgStore& store, const QString& ident, bool defaultValue);

    bool Value() const { return text() == QLatin1String("1"); }
    void setValue(bool v) { setText(v ? QStringLiteral("1") : QStringLiteral("0")); }

protected:
    bool CheckValue(QString& text) override;
};

}  // namespace common
