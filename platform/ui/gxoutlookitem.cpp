#include "gxoutlookitem.h"

#include "gxitemactionlink.h"
#include "gxoutlookitems.h"

namespace ui {

TGXOutlookItem::TGXOutlookItem(TGXOutlookItems* collection) : FCollection(collection) {}

TGXOutlookItem::~TGXOutlookItem() = default;

QObject* TGXOutlookItem::Action() const
{
    return FActionLink ? FActionLink->action() : nullptr;
}

void TGXOutlookItem::setAction(QObject* action)
{
    if (action == Action())
        return;
    FActionLink.reset();
    if (action)
        FActionLink = std::make_unique<TGXItemActionLink>(*this, action);
    changed();
}

void TGXOutlookItem::setCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    changed();
}

void TGXOutlookItem::setEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    changed();
}

void TGXOutlookItem::setImageIndex(int index)
{
    if (index == FImageIndex)
        return;
    FImageIndex = index;
    changed();
}

void TGXOutlookItem::setVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    changed();
}

void TGXOutlookItem::Click()
{
    if (OnClick) {
        // A copy: the handler may delete this item.
        const std::function<void()> handler = OnClick;
        handler();
    }
    else if (FActionLink && FActionLink->action())
        FActionLink->execute();
}

void TGXOutlookItem::Assign(const TGXOutlookItem& source)
{
    FCaption = source.FCaption;
    FEnabled = source.FEnabled;
    FImageIndex = source.FImageIndex;
    FVisible = source.FVisible;
    Tag = source.Tag;
    OnClick = source.OnClick;
    FData = source.FData;
    FActionLink.reset();
    if (QObject* action = source.Action()) {
        FActionLink = std::make_unique<TGXItemActionLink>(*this, action);
        // The copy shows what the source shows, even where that differs from the action.
        FCaption = source.FCaption;
        FEnabled = source.FEnabled;
        FVisible = source.FVisible;
    }
    changed();
}

int TGXOutlookItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TGXOutlookItem::changed()
{
    if (FCollection)
        FCollection->itemChanged();
}

}  // namespace ui
