#pragma once
// An amount field: a number of at most four decimals, rounded half away from zero to its
// own decimals, refused when its text grows beyond MaxLength.

#include "common/currency.h"
#include "daxel/core/fieldset/cfgitem.h"

namespace daxel::cfg {

class TCurrencyCfgItem : public TCfgItem {
public:
    TCurrencyCfgItem(TMCfgStore& store, const QString& ident, common::Currency def, int maxLength, int decPl);
    bool CheckValue(QString& text) override;

    common::Currency GetAmount() const;
    void SetAmount(common::Currency value);

    int MaxLength;
    int DecPl;
    // The separator the user's texts come with; stored texts always use ".".
    QChar DecimalSeparator = u'.';
};

}  // namespace daxel::cfg
