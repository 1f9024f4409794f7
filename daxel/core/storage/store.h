#pragma once
// The key/value store of one tax document: opened for loading or saving, every element or
// field exchanges its text under the current name and a key, then it is closed. The same
// exchange call reads or writes, so a form's load and save share one routine.

#include "platform/ui/iuserdialogs.h"

#include <QString>

namespace daxel {

class TStore {
public:
    explicit TStore(ui::IUserDialogs& dialogs) : dialogs_(dialogs) {}
    virtual ~TStore() = default;
    TStore(const TStore&) = delete;
    TStore& operator=(const TStore&) = delete;

    bool IsSaving = false;
    bool IsOpen = false;
    QString CurrentName;

    virtual void GetTitle(QString& title);
    virtual bool Open(bool load);
    virtual bool Close();
    virtual void Exchange(const QString& key, QString& value);

    // Typed exchanges; they go through Exchange, so they work in both directions.
    void ExchangeBool(const QString& key, bool& value);
    void ExchangeInt(const QString& key, int& value);
    // Stored with "." as decimal separator; shown with the caller's separator.
    void ExchangeDecimal(const QString& key, QString& value, QChar localSeparator = u',');
    void ExchangeText(const QString& key, const QString& given, QString& result);
    bool ExchangeBoolValue(const QString& key, bool given);
    void ExchangeDecimalText(const QString& key, const QString& given, QString& result, QChar localSeparator = u',');

    ui::IUserDialogs& dialogs() const { return dialogs_; }

protected:
    ui::IUserDialogs& dialogs_;
};

}  // namespace daxel
