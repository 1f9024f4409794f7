#include "daxel/core/fieldset/cachedcfgstore.h"

#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/store.h"

namespace daxel::cfg {

void TCachedCfgStore::RegisterCfgItem(TCfgItem& item)
{
    TMCfgStore::RegisterCfgItem(item);
    if (item.Ident().size() > MaxIdentLength)
        ShowUnexpectedError(dialogs_, QStringLiteral("TCachedCfgStore.RegisterCfgItem: ") +
                                          QStringLiteral("názov premennej %1 je dlhší ako %2 znakov")
                                              .arg(item.Ident())
                                              .arg(MaxIdentLength));
}

void TCachedCfgStore::LoadAll()
{
    if (!FormStore.Open(true))
        return;
    for (const auto& [ident, item] : items()) {
        QString value = item->ReadValueText();
        FormStore.CurrentName = ident;
        FormStore.Exchange(QString(), value);
        item->SetValueQuiet(value);
    }
    FormStore.Close();
}

void TCachedCfgStore::SaveAll()
{
    if (!FormStore.Open(false))
        return;
    for (const auto& [ident, item] : items()) {
        QString value = item->ReadValueText();
        if (!SaveAllItems && value.isEmpty())
            continue;
        FormStore.CurrentName = ident;
        FormStore.Exchange(QString(), value);
    }
    FormStore.Close();
}

}  // namespace daxel::cfg
