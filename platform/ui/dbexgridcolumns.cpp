#include "dbexgridcolumns.h"

#include <algorithm>

namespace ui {

namespace {

// a / b rounded to the nearest integer, halves to even; b > 0.
int roundHalfEven(qint64 a, qint64 b)
{
    qint64 q = a / b;
    qint64 r = a % b;
    if (r < 0) {   // floor division
        --q;
        r += b;
    }
    const qint64 twice = 2 * r;
    if (twice > b || (twice == b && (q & 1)))
        ++q;
    return int(q);
}

}  // namespace

TDBExGridColumns::TDBExGridColumns() = default;
TDBExGridColumns::~TDBExGridColumns() = default;

TExColumn& TDBExGridColumns::add(const QString& fieldName)
{
    auto c = std::make_unique<TExColumn>(fieldName);
    c->owner_ = this;
    columns_.push_back(std::move(c));
    columnChanged(*columns_.back(), Structure);
    return *columns_.back();
}

int TDBExGridColumns::indexOf(const TExColumn* c) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == c)
            return int(i);
    return -1;
}

void TDBExGridColumns::removeAt(int i)
{
    columns_.erase(columns_.begin() + i);
    if (updating_ > 0)
        changedInUpdate_ = true;
    else if (onChange)
        onChange(-1, Structure);
}

void TDBExGridColumns::clear()
{
    columns_.clear();
    if (updating_ > 0)
        changedInUpdate_ = true;
    else if (onChange)
        onChange(-1, Structure);
}

void TDBExGridColumns::move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    auto c = std::move(columns_[size_t(from)]);
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(c));
    if (updating_ > 0)
        changedInUpdate_ = true;
    else if (onChange)
        onChange(-1, Structure);
}

void TDBExGridColumns::assign(const TDBExGridColumns& other)
{
    if (&other == this)
        return;
    beginUpdate();
    beginLoading();
    columns_.clear();
    for (const auto& src : other.columns_) {
        auto c = std::make_unique<TExColumn>();
        c->owner_ = this;
        c->assign(*src);
        columns_.push_back(std::move(c));
    }
    changedInUpdate_ = true;
    endLoading();
    endUpdate();
}

TExColumn* TDBExGridColumns::getColumnByFieldName(const QString& fieldName) const
{
    for (const auto& c : columns_)
        if (c->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

int TDBExGridColumns::gridColumnIndex(const QString& fieldName) const
{
    for (int i = count() - 1; i >= 0; --i)
        if (columns_[size_t(i)]->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDBExGridColumns::endUpdate()
{
    if (updating_ > 0 && --updating_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        if (onChange)
            onChange(-1, Structure);
    }
}

void TDBExGridColumns::columnChanged(TExColumn& c, Change what)
{
    if (updating_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (onChange)
        onChange(what == Structure ? -1 : indexOf(&c), what);
}

// ---------------------------------------------------------------- proportional widths

void TDBExGridColumns::initializeColumns(int gridWidth)
{
    gridWidth_ = gridWidth;
    int sum = 0;
    for (const auto& c : columns_) {
        if (c->visible() && !c->fixedWidth())
            sum += c->width();
        c->setOriginal(c->width());
    }
    sirkaStlpcov_ = sum;
    rozdiel_ = gridWidth - sum;
    resize(gridWidth);
}

void TDBExGridColumns::resize(int gridWidth)
{
    gridWidth_ = gridWidth;
    if (colWidthsChange_ > 0 || !autoResizeCol_ || sirkaStlpcov_ <= 0)
        return;
    ++resizingGrid_;
    const qint64 room = qint64(gridWidth) - rozdiel_;
    int sum = 0;
    for (const auto& c : columns_) {
        if (c->fixedWidth())
            continue;
        int w = roundHalfEven(qint64(c->original()) * room, sirkaStlpcov_);
        w = std::max(w, c->minWidth());
        if (c->maxWidth() > 0)
            w = std::min(w, c->maxWidth());
        c->setPracovny(w);
        if (c->visible())
            sum += w;
    }
    // Rounding and the limits leave pixels over or short: hand them out one by one.
    int rest = gridWidth - sum - rozdiel_;
    while (rest != 0) {
        const int step = rest > 0 ? 1 : -1;
        bool any = false;
        for (const auto& c : columns_) {
            if (!c->visible() || c->fixedWidth())
                continue;
            const int w = c->pracovny() + step;
            if (w < c->minWidth() || (c->maxWidth() > 0 && w > c->maxWidth()))
                continue;
            c->setPracovny(w);
            rest -= step;
            any = true;
            if (rest == 0)
                break;
        }
        if (!any)
            break;
    }
    for (const auto& c : columns_)
        if (!c->fixedWidth())
            c->setWidth(c->pracovny());
    --resizingGrid_;
}

void TDBExGridColumns::colWidthsChanged(const QList<int>& shownWidths, int gridWidth, int scrollBarExtent)
{
    ++colWidthsChange_;
    if (resizingGrid_ == 0) {
        beginUpdate();
        for (int i = 0; i < count() && i < shownWidths.size(); ++i) {
            TExColumn& c = at(i);
            if (c.fixedWidth() || !c.visible())
                continue;   // a fixed column keeps its width: a dragged border snaps back
            c.setWidth(shownWidths[i]);
        }
        endUpdate();
    }
    --colWidthsChange_;
    if (resizingGrid_ == 0 && neinicializovat_ == 0) {
        if (ibaRaz_) {
            ibaRaz_ = false;
            oneTimeAdjustment(scrollBarExtent);
        }
        initializeColumns(gridWidth);
    }
}

void TDBExGridColumns::oneTimeAdjustment(int scrollBarExtent)
{
    // Column widths were designed beside an 18-pixel scroll bar.
    if (scrollBarExtent == 18)
        return;
    TExColumn* widest = nullptr;
    for (const auto& c : columns_)
        if (!c->fixedWidth() && (!widest || c->width() > widest->width()))
            widest = c.get();
    if (!widest)
        return;
    const int w = widest->width() - scrollBarExtent + 18;
    if (widest->minWidth() > w)
        widest->minWidth_ = std::max(0, w);
    widest->setWidth(w);
}

void TDBExGridColumns::setColumnVisible(TExColumn& c, bool visible)
{
    InitHold hold(this);
    if (!visible)
        c.widthBeforeHide_ = c.storedWidth();
    c.visible_ = visible;
    if (visible && !loading()) {
        // Back at the width the resize computed for it meanwhile, else where it was.
        const int w = c.pracovny() >= 0 ? c.pracovny() : c.widthBeforeHide();
        if (w > 0)
            c.writeWidth(w);
    }
    if (!loading() && autoResizeCol_) {
        // Sections carry their own grid line, so only a fixed column changes the free room.
        if (c.fixedWidth())
            rozdiel_ += visible ? c.storedWidth() : -c.storedWidth();
        resize(gridWidth_);
    }
    columnChanged(c, Visibility);
}

}  // namespace ui
