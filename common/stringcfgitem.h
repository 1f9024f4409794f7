#pragma once
// A text setting, cut to MaxLength characters when that is above 0.

#include "common/cfgitem.h"

namespace common {

class TStringCfgItem : public TCfgItem {
public:
    TStringCfgItem(TCfgStore& store, const QString& ident, const QString& defaultValue, int maxLength);

    QString Value() const { return text(); }
    void setValue(const QString& v) { setText(v); }
    int MaxLength() const { return maxLength_; }

protected:
    bool CheckValue(QString& text) override;

private:
    int maxLength_;
};

}  // namespace common
