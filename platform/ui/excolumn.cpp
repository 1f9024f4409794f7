#include "excolumn.h"

#include "dbexgridcolumns.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

TExColumn::TExColumn(const QString& fieldName) : fieldName(fieldName) {}

int TExColumn::index() const
{
    return owner_ ? owner_->indexOf(this) : -1;
}

void TExColumn::changed(int what)
{
    if (owner_)
        owner_->columnChanged(*this, TDBExGridColumns::Change(what));
}

void TExColumn::assign(const TExColumn& o)
{
    if (&o == this)
        return;
    if (owner_)
        owner_->beginUpdate();
    fieldName = o.fieldName;
    pickList = o.pickList;
    buttonStyle = o.buttonStyle;
    onCloseUpPickList = o.onCloseUpPickList;
    titleCaption_ = o.titleCaption_;
    defaultCaption_ = o.defaultCaption_;
    titleAlignment_ = o.titleAlignment_;
    alignment_ = o.alignment_;
    defaultAlignment_ = o.defaultAlignment_;
    alignmentSet_ = o.alignmentSet_;
    readOnly_ = o.readOnly_;
    visible_ = o.visible_;
    width_ = o.width_;
    widthSet_ = o.widthSet_;
    defaultWidth_ = o.defaultWidth_;
    fixedWidth_ = o.fixedWidth_;
    boolAsBmp_ = o.boolAsBmp_;
    minWidth_ = o.minWidth_;
    maxWidth_ = o.maxWidth_;
    maxDecim_ = o.maxDecim_;
    maxLength_ = o.maxLength_;
    charCase_ = o.charCase_;
    original_ = o.original_;
    pracovny_ = o.pracovny_;
    widthBeforeHide_ = o.widthBeforeHide_;
    if (owner_)
        owner_->endUpdate();
}

void TExColumn::setCaption(const QString& c)
{
    if (titleCaption_ == c)
        return;
    titleCaption_ = c;
    changed(TDBExGridColumns::Title);
}

void TExColumn::setTitleAlignment(Qt::Alignment a)
{
    titleAlignment_ = a;
    changed(TDBExGridColumns::Title);
}

Qt::Alignment TExColumn::alignment() const
{
    const Qt::Alignment a = alignmentSet_ ? alignment_ : defaultAlignment_;
    if (boolAsBmp_)
        return (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    return a;
}

void TExColumn::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    alignmentSet_ = true;
    changed(TDBExGridColumns::Look);
}

void TExColumn::setReadOnly(bool r)
{
    if (readOnly_ == r)
        return;
    readOnly_ = r;
    changed(TDBExGridColumns::Look);
}

void TExColumn::setBoolAsBmp(bool b)
{
    if (boolAsBmp_ == b)
        return;
    boolAsBmp_ = b;
    changed(TDBExGridColumns::Look);
}

int TExColumn::clampWidth(int w) const
{
    w = std::max(w, minWidth_);
    if (maxWidth_ > 0)
        w = std::min(w, maxWidth_);
    return w;
}

int TExColumn::width() const
{
    if (!visible_ && pracovny_ >= 0)
        return pracovny_;
    return storedWidth();
}

void TExColumn::setWidth(int w)
{
    // Only the form's own set-up may size a fixed column; the user and the grid may not.
    if (fixedWidth_ && owner_ && !owner_->loading())
        return;
    writeWidth(w);
}

void TExColumn::writeWidth(int w)
{
    if (!widthSet_ && w == defaultWidth_)
        return;
    w = clampWidth(w);
    if (widthSet_ && width_ == w)
        return;
    width_ = w;
    widthSet_ = true;
    changed(TDBExGridColumns::Width);
}

void TExColumn::setMinWidth(int w)
{
    if (w < 0) {
        if (owner_ && owner_->loading())
            return;
        throw std::invalid_argument("DBExGrid: MinWidth must be >= then 0");
    }
    minWidth_ = w;
    if (maxWidth_ > 0 && maxWidth_ < w)
        maxWidth_ = w;
    if (storedWidth() < w) {
        auto hold = owner_ ? owner_->holdInitialization() : TDBExGridColumns::InitHold();
        writeWidth(w);
    }
}

void TExColumn::setMaxWidth(int w)
{
    if (w <= 0) {
        maxWidth_ = 0;
        return;
    }
    maxWidth_ = w;
    if (minWidth_ > w)
        minWidth_ = w;
    if (storedWidth() > w) {
        auto hold = owner_ ? owner_->holdInitialization() : TDBExGridColumns::InitHold();
        writeWidth(w);
    }
}

void TExColumn::setVisible(bool v)
{
    if (visible_ == v)
        return;
    if (owner_) {
        owner_->setColumnVisible(*this, v);
        return;
    }
    if (!v)
        widthBeforeHide_ = storedWidth();
    visible_ = v;
}

}  // namespace ui
