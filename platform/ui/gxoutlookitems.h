#pragma once
// One group of the navigation bar: the group button's caption and its items.

#include "gxoutlookitem.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace ui {

class OutlookBarModel;

class TGXOutlookItems {
public:
    explicit TGXOutlookItems(OutlookBarModel* bar = nullptr);
    ~TGXOutlookItems();
    TGXOutlookItems(const TGXOutlookItems&) = delete;
    TGXOutlookItems& operator=(const TGXOutlookItems&) = delete;

    TGXOutlookItem& Add();
    // Deleting the selected item of the open group clears the selection first.
    void Delete(int index);
    int Count() const { return static_cast<int>(FItems.size()); }
    TGXOutlookItem& Items(int index) const { return *FItems.at(static_cast<size_t>(index)); }
    TGXOutlookItem& operator[](int index) const { return Items(index); }
    int IndexOf(const TGXOutlookItem* item) const;
    // The caption and copies of all items of another group.
    void Assign(const TGXOutlookItems& source);
    // Exchanges two items; a selected one stays selected.
    void Swap(int first, int second);

    const QString& Caption() const { return FCaption; }
    void setCaption(const QString& caption);
    // Hiding the open group opens the nearest visible group before it, else after it.
    bool Visible() const { return FVisible; }
    void setVisible(bool visible);
    int Index() const { return FIndex; }
    OutlookBarModel* Bar() const { return FBar; }

    // Where the last layout put the group button; empty while the group is hidden.
    QRect FBtnRect;

private:
    friend class OutlookBarModel;
    friend class TGXOutlookItem;
    void itemChanged();

    OutlookBarModel* FBar;
    QString FCaption;
    int FIndex = -1;
    bool FVisible = true;
    std::vector<std::unique_ptr<TGXOutlookItem>> FItems;
};

}  // namespace ui
