#pragma once
// A store that writes each changed item through SaveItem, at once or, with CacheChanges on,
// when the cache is saved (only the last text of each item).

#include "common/cfgstore.h"

namespace common {

class TCachedCfgStore : public TCfgStore {
public:
    void CfgItemChanged(TCfgItem& item) override;

    virtual void SaveItem(const QString& ident, const QString& text) = 0;
    // Saves the entries in identifier order; an entry whose save fails stays cached.
    virtual void SaveCachedChanges();

    bool CacheChanges() const { return cacheChanges_; }
    void setCacheChanges(bool on);
    bool hasCachedChanges() const { return !cache_.empty(); }

protected:
    // What the changes of an item come to when the cache is dropped unsaved.
    void discardCache() { cache_.clear(); }

private:
    std::map<QString, std::pair<QString, QString>, CfgIdentLess> cache_;
    bool cacheChanges_ = false;
};

}  // namespace common
