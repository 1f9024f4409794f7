#include "common/currencycfgitem.h"

#include "common/numberformat.h"

namespace common {

TCurrencyCfgItem::TCurrencyCfgItem(TCfgStore& store, const QString& ident, Currency defaultValue, int maxLength,
                                   int decPl)
    : TCfgItem(store, ident), maxLength_(maxLength), decPl_(decPl)
{
    assignDefault(defaultValue.toString(u'.'));
    endConstruction();
}

Currency TCurrencyCfgItem::Value() const
{
    const QString t = text();
    if (auto c = Currency::fromString(t, u'.'))
        return *c;
    throw ECfgError(QStringLiteral("'%1' nie je platná suma").arg(t));
}

bool TCurrencyCfgItem::CheckValue(QString& text)
{
    // The user's separator is accepted as well as the stored "."
    const QChar sep = NumberFormat::process().decimalSeparator;
    QString t = text;
    t.replace(u'.', sep);
    const auto c = Currency::fromString(t, sep);
    if (!c)
        return false;
    qint64 raw = c->raw();
    if (decPl_ >= 0 && decPl_ < Currency::Decimals) {
        qint64 unit = 1;
        for (int i = decPl_; i < Currency::Decimals; ++i)
            unit *= 10;
        const qint64 mag = raw < 0 ? -raw : raw;
        const qint64 rounded = (mag + unit / 2) / unit * unit;
        raw = raw < 0 ? -rounded : rounded;
    }
    text = Currency::fromRaw(raw).toString(u'.');
    return text.size() <= maxLength_;
}

}  // namespace common
