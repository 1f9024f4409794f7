#include "animate.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include <cmath>

namespace ui {

Animate::Animate(QWidget* parent) : QWidget(parent) {}

void Animate::setCommonAVI(CommonAVI animation)
{
    setActive(false);
    common_ = animation;
    if (animation != CommonAVI::None)
        resName_.clear();
    update();
}

void Animate::setResName(const QString& name)
{
    setActive(false);
    resName_ = name;
    if (!name.isEmpty())
        common_ = CommonAVI::None;
    update();
}

bool Animate::drawable() const
{
    return common_ == CommonAVI::FindFile
           || (common_ == CommonAVI::None && resName_.compare(QLatin1String(FindFileResource), Qt::CaseInsensitive) == 0);
}

void Animate::setActive(bool on)
{
    if (on == active())
        return;
    if (!on) {
        killTimer(timer_);
        timer_ = 0;
        update();
        return;
    }
    if (!drawable())
        throw EAnimateError(CannotOpen);
    frame_ = 0;
    timer_ = startTimer(80);
    update();
}

void Animate::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_) {
        QWidget::timerEvent(event);
        return;
    }
    frame_ = (frame_ + 1) % FrameCount;
    update();
}

void Animate::paintEvent(QPaintEvent*)
{
    if (!drawable())
        return;
    // A sheet of paper and a magnifying glass that circles over it.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const QRectF sheet(width() / 2.0 - side * 0.3, height() / 2.0 - side * 0.4, side * 0.6, side * 0.8);
    const qreal fold = side * 0.15;
    QPainterPath page;
    page.moveTo(sheet.topLeft());
    page.lineTo(sheet.right() - fold, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + fold);
    page.lineTo(sheet.bottomRight());
    page.lineTo(sheet.bottomLeft());
    page.closeSubpath();
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(palette().color(QPalette::Base));
    p.drawPath(page);
    for (int line = 1; line <= 4; ++line) {
        const qreal y = sheet.top() + sheet.height() * line / 5.0;
        p.drawLine(QPointF(sheet.left() + side * 0.08, y), QPointF(sheet.right() - side * 0.08, y));
    }
    const qreal angle = 2 * M_PI * frame_ / FrameCount;
    const QPointF lens = sheet.center() + QPointF(std::cos(angle), std::sin(angle)) * side * 0.18;
    const qreal radius = side * 0.14;
    p.setBrush(QColor(200, 225, 255, 160));
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.drawEllipse(lens, radius, radius);
    p.setPen(QPen(palette().color(QPalette::WindowText), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lens + QPointF(radius, radius) * 0.7, lens + QPointF(radius, radius) * 1.5);
}

}  // namespace ui
