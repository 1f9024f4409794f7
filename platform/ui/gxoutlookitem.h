#pragma once
// One item of the navigation bar: an icon with a caption underneath, optionally standing
// for an action whose caption, enabled and visible state it follows.

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace ui {

class TGXItemActionLink;
class TGXOutlookItems;

class TGXOutlookItem {
public:
    explicit TGXOutlookItem(TGXOutlookItems* collection = nullptr);
    ~TGXOutlookItem();
    TGXOutlookItem(const TGXOutlookItem&) = delete;
    TGXOutlookItem& operator=(const TGXOutlookItem&) = delete;

    // The action (a QAction, or any object with text/enabled/visible properties, a changed()
    // signal and a trigger() slot). Binding takes over its caption and states.
    QObject* Action() const;
    void setAction(QObject* action);

    const QString& Caption() const { return FCaption; }
    void setCaption(const QString& caption);
    bool Enabled() const { return FEnabled; }
    void setEnabled(bool enabled);
    int ImageIndex() const { return FImageIndex; }
    void setImageIndex(int index);
    int Tag = 0;
    bool Visible() const { return FVisible; }
    void setVisible(bool visible);
    // An own click handler; with an action bound it takes precedence over the action.
    std::function<void()> OnClick;
    void* FData = nullptr;  // for the owner

    // Runs the item: its own handler, else its action.
    void Click();
    // Copies the properties and the action binding of another item.
    void Assign(const TGXOutlookItem& source);

    TGXOutlookItems* Collection() const { return FCollection; }
    int Index() const;

    // Where the last layout put the icon frame and the caption.
    QRect FIconRect;
    QRect FTextRect;

private:
    friend class TGXOutlookItems;
    void changed();

    TGXOutlookItems* FCollection;
    QString FCaption;
    bool FEnabled = true;
    int FImageIndex = -1;
    bool FVisible = true;
    std::unique_ptr<TGXItemActionLink> FActionLink;
};

}  // namespace ui
