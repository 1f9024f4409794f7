#pragma once
// A set of configuration items kept by identifier (compared without regard to case), with
// an access log that can replay the values read or written. The store owns its items.

#include <QString>
#include <map>
#include <vector>

namespace common {

class TCfgItem;
class TCurrencyCfgItem;
class TStringCfgItem;

enum class TCfgAccLogMode { clmNone, clmAll, clmWriteChange };

// Orders identifiers as the store keeps them: without regard to case.
struct CfgIdentLess {
    bool operator()(const QString& a, const QString& b) const
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

class TCfgStore {
public:
    TCfgStore() = default;
    virtual ~TCfgStore();
    TCfgStore(const TCfgStore&) = delete;
    TCfgStore& operator=(const TCfgStore&) = delete;

    // Told by an item changed under user control; a plain store cannot take a change.
    virtual void CfgItemChanged(TCfgItem& item) = 0;
    // Takes ownership; a duplicate identifier throws ECfgError and the item is not kept.
    virtual void RegisterCfgItem(TCfgItem* item);
    virtual void Clear();

    int ItemCount() const { return int(items_.size()); }
    TCfgItem* Item(int index) const { return items_.at(size_t(index)); }
    // The item of that identifier, compared without regard to case; null when none.
    TCfgItem* find(const QString& ident) const;

    // Exact (case-sensitive) look-ups of an amount or text item; null when no identifier
    // is equal, ECfgError when the equal one is of another class.
    TCurrencyCfgItem* FieldByName(const QString& name) const;
    TStringCfgItem* FieldByNameStr(const QString& name) const;

    void AccLog_SetMode(TCfgAccLogMode mode) { logMode_ = mode; }
    TCfgAccLogMode AccLog_Mode() const { return logMode_; }
    void AccLog_Clear() { log_.clear(); }
    void AccLog_Replay();
    // identifier -> last text, in identifier order
    std::vector<std::pair<QString, QString>> accLog() const;
    void accLogPut(const QString& ident, const QString& text);

protected:
    // Stored text into an item without events; the item's NotStoreInDB is cleared.
    void loadItemText(TCfgItem& item, const QString& text);

private:
    TCfgItem* findExact(const QString& name) const;

    std::vector<TCfgItem*> items_;   // sorted by identifier
    std::map<QString, std::pair<QString, QString>, CfgIdentLess> log_;
    TCfgAccLogMode logMode_ = TCfgAccLogMode::clmNone;
};

}  // namespace common
