#include "common/datecfgitem.h"

#include <QRegularExpression>

namespace common {

TDateCfgItem::TDateCfgItem(TCfgStore& store, const QString& ident, const QDate& defaultValue)
    : TCfgItem(store, ident)
{
    setValue(defaultValue.isValid() ? defaultValue : zeroDate());
    AllowEmptyDate = false;
    endConstruction();
}

QString& TDateCfgItem::shortDateFormat()
{
    static QString format = QStringLiteral("dd.MM.yyyy");
    return format;
}

QDate TDateCfgItem::parseDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{1,4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

bool TDateCfgItem::emptyForm(const QString& text) const
{
    QString t = text;
    t.remove(u'.');
    return t.trimmed().isEmpty();
}

QDate TDateCfgItem::Value() const
{
    const QString t = text();
    if (AllowEmptyDate && t.isEmpty())
        return zeroDate();
    const QDate d = parseDate(t);
    if (!d.isValid())
        throw ECfgError(QStringLiteral("'%1' nie je platný dátum").arg(t));
    return d;
}

void TDateCfgItem::setValue(const QDate& d)
{
    if (AllowEmptyDate && (!d.isValid() || d == zeroDate()))
        setText(QString());
    else
        setText((d.isValid() ? d : zeroDate()).toString(QStringLiteral("dd.MM.yyyy")));
}

QString TDateCfgItem::AsString() const
{
    const QDate d = Value();
    if (AllowEmptyDate && d == zeroDate())
        return QString();
    return d.toString(shortDateFormat());
}

void TDateCfgItem::setAsString(const QString& s)
{
    if (AllowEmptyDate && emptyForm(s)) {
        setValue(zeroDate());
        return;
    }
    const QDate d = QDate::fromString(s.trimmed(), shortDateFormat());
    const QDate e = d.isValid() ? d : parseDate(s);
    if (!e.isValid())
        throw ECfgError(QStringLiteral("'%1' nie je platný dátum").arg(s));
    setValue(e);
}

bool TDateCfgItem::CheckValue(QString& text)
{
    if (AllowEmptyDate && emptyForm(text)) {
        text.clear();
        return true;
    }
    return parseDate(text).isValid();
}

}  // namespace common
