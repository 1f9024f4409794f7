#include "outlookbarmodel.h"

#include <algorithm>

namespace ui {

OutlookBarModel::OutlookBarModel() = default;

OutlookBarModel::~OutlookBarModel()
{
    *alive_ = false;
    // Items must not call back into a half-destroyed model.
    for (auto& group : FList)
        group->FBar = nullptr;
}

// --- Groups ------------------------------------------------------------------------

TGXOutlookItems& OutlookBarModel::Add()
{
    FList.push_back(std::make_unique<TGXOutlookItems>(this));
    FList.back()->FIndex = Count() - 1;
    invalidate();
    return *FList.back();
}

void OutlookBarModel::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FList[static_cast<size_t>(index)]->FBar = nullptr;
    FList.erase(FList.begin() + index);
    for (int i = 0; i < Count(); ++i)
        FList[static_cast<size_t>(i)]->FIndex = i;
    if (index < FSelectedButton) {
        --FSelectedButton;  // the same group stays open
    } else if (index == FSelectedButton) {
        FSelectedItem = -1;
        FTopIndex = 0;
        FSelectedButton = nearestVisibleGroup(std::min(index, Count() - 1));
        change();
    }
    FTracking = FMouseOver = {};
    invalidate();
}

void OutlookBarModel::Clear()
{
    const bool wasOpen = FSelectedButton >= 0;
    for (auto& group : FList)
        group->FBar = nullptr;
    FList.clear();
    FSelectedButton = FSelectedItem = -1;
    FTopIndex = 0;
    FTracking = FMouseOver = {};
    if (wasOpen)
        change();
    invalidate();
}

int OutlookBarModel::VisibleCount() const
{
    return static_cast<int>(std::count_if(FList.begin(), FList.end(), [](const auto& g) { return g->Visible(); }));
}

int OutlookBarModel::firstVisibleGroup() const
{
    for (int i = 0; i < Count(); ++i)
        if (Groups(i).Visible())
            return i;
    return -1;
}

// The group itself when visible, else the nearest visible one before it, else after it.
int OutlookBarModel::nearestVisibleGroup(int index) const
{
    if (index < 0 || index >= Count())
        return -1;
    for (int i = index; i >= 0; --i)
        if (Groups(i).Visible())
            return i;
    for (int i = index + 1; i < Count(); ++i)
        if (Groups(i).Visible())
            return i;
    return -1;
}

void OutlookBarModel::groupVisibilityChanged(TGXOutlookItems& group)
{
    if (group.Visible() || group.Index() != FSelectedButton)
        return;
    FSelectedButton = nearestVisibleGroup(group.Index());
    FSelectedItem = -1;
    FTopIndex = 0;
    change();
}

void OutlookBarModel::itemDeleting(TGXOutlookItems& group, int index)
{
    if (group.Index() != FSelectedButton)
        return;
    if (index == FSelectedItem)
        setSelectedItem(-1);
    else if (index < FSelectedItem)
        --FSelectedItem;  // the same item stays selected
    const int remaining = group.Count() - 1;
    if (index < FTopIndex)
        --FTopIndex;  // the same item stays first
    FTopIndex = std::clamp(FTopIndex, 0, std::max(0, remaining - 1));
    FTracking = FMouseOver = {};
}

void OutlookBarModel::itemsSwapped(TGXOutlookItems& group, int first, int second)
{
    if (group.Index() != FSelectedButton)
        return;
    if (FSelectedItem == first)
        FSelectedItem = second;
    else if (FSelectedItem == second)
        FSelectedItem = first;
}

void OutlookBarModel::groupAssigned(TGXOutlookItems& group)
{
    if (group.Index() != FSelectedButton)
        return;
    FSelectedItem = -1;
    FTopIndex = 0;
    FTracking = FMouseOver = {};
}

void OutlookBarModel::invalidate()
{
    if (FSelectedButton < 0 && firstVisibleGroup() >= 0) {
        setSelectedButton(-1);  // opens the first visible group and comes back here
        return;
    }
    if (onInvalidate)
        onInvalidate();
}

void OutlookBarModel::change()
{
    if (const auto handler = OnChange)
        handler();
}

// --- Open group, selection, scrolling ----------------------------------------------

void OutlookBarModel::setSelectedButton(int index)
{
    if (index < 0)
        index = firstVisibleGroup();
    if (index >= Count() || index == FSelectedButton)
        return;
    if (index >= 0 && !Groups(index).Visible())
        return;
    FSelectedButton = index;
    FSelectedItem = -1;
    FTopIndex = 0;
    invalidate();
    change();
}

void OutlookBarModel::setSelectedItem(int index)
{
    if (index < 0)
        index = -1;
    if (FSelectedButton < 0)
        return;
    const TGXOutlookItems& group = Groups(FSelectedButton);
    if (index >= 0 && index < group.Count() && !group.Items(index).Visible())
        index = -1;
    if (index == FSelectedItem || index >= group.Count())
        return;
    FSelectedItem = index;
    if (index >= 0) {
        if (index < FTopIndex)
            FTopIndex = index;
        else if (FVisibleItems > 0 && index > FTopIndex + FVisibleItems - 1)  // not before the first layout
            FTopIndex = index - (FVisibleItems - 1);
        FTopIndex = std::max(0, FTopIndex);
    }
    invalidate();
    change();
}

void OutlookBarModel::scroll(int direction)
{
    if (FSelectedButton < 0 || direction == 0)
        return;
    const TGXOutlookItems& group = Groups(FSelectedButton);
    for (int i = FTopIndex + direction; i >= 0 && i < group.Count(); i += direction) {
        if (group.Items(i).Visible()) {
            FTopIndex = i;
            break;
        }
    }
    invalidate();
}

QString OutlookBarModel::displayCaption(const QString& caption) const
{
    if (!StripAccChar)
        return caption;
    QString stripped = caption;
    stripped.remove(QLatin1Char('&'));
    return stripped;
}

// --- Layout and hit testing --------------------------------------------------------

void OutlookBarModel::layout(const QRect& client, const OutlookBarMetrics& metrics)
{
    FButtonHeight = metrics.buttonTextHeight + 8;
    const int bh = FButtonHeight;
    const int open = FSelectedButton;

    // Buttons down to the open group at the top, the rest at the bottom.
    int below = 0;
    for (int i = open + 1; open >= 0 && i < Count(); ++i)
        if (Groups(i).Visible())
            ++below;
    int y = client.top();
    int yBottom = client.top() + client.height() - below * bh;
    for (int i = 0; i < Count(); ++i) {
        TGXOutlookItems& group = Groups(i);
        if (!group.Visible()) {
            group.FBtnRect = QRect();
        } else if (open < 0 || i <= open) {
            group.FBtnRect = QRect(client.left(), y, client.width(), bh);
            y += bh;
        } else {
            group.FBtnRect = QRect(client.left(), yBottom, client.width(), bh);
            yBottom += bh;
        }
        for (int j = 0; j < group.Count(); ++j)
            group.Items(j).FIconRect = group.Items(j).FTextRect = QRect();
    }
    const int sliderHeight = std::max(0, client.top() + client.height() - below * bh - y);
    FSliderRect = open >= 0 ? QRect(client.left(), y, client.width(), sliderHeight) : QRect();
    FTopBtn = FBottomBtn = QRect();
    FVisibleItems = 0;
    if (open < 0)
        return;

    const QRect area = FSliderRect;
    const QSize icon = metrics.iconSize;
    FVisibleItems = area.height() / std::max(1, metrics.itemTextHeight + icon.height() + 12 + Spacing);
    TGXOutlookItems& group = Groups(open);
    if (FTopIndex >= group.Count())
        FTopIndex = std::max(0, group.Count() - 1);

    const bool rows = FrameStyle == fsRowRaised || FrameStyle == fsRowLowered || FrameStyle == fsRowButton;
    const int areaEnd = area.top() + area.height();
    bool moreBelow = false;
    int itemTop = area.top() + TopSpacing;  // the icon's top; its frame lies 4 pixels around it
    for (int i = FTopIndex; i < group.Count(); ++i) {
        TGXOutlookItem& item = group.Items(i);
        if (!item.Visible())
            continue;
        const QString caption = displayCaption(item.Caption());
        const int textWidth = std::max(0, area.width() - 4);
        const int captionHeight =
            metrics.captionHeight ? metrics.captionHeight(caption, textWidth) : metrics.itemTextHeight;
        const int itemEnd = itemTop + icon.height() + 4 + captionHeight;
        if (itemEnd > areaEnd) {
            moreBelow = true;
            break;
        }
        item.FTextRect = QRect(area.left() + 2, itemTop + icon.height() + 4, textWidth, captionHeight);
        if (rows) {
            item.FIconRect = QRect(area.left(), itemTop - 4, area.width(), icon.height() + 8);
            item.FIconRect = item.FIconRect.united(item.FTextRect);
        } else {
            const int frameWidth = icon.width() + 8;
            item.FIconRect = QRect(area.left() + (area.width() - frameWidth) / 2, itemTop - 4, frameWidth,
                                   icon.height() + 8);
        }
        itemTop = itemEnd + Spacing;
    }
    bool moreAbove = false;
    for (int i = 0; i < FTopIndex && i < group.Count(); ++i)
        moreAbove = moreAbove || group.Items(i).Visible();

    if (ScrollBtnStyle == sbButton) {
        const int s = metrics.scrollButtonSize;
        const int x = area.left() + area.width() - 4 - s;
        if (moreAbove)
            FTopBtn = QRect(x, area.top() + 4, s, s);
        if (moreBelow)
            FBottomBtn = QRect(x, areaEnd - 4 - s, s, s);
    } else {
        if (moreAbove)
            FTopBtn = QRect(area.left(), area.top(), area.width(), 11);
        if (moreBelow)
            FBottomBtn = QRect(area.left(), areaEnd - 11, area.width(), 11);
    }
}

OutlookHit OutlookBarModel::HitTest(const QPoint& point) const
{
    if (FTopBtn.contains(point))
        return {hrButton, 0};
    if (FBottomBtn.contains(point))
        return {hrButton, 1};
    for (int i = 0; i < Count(); ++i)
        if (Groups(i).Visible() && Groups(i).FBtnRect.contains(point))
            return {hrSection, i};
    if (FSelectedButton >= 0) {
        const TGXOutlookItems& group = Groups(FSelectedButton);
        for (int i = 0; i < group.Count(); ++i) {
            const TGXOutlookItem& item = group.Items(i);
            if (!item.Visible())
                continue;
            if (item.FIconRect.contains(point))
                return {hrIcon, i};
            if (item.FTextRect.contains(point))
                return {hrIconText, i};
        }
    }
    return {};
}

// --- Mouse protocol ----------------------------------------------------------------

void OutlookBarModel::mousePress(const QPoint& point)
{
    FTracking = HitTest(point);
    invalidate();
}

void OutlookBarModel::mouseMove(const QPoint& point)
{
    const OutlookHit over = HitTest(point);
    if (over == FMouseOver)
        return;
    FMouseOver = over;
    invalidate();
}

void OutlookBarModel::mouseLeave()
{
    if (FMouseOver == OutlookHit{})
        return;
    FMouseOver = {};
    invalidate();
}

void OutlookBarModel::mouseRelease(const QPoint& point)
{
    const OutlookHit hit = HitTest(point);
    const OutlookHit pressed = FTracking;
    FTracking = {};
    FMouseOver = {};
    // Acts only when released over what was pressed, so a press can still be slid away.
    if (hit.kind == hrNone || !(hit == pressed)) {
        invalidate();
        return;
    }
    if (hit.kind == hrIcon || hit.kind == hrIconText) {
        releaseOnItem(hit);
        return;
    }
    if (hit.kind == hrSection && askChanging() != Changing::Allowed)
        return;
    switch (hit.kind) {
    case hrSection:
        setSelectedButton(hit.index);
        break;
    case hrButton:
        scroll(hit.index == 0 ? -1 : 1);
        break;
    default:
        break;
    }
    invalidate();
}

OutlookBarModel::Changing OutlookBarModel::askChanging()
{
    const auto alive = alive_;
    bool allow = true;
    if (const auto handler = OnChanging)
        handler(allow);
    if (!*alive)
        return Changing::Gone;
    if (!allow) {
        invalidate();
        return Changing::Refused;
    }
    return Changing::Allowed;
}

void OutlookBarModel::releaseOnItem(const OutlookHit& hit)
{
    const auto alive = alive_;
    if (hit.kind == hrIcon && askChanging() != Changing::Allowed)
        return;
    switch (hit.kind) {
    case hrIcon:
    case hrIconText: {
        if (FSelectedButton < 0 || hit.index >= Groups(FSelectedButton).Count())
            break;
        TGXOutlookItems& group = Groups(FSelectedButton);
        TGXOutlookItem* item = &group.Items(hit.index);
        if (item->Enabled())
            setSelectedItem(hit.index);
        if (hit.kind == hrIcon && item->Enabled()) {
            item->Click();
            // The click may rebuild or destroy the bar; report only an item that still exists.
            if (!*alive)
                return;
            const bool groupLeft =
                std::any_of(FList.begin(), FList.end(), [&](const auto& g) { return g.get() == &group; });
            if (!groupLeft || group.IndexOf(item) < 0)
                item = nullptr;
        }
        if (item) {
            // Copies: a handler may delete the bar.
            if (const auto handler = hit.kind == hrIcon ? OnItemClick : OnItemTextClick)
                handler(*item);
        }
        if (!*alive)
            return;
        break;
    }
    default:
        break;
    }
    invalidate();
}

bool OutlookBarModel::stepItem(int direction)
{
    if (FSelectedButton < 0)
        return false;
    const TGXOutlookItems& group = Groups(FSelectedButton);
    const int n = group.Count();
    int i = FSelectedItem >= 0 ? FSelectedItem + direction : (direction > 0 ? 0 : n - 1);
    for (; i >= 0 && i < n; i += direction) {
        if (group.Items(i).Visible() && group.Items(i).Enabled()) {
            setSelectedItem(i);
            return true;
        }
    }
    return false;
}

bool OutlookBarModel::stepGroup(int direction)
{
    for (int i = FSelectedButton + direction; i >= 0 && i < Count(); i += direction) {
        if (Groups(i).Visible()) {
            if (askChanging() != Changing::Allowed)
                return false;
            setSelectedButton(i);
            return true;
        }
    }
    return false;
}

bool OutlookBarModel::clickSelected()
{
    if (FSelectedButton < 0 || FSelectedItem < 0 || FSelectedItem >= Groups(FSelectedButton).Count())
        return false;
    const TGXOutlookItem& item = Groups(FSelectedButton).Items(FSelectedItem);
    if (!item.Visible() || !item.Enabled())
        return false;
    releaseOnItem({hrIcon, FSelectedItem});
    return true;
}

}  // namespace ui
