#include "gxcustomoutlookbar.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace ui {

TGXCustomOutlookBar::TGXCustomOutlookBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutlookBar"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);   // reached by Tab and driven by the keys
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted, nothing is erased first
    QPalette own = palette();
    own.setColor(QPalette::Window, own.color(QPalette::Dark));  // the button-shadow colour
    setPalette(own);
    ButtonColor = own.color(QPalette::Button);
    ButtonFont = font();
    ItemHightlightFont = font();
    SelectedFont = font();
    SelectedFont.setBold(true);
    model_.onInvalidate = [this] { update(); };
}

TGXCustomOutlookBar::~TGXCustomOutlookBar()
{
    model_.onInvalidate = nullptr;
}

QSize TGXCustomOutlookBar::sizeHint() const
{
    return QSize(100, 300);
}

void TGXCustomOutlookBar::setImages(const QList<QIcon>& images, const QSize& iconSize)
{
    images_ = images;
    iconSize_ = iconSize.isValid() ? iconSize : QSize(32, 32);
    refresh();
}

void TGXCustomOutlookBar::refresh()
{
    model_.invalidate();
}

OutlookBarMetrics TGXCustomOutlookBar::metrics() const
{
    OutlookBarMetrics m;
    m.buttonTextHeight = QFontMetrics(ButtonFont).height();
    const QFontMetrics itemMetrics(font());
    m.itemTextHeight = itemMetrics.height();
    m.iconSize = images_.isEmpty() ? QSize(32, 32) : iconSize_;
    m.scrollButtonSize = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool wrap = model_.WordWrap;
    m.captionHeight = [itemMetrics, wrap](const QString& caption, int width) {
        if (!wrap)
            return itemMetrics.height();
        return itemMetrics.boundingRect(QRect(0, 0, width, 0), Qt::AlignHCenter | Qt::TextWordWrap, caption).height();
    };
    return m;
}

void TGXCustomOutlookBar::relayout()
{
    model_.layout(contentsRect(), metrics());
}

OutlookHit TGXCustomOutlookBar::HitTest(const QPoint& point)
{
    relayout();
    return model_.HitTest(point);
}

void TGXCustomOutlookBar::paintEvent(QPaintEvent*)
{
    relayout();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));

    const QRect area = model_.SliderRect();
    if (!area.isEmpty()) {
        if (!Background.isNull())
            painter.drawTiledPixmap(area, Background);
        qDrawShadePanel(&painter, area, palette(), true, 1);
    }

    const OutlookHit tracking = model_.Tracking();
    for (int i = 0; i < model_.Count(); ++i) {
        const TGXOutlookItems& group = model_.Groups(i);
        if (!group.Visible() || group.FBtnRect.isEmpty())
            continue;
        const bool pressed = tracking == OutlookHit{hrSection, i};
        const QRect button = group.FBtnRect;
        painter.fillRect(button, ButtonColor);
        qDrawShadePanel(&painter, button, palette(), pressed, 1);
        painter.setFont(ButtonFont);
        painter.setPen(palette().color(QPalette::ButtonText));
        const QRect text = button.adjusted(4, 0, -4, 0).translated(pressed ? 1 : 0, pressed ? 1 : 0);
        painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(ButtonFont).elidedText(model_.displayCaption(group.Caption()), Qt::ElideRight,
                                                             text.width()));
    }

    if (model_.SelectedButton() >= 0) {
        painter.save();
        painter.setClipRect(area.adjusted(1, 1, -1, -1));
        const TGXOutlookItems& open = model_.Groups(model_.SelectedButton());
        for (int i = 0; i < open.Count(); ++i)
            if (open.Items(i).Visible() && !open.Items(i).FIconRect.isEmpty())
                paintItem(painter, open.Items(i), i);
        painter.restore();
    }

    if (!model_.TopBtn().isEmpty())
        paintScrollButton(painter, model_.TopBtn(), true, tracking == OutlookHit{hrButton, 0});
    if (!model_.BottomBtn().isEmpty())
        paintScrollButton(painter, model_.BottomBtn(), false, tracking == OutlookHit{hrButton, 1});
}

void TGXCustomOutlookBar::paintItem(QPainter& painter, const TGXOutlookItem& item, int index)
{
    const OutlookHit tracking = model_.Tracking();
    const OutlookHit over = model_.MouseOver();
    const auto onItem = [index](const OutlookHit& hit) {
        return (hit.kind == hrIcon || hit.kind == hrIconText) && hit.index == index;
    };
    const bool pressed = onItem(tracking);
    const bool hovered = onItem(over);
    const bool selected = model_.SelectedItem() == index;
    const TGXOutlookFrameStyle style = model_.FrameStyle;
    const bool buttonStyle = style == fsButton || style == fsRowButton;

    enum class Frame { None, Raised, Sunken } frame = Frame::None;
    bool highlight = false;
    QFont captionFont = font();
    if (pressed) {
        highlight = true;
        frame = Frame::Sunken;
    } else {
        if (hovered) {
            highlight = true;
            if (style == fsRaised || style == fsRowRaised || (buttonStyle && !selected))
                frame = Frame::Raised;
            else if (style == fsLowered || style == fsRowLowered)
                frame = Frame::Sunken;
        }
        if (selected && buttonStyle)
            frame = Frame::Sunken;
    }
    if (highlight) {
        if (ItemHightlightColor.isValid())
            painter.fillRect(item.FIconRect.adjusted(1, 1, -1, -1), ItemHightlightColor);
        captionFont = ItemHightlightFont;
    }
    if (selected && !pressed)
        captionFont = SelectedFont;
    if (frame != Frame::None) {
        // The bar's own colour is the button shadow: the frame's dark side is drawn darker,
        // or only its light half would show.
        QPalette framePalette = palette();
        framePalette.setColor(QPalette::Dark, palette().color(QPalette::Shadow));
        qDrawShadePanel(&painter, item.FIconRect, framePalette, frame == Frame::Sunken, 1);
    }

    const QSize icon = images_.isEmpty() ? QSize(32, 32) : iconSize_;
    if (item.ImageIndex() >= 0 && item.ImageIndex() < images_.size()) {
        const QPixmap pixmap =
            images_.at(item.ImageIndex()).pixmap(icon, item.Enabled() ? QIcon::Normal : QIcon::Disabled);
        const QPoint at(item.FIconRect.center().x() - icon.width() / 2 + 1, item.FIconRect.top() + 4);
        painter.drawPixmap(at, pixmap);
    }
    painter.setFont(captionFont);
    painter.setPen(palette().color(item.Enabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = Qt::AlignHCenter | Qt::AlignTop | (model_.WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(item.FTextRect, flags, model_.displayCaption(item.Caption()));
    if (selected && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.state |= QStyle::State_KeyboardFocusChange;   // styles draw it for the keyboard only
        focus.rect = item.FIconRect.united(item.FTextRect).adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette().color(QPalette::Window);
        QWidget::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TGXCustomOutlookBar::paintScrollButton(QPainter& painter, const QRect& rect, bool up, bool pressed)
{
    painter.fillRect(rect, ButtonColor);
    qDrawShadePanel(&painter, rect, palette(), pressed, 1);
    QStyleOption option;
    option.initFrom(this);
    option.rect = rect.adjusted(2, 2, -2, -2).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (option.rect.width() > option.rect.height() * 2)  // a strip: a small arrow in its middle
        option.rect = QRect(rect.center().x() - rect.height() / 2, rect.top() + 1, rect.height(), rect.height() - 2);
    style()->drawPrimitive(up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void TGXCustomOutlookBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    relayout();
    model_.mousePress(event->position().toPoint());
}

void TGXCustomOutlookBar::mouseMoveEvent(QMouseEvent* event)
{
    relayout();
    model_.mouseMove(event->position().toPoint());
}

void TGXCustomOutlookBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    relayout();
    // May run an agenda opener; nothing of this widget is touched afterwards.
    model_.mouseRelease(event->position().toPoint());
}

void TGXCustomOutlookBar::leaveEvent(QEvent* event)
{
    model_.mouseLeave();
    QWidget::leaveEvent(event);
}

void TGXCustomOutlookBar::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Up:
        handled = ctrl ? model_.stepGroup(-1) : model_.stepItem(-1);
        break;
    case Qt::Key_Down:
        handled = ctrl ? model_.stepGroup(1) : model_.stepItem(1);
        break;
    case Qt::Key_PageUp:
        handled = model_.stepGroup(-1);
        break;
    case Qt::Key_PageDown:
        handled = model_.stepGroup(1);
        break;
    case Qt::Key_Home:
        model_.setSelectedItem(-1);
        handled = model_.stepItem(1);
        break;
    case Qt::Key_End:
        model_.setSelectedItem(-1);
        handled = model_.stepItem(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        relayout();
        // May run an agenda opener; nothing of this widget is touched afterwards.
        model_.clickSelected();
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    if (!handled)
        QWidget::keyPressEvent(event);
}

void TGXCustomOutlookBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The keys need an item to start from.
    if (model_.SelectedItem() < 0)
        model_.stepItem(1);
    update();
}

void TGXCustomOutlookBar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TGXCustomOutlookBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

}  // namespace ui
