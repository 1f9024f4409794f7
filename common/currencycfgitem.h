#pragma once
// A four-decimal amount setting, rounded to DecPl decimals (halves away from zero) and
// stored with "." and without trailing zeros ("20", "1234.5", "-0.25").

#include "common/cfgitem.h"
#include "common/currency.h"

namespace common {

class TCurrencyCfgItem : public TCfgItem {
public:
    TCurrencyCfgItem(TCfgStore& store, const QString& ident, Currency defaultValue, int maxLength, int decPl);

    // Throws ECfgError when the held text is no amount.
    Currency Value() const;
    void setValue(Currency v) { setText(v.toString(u'.')); }
    int MaxLength() const { return maxLength_; }
    int DecPl() const { return decPl_; }

protected:
    bool CheckValue(QString& text) override;

private:
    int maxLength_;
    int decPl_;
};

}  // namespace common
