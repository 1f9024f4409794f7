#include "gxoutlookitems.h"

#include "outlookbarmodel.h"

#include <utility>

namespace ui {

TGXOutlookItems::TGXOutlookItems(OutlookBarModel* bar) : FBar(bar) {}

TGXOutlookItems::~TGXOutlookItems() = default;

TGXOutlookItem& TGXOutlookItems::Add()
{
    FItems.push_back(std::make_unique<TGXOutlookItem>(this));
    itemChanged();
    return *FItems.back();
}

void TGXOutlookItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    if (FBar)
        FBar->itemDeleting(*this, index);
    FItems.erase(FItems.begin() + index);
    itemChanged();
}

int TGXOutlookItems::IndexOf(const TGXOutlookItem* item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TGXOutlookItems::Assign(const TGXOutlookItems& source)
{
    if (&source == this)
        return;
    std::vector<std::unique_ptr<TGXOutlookItem>> copies;
    for (const auto& item : source.FItems) {
        auto copy = std::make_unique<TGXOutlookItem>(nullptr);
        copy->Assign(*item);
        copy->FCollection = this;
        copies.push_back(std::move(copy));
    }
    FCaption = source.FCaption;
    FItems = std::move(copies);
    if (FBar)
        FBar->groupAssigned(*this);
    itemChanged();
}

void TGXOutlookItems::Swap(int first, int second)
{
    if (first < 0 || second < 0 || first >= Count() || second >= Count() || first == second)
        return;
    std::swap(FItems[static_cast<size_t>(first)], FItems[static_cast<size_t>(second)]);
    if (FBar)
        FBar->itemsSwapped(*this, first, second);
    itemChanged();
}

void TGXOutlookItems::setCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    itemChanged();
}

void TGXOutlookItems::setVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (FBar)
        FBar->groupVisibilityChanged(*this);
    itemChanged();
}

void TGXOutlookItems::itemChanged()
{
    if (FBar)
        FBar->invalidate();
}

}  // namespace ui
