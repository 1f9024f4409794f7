#include "common/integercfgitem.h"

namespace common {

TIntegerCfgItem::TIntegerCfgItem(TCfgStore& store, const QString& ident, qint32 defaultValue, int maxLength)
    : TCfgItem(store, ident), maxLength_(maxLength)
{
    assignDefault(QString::number(defaultValue));
    endConstruction();
}

qint32 TIntegerCfgItem::Value() const
{
    bool ok = false;
    const QString t = text();
    const qint32 v = t.trimmed().toInt(&ok);
    if (!ok)
        throw ECfgError(QStringLiteral("'%1' nie je platné celé číslo").arg(t));
    return v;
}

void TIntegerCfgItem::setValue(qint32 v)
{
    setText(QString::number(v));
}

bool TIntegerCfgItem::CheckValue(QString& text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok && text.size() <= maxLength_;
}

}  // namespace common
