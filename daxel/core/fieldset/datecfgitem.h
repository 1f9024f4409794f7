#pragma once
// A date field as "dd.mm.yyyy"; with AllowEmptyDate a text of only dots and blanks is the
// empty date.

#include "daxel/core/fieldset/cfgitem.h"

#include <QDate>

namespace daxel::cfg {

class TDateCfgItem : public TCfgItem {
public:
    TDateCfgItem(TMCfgStore& store, const QString& ident, const QDate& def);
    bool CheckValue(QString& text) override;

    QDate GetDate() const;                 // null for the empty date
    QString GetDateText() const;
    void SetDate(const QDate& value);      // a null date is the empty date when allowed
    void SetDateText(const QString& text);
    // The edit mask a date edit of this item takes.
    QString EditMask() const;

    bool AllowEmptyDate = false;
};

}  // namespace daxel::cfg
