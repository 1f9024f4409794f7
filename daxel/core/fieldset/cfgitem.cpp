#include "daxel/core/fieldset/cfgitem.h"

#include "daxel/core/fieldset/mcfgstore.h"

#include <QStringList>

namespace daxel::cfg {

TCfgItem::TCfgItem(TMCfgStore& store, const QString& ident) : store_(store), ident_(ident)
{
    store.RegisterCfgItem(*this);
}

QString TCfgItem::ReadValueText() const
{
    return value_ == u"30.12.1899" ? QString() : value_;
}

void TCfgItem::WriteValueText(const QString& text)
{
    QString normalised = text;
    if (!CheckValue(normalised) || normalised == value_)
        return;
    if (EventsEnabled && OnBeforeChange)
        OnBeforeChange(*this);
    value_ = normalised;
    if (EventsEnabled && OnChange)
        OnChange(*this);
}

void TCfgItem::SetValueQuiet(const QString& text)
{
    const bool events = EventsEnabled;
    EventsEnabled = false;
    try {
        WriteValueText(text);
    } catch (...) {
        EventsEnabled = events;
        throw;
    }
    EventsEnabled = events;
}

TStringCfgItem::TStringCfgItem(TMCfgStore& store, const QString& ident, const QString& def, int maxLength)
    : TCfgItem(store, ident), MaxLength(maxLength)
{
    WriteValueText(def);
    constructed();
}

bool TStringCfgItem::CheckValue(QString& text)
{
    if (MaxLength > 0)
        text.truncate(MaxLength);
    return true;
}

int ComboIndexFor(const QStringList& entries, const QString& value)
{
    const QString wanted = value.trimmed();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].left(3).trimmed() == wanted || entries[i].trimmed() == wanted)
            return int(i);
    return entries.isEmpty() ? -1 : 0;
}

}  // namespace daxel::cfg
