#pragma once
// Base of the typed configuration items: the value is held as text, every typed value is
// derived from it, and a change made under user control is reported to the owning store.

#include <QString>
#include <functional>
#include <stdexcept>

namespace common {

class TCfgStore;

// Errors of the items and stores. detail() is the text shown after "Neočakávaná situácia: ".
class ECfgError : public std::runtime_error {
public:
    explicit ECfgError(const QString& detail) : std::runtime_error(detail.toStdString()), detail_(detail) {}
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};

class TCfgItem {
public:
    using TNotifyEvent = std::function<void(TCfgItem& sender)>;

    virtual ~TCfgItem();
    TCfgItem(const TCfgItem&) = delete;
    TCfgItem& operator=(const TCfgItem&) = delete;

    TCfgStore* CfgStore() const { return store_; }
    const QString& Ident() const { return ident_; }

    // The held text; reading it is logged in the store's clmAll mode.
    QString text() const;
    // The write path of every setter: check, events, report to the store. False when the
    // check refused the text (the item keeps its value).
    bool setText(const QString& text);
    // Hands a stored text to the item: no events, nothing reported.
    void loadStoredText(const QString& text);

    bool userControl() const { return userControl_; }

    TNotifyEvent BeforeChange;
    TNotifyEvent AfterChange;
    bool LocalConfig = false;
    bool NotStoreInDB = false;
    qint32 FTag = 0;
    bool FUlozDefault = false;

protected:
    // Registers the item in the store, which owns it from then on; a refused registration
    // throws and leaves nothing behind.
    TCfgItem(TCfgStore& store, const QString& ident);
    // Silent assignment of the default; called by the constructors of the item classes.
    void assignDefault(const QString& text);
    void endConstruction() { userControl_ = true; }
    const QString& held() const { return text_; }

    virtual bool CheckValue(QString& text) = 0;

private:
    void fire(const TNotifyEvent& ev);
    void reportChange();

    TCfgStore* store_;
    QString ident_;
    QString text_;
    bool userControl_ = false;
};

}  // namespace common
