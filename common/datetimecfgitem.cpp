#include "common/datetimecfgitem.h"

#include "common/datecfgitem.h"

#include <QRegularExpression>

namespace common {

TDateTimeCfgItem::TDateTimeCfgItem(TCfgStore& store, const QString& ident, const QDateTime& defaultValue)
    : TCfgItem(store, ident), DefaultValue(defaultValue)
{
    setValue(defaultValue.isValid() ? defaultValue : zeroDateTime());
    endConstruction();
}

QDateTime TDateTimeCfgItem::parseDateTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    QTime t(0, 0);
    if (m.capturedLength(4) > 0)
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

QString TDateTimeCfgItem::formatDateTime(const QDateTime& dt, const QString& dateFormat)
{
    QString s = dt.date().toString(dateFormat);
    if (dt.time() != QTime(0, 0))
        s += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
    return s;
}

bool TDateTimeCfgItem::emptyForm(const QString& text) const
{
    QString t = text;
    t.remove(u'.');
    t.remove(u':');
    return t.trimmed().isEmpty();
}

QDateTime TDateTimeCfgItem::Value() const
{
    const QString t = text();
    if (AllowEmptyDateTime && t.isEmpty())
        return zeroDateTime();
    const QDateTime v = parseDateTime(t);
    if (!v.isValid())
        throw ECfgError(QStringLiteral("'%1' nie je platný dátum a čas").arg(t));
    return v;
}

void TDateTimeCfgItem::setValue(const QDateTime& v)
{
    const QDateTime x = v.isValid() ? v : zeroDateTime();
    if (AllowEmptyDateTime && x == zeroDateTime())
        setText(QString());
    else
        setText(formatDateTime(x, QStringLiteral("dd.MM.yyyy")));
}

QString TDateTimeCfgItem::AsString() const
{
    return formatDateTime(Value(), TDateCfgItem::shortDateFormat());
}

void TDateTimeCfgItem::setAsString(const QString& s)
{
    const QDateTime v = parseDateTime(s);
    if (!v.isValid())
        throw ECfgError(QStringLiteral("'%1' nie je platný dátum a čas").arg(s));
    setValue(v);
}

bool TDateTimeCfgItem::CheckValue(QString& text)
{
    if (AllowEmptyDateTime && emptyForm(text)) {
        text.clear();
        return true;
    }
    return parseDateTime(text).isValid();
}

}  // namespace common
