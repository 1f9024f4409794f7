#pragma once
// A 32-bit integer setting stored as decimal digits; a text longer than the max length is refused.

#include "common/cfgitem.h"

namespace common {

class TIntegerCfgItem : public TCfgItem {
public:
    TIntegerCfgItem(TCfgStore& store, const QString& ident, qint32 defaultValue, int maxLength);

    // Throws ECfgError when the held text is no integer.
    qint32 Value() const;
    void setValue(qint32 v);
    QString AsString() const { return text(); }
    void setAsString(const QString& s) { setText(s); }

protected:
    bool CheckValue(QString& text) override;

private:
    int maxLength_;
};

}  // namespace common
