#pragma once
// A date-and-time setting stored as "dd.mm.yyyy hh:nn:ss", the time left out at midnight;
// with AllowEmptyDateTime the zero value (30.12.1899 0:00) is stored as an empty text.

#include "common/cfgitem.h"

#include <QDateTime>

namespace common {

class TDateTimeCfgItem : public TCfgItem {
public:
    TDateTimeCfgItem(TCfgStore& store, const QString& ident, const QDateTime& defaultValue);

    static QDateTime zeroDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }
    // Reads "d.m.yyyy[ h:n[:s]]"; invalid when the text does not read.
    static QDateTime parseDateTime(const QString& text);
    static QString formatDateTime(const QDateTime& dt, const QString& dateFormat);

    QDateTime Value() const;   // throws ECfgError when the held text does not read
    void setValue(const QDateTime& v);
    QString AsString() const;
    void setAsString(const QString& s);

    bool AllowEmptyDateTime = false;
    QDateTime DefaultValue;

protected:
    bool CheckValue(QString& text) override;

private:
    bool emptyForm(const QString& text) const;
};

}  // namespace common
