#pragma once
// The state and rules of the navigation bar without any painting: groups and items, the
// open group and selected item, scrolling, layout rectangles, hit testing and the mouse
// protocol. The widget feeds it mouse events and paints what it lays out.

#include "gxoutlookitems.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

enum TGXOutlookFrameStyle { fsRaised, fsLowered, fsButton, fsNone, fsRowRaised, fsRowLowered, fsRowButton };
enum TGXScrollBtnStyle { sbButton, sbSlider };
enum TGXHitResult { hrNone, hrSection, hrIcon, hrButton, hrIconText };

// What lies under a point. For hrButton the index is 0 for the up and 1 for the down button.
struct OutlookHit {
    TGXHitResult kind = hrNone;
    int index = -1;
    bool operator==(const OutlookHit&) const = default;
};

// Text and icon sizes the layout needs; the widget measures them with its fonts.
struct OutlookBarMetrics {
    int buttonTextHeight = 16;  // "Wg" in the group button font
    int itemTextHeight = 16;    // "Wg" in the item font
    QSize iconSize{32, 32};
    int scrollButtonSize = 16;  // the system's scroll bar width
    // The height of a caption laid out in the given width; one text line when not set.
    std::function<int(const QString& caption, int width)> captionHeight;
};

class OutlookBarModel {
public:
    OutlookBarModel();
    ~OutlookBarModel();
    OutlookBarModel(const OutlookBarModel&) = delete;
    OutlookBarModel& operator=(const OutlookBarModel&) = delete;

    // --- Groups ---
    // Appends an empty group; it opens when no group is open.
    TGXOutlookItems& Add();
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    int VisibleCount() const;
    TGXOutlookItems& Groups(int index) const { return *FList.at(static_cast<size_t>(index)); }
    TGXOutlookItems& operator[](int index) const { return Groups(index); }

    // --- Open group, selection, scrolling ---
    int SelectedButton() const { return FSelectedButton; }
    void setSelectedButton(int index);
    int SelectedItem() const { return FSelectedItem; }
    void setSelectedItem(int index);
    int TopIndex() const { return FTopIndex; }
    // Items that fit the items area, from the last layout.
    int VisibleItems() const { return FVisibleItems; }
    // Moves the first shown item to the previous (-1) or next (+1) visible item.
    void scroll(int direction);

    // --- Appearance that changes the layout ---
    TGXOutlookFrameStyle FrameStyle = fsButton;
    TGXScrollBtnStyle ScrollBtnStyle = sbButton;
    int Spacing = 10;
    int TopSpacing = 4;
    bool WordWrap = false;
    bool StripAccChar = true;
    // Every "&" removed when StripAccChar is on.
    QString displayCaption(const QString& caption) const;

    // --- Layout and hit testing ---
    void layout(const QRect& client, const OutlookBarMetrics& metrics);
    int ButtonHeight() const { return FButtonHeight; }
    QRect SliderRect() const { return FSliderRect; }
    QRect TopBtn() const { return FTopBtn; }
    QRect BottomBtn() const { return FBottomBtn; }
    OutlookHit HitTest(const QPoint& point) const;

    // --- Mouse protocol (left button) ---
    void mousePress(const QPoint& point);
    void mouseMove(const QPoint& point);
    void mouseRelease(const QPoint& point);
    void mouseLeave();
    OutlookHit Tracking() const { return FTracking; }
    OutlookHit MouseOver() const { return FMouseOver; }

    // --- Keyboard (the widget feeds it keys) ---
    // Selects the next (+1) or previous (-1) visible, enabled item of the open group, from
    // the selected one or, with none, from the start (the end); false when there is none.
    bool stepItem(int direction);
    // Opens the next (+1) or previous (-1) visible group; false when there is none.
    bool stepGroup(int direction);
    // Runs the selected item as a click on its icon does; false without an enabled one.
    bool clickSelected();

    // --- Events ---
    std::function<void(TGXOutlookItem&)> OnItemClick;      // an icon was clicked (also a disabled one)
    std::function<void(TGXOutlookItem&)> OnItemTextClick;  // a caption was clicked
    std::function<void()> OnChange;                         // open group or selected item changed
    std::function<void(bool& allowChange)> OnChanging;      // before a group button or icon acts
    // Asks the view to repaint.
    std::function<void()> onInvalidate;

    // Called on every change of a group or an item.
    void invalidate();

private:
    friend class TGXOutlookItems;
    void groupVisibilityChanged(TGXOutlookItems& group);
    void itemDeleting(TGXOutlookItems& group, int index);
    void itemsSwapped(TGXOutlookItems& group, int first, int second);
    void groupAssigned(TGXOutlookItems& group);
    int firstVisibleGroup() const;
    int nearestVisibleGroup(int index) const;
    void change();
    // Raises OnChanging: allowed, refused (repainted), or the handler destroyed the bar.
    enum class Changing { Allowed, Refused, Gone };
    Changing askChanging();
    // The rules of a released click on an item's icon or caption (also the keyboard's).
    void releaseOnItem(const OutlookHit& hit);

    std::vector<std::unique_ptr<TGXOutlookItems>> FList;
    int FSelectedButton = -1;
    int FSelectedItem = -1;
    int FTopIndex = 0;
    int FVisibleItems = 0;
    int FButtonHeight = 0;
    QRect FSliderRect;
    QRect FTopBtn;
    QRect FBottomBtn;
    OutlookHit FTracking;
    OutlookHit FMouseOver;
    // Lets a click handler delete the bar without the model touching freed memory after it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
