#pragma once
// Field items of the designed forms: one typed value per field, kept as normalised text
// ("." as decimal separator, dates dd.mm.yyyy, flags "1"/"0") and saved by name through the
// document's store. These are the editor's own items, unlike the program's settings items.

#include <QPointer>
#include <QString>

#include <functional>

namespace daxel::cfg {

class TMCfgStore;

class TCfgItem {
public:
    TCfgItem(TMCfgStore& store, const QString& ident);
    virtual ~TCfgItem() = default;
    TCfgItem(const TCfgItem&) = delete;
    TCfgItem& operator=(const TCfgItem&) = delete;

    // Normalises a new value text in place; false refuses it.
    virtual bool CheckValue(QString& text) = 0;

    QString ReadValueText() const;
    void WriteValueText(const QString& text);
    void SetValueQuiet(const QString& text);
    // The edit control last bound to the item (the binders in the windows set it).
    void SetControl(QObject* control) { Control = control; }
    QPointer<QObject> Control;

    const QString& Ident() const { return ident_; }
    TMCfgStore& Store() const { return store_; }

    std::function<void(TCfgItem&)> OnBeforeChange;
    std::function<void(TCfgItem&)> OnChange;
    bool EventsEnabled = false;

protected:
    // Ends construction: from here on changes fire the events.
    void constructed() { EventsEnabled = true; }

    QString value_;

private:
    TMCfgStore& store_;
    QString ident_;
};

class TStringCfgItem : public TCfgItem {
public:
    TStringCfgItem(TMCfgStore& store, const QString& ident, const QString& def, int maxLength);
    bool CheckValue(QString& text) override;
    int MaxLength;
};

class TCurrencyCfgItem;
class TDateCfgItem;
class TBooleanCfgItem;

// The entry of a combo list that a stored text selects: the first whose first three
// characters or whole text, trimmed, equal the trimmed value; else 0 for a non-empty list
// and -1 for an empty one.
int ComboIndexFor(const QStringList& entries, const QString& value);

}  // namespace daxel::cfg
