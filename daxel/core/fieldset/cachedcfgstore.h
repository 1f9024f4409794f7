#pragma once
// The field set's store: loads and saves every item through the document's store.

#include "daxel/core/fieldset/mcfgstore.h"
#include "platform/ui/iuserdialogs.h"

namespace daxel {
class TStore;
}

namespace daxel::cfg {

class TCachedCfgStore : public TMCfgStore {
public:
    static constexpr int MaxIdentLength = 20;

    TCachedCfgStore(TStore& formStore, ui::IUserDialogs& dialogs) : FormStore(formStore), dialogs_(dialogs) {}
    // Reports a name longer than the stored names may be; the item stays registered.
    void RegisterCfgItem(TCfgItem& item) override;

    void LoadAll();
    void SaveAll();

    TStore& FormStore;
    bool SaveAllItems = true;

private:
    ui::IUserDialogs& dialogs_;
};

// The field set of one designed form window; each form year's unit registers its items.
class TVykazCfgParams {
public:
    TVykazCfgParams(TStore& formStore, ui::IUserDialogs& dialogs) : CfgStore(formStore, dialogs) {}
    virtual ~TVykazCfgParams() = default;
    void LoadValues() { CfgStore.LoadAll(); }

    TCachedCfgStore CfgStore;
};

}  // namespace daxel::cfg
