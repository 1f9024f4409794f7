#include "daxel/core/storage/store.h"

#include "daxel/core/shell/messages.h"

namespace daxel {

void TStore::GetTitle(QString& title)
{
    title.clear();
}

bool TStore::Open(bool load)
{
    IsSaving = !load;
    IsOpen = true;
    return true;
}

bool TStore::Close()
{
    IsOpen = false;
    return true;
}

void TStore::Exchange(const QString&, QString&)
{
    if (!IsOpen)
        ShowUnexpectedError(dialogs_, QStringLiteral("TStore neni otevreny"));
}

void TStore::ExchangeBool(const QString& key, bool& value)
{
    QString text = value ? QStringLiteral("1") : QStringLiteral("0");
    Exchange(key, text);
    value = text != u"0";
}

void TStore::ExchangeInt(const QString& key, int& value)
{
    QString text = QString::number(value);
    Exchange(key, text);
    bool ok = false;
    const int read = text.trimmed().toInt(&ok);
    if (ok)
        value = read;
}

void TStore::ExchangeDecimal(const QString& key, QString& value, QChar localSeparator)
{
    QString text = value;
    text.replace(localSeparator, u'.');
    Exchange(key, text);
    value = text.replace(u'.', localSeparator);
}

void TStore::ExchangeText(const QString& key, const QString& given, QString& result)
{
    result = given;
    Exchange(key, result);
}

bool TStore::ExchangeBoolValue(const QString& key, bool given)
{
    bool value = given;
    ExchangeBool(key, value);
    return value;
}

void TStore::ExchangeDecimalText(const QString& key, const QString& given, QString& result, QChar localSeparator)
{
    result = given;
    ExchangeDecimal(key, result, localSeparator);
}

}  // namespace daxel
