#pragma once
// A date setting stored as "dd.mm.yyyy"; with AllowEmptyDate the zero date (30.12.1899)
// is stored as an empty text.

#include "common/cfgitem.h"

#include <QDate>

namespace common {

class TDateCfgItem : public TCfgItem {
public:
    TDateCfgItem(TCfgStore& store, const QString& ident, const QDate& defaultValue);

    static QDate zeroDate() { return QDate(1899, 12, 30); }
    // The user's short date format, used by AsString (the form edit controls show).
    static QString& shortDateFormat();
    // Reads "d.m.yyyy"; an invalid date when the text does not read.
    static QDate parseDate(const QString& text);

    // Throws ECfgError when the held text is no date.
    QDate Value() const;
    void setValue(const QDate& d);
    QString AsString() const;
    void setAsString(const QString& s);

    bool AllowEmptyDate = false;

protected:
    bool CheckValue(QString& text) override;

private:
    bool emptyForm(const QString& text) const;
};

}  // namespace common
