#include "screenfit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

QSize fitSize(const QSize& wanted, const QRect& available, const QMargins& frame)
{
    const int w = available.width() - frame.left() - frame.right();
    const int h = available.height() - frame.top() - frame.bottom();
    return QSize(std::max(1, std::min(wanted.width(), w)), std::max(1, std::min(wanted.height(), h)));
}

QRect placeOnScreen(const QRect& frame, const QList<QRect>& availableAreas)
{
    if (availableAreas.isEmpty())
        return frame;
    QRect area = availableAreas.first();
    qint64 best = 0;
    for (const QRect& a : availableAreas) {
        const QRect common = a.intersected(frame);
        const qint64 size = qint64(common.width()) * common.height();
        if (size > best) {
            best = size;
            area = a;
        }
    }
    QRect r = frame;
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            areas << s->availableGeometry();
    return areas;
}

QRect availableArea(const QWidget* window)
{
    if (window)
        if (QScreen* s = window->screen())
            return s->availableGeometry();
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

QMargins frameMargins(const QWidget* window)
{
    if (window && window->windowHandle()) {
        const QMargins m = window->windowHandle()->frameMargins();
        if (!m.isNull())
            return m;
    }
    // Not framed yet: a title bar of about two text lines and thin borders.
    const int line = window ? QFontMetrics(window->font()).height() : 16;
    return QMargins(4, 2 * line, 4, 4);
}

void fitToScreen(QWidget* window)
{
    if (!window)
        return;
    const QRect area = availableArea(window);
    const QMargins m = frameMargins(window);
    const QSize wanted = window->isVisible() ? window->size() : window->size().expandedTo(window->sizeHint());
    const QSize fit = fitSize(wanted, area, m);
    if (fit != window->size())
        window->resize(fit);
    if (!window->isVisible())
        return;   // a dialog is placed by Qt when it shows, within the screen
    const QRect frame = placeOnScreen(QRect(window->geometry().topLeft() - QPoint(m.left(), m.top()),
                                            fit.grownBy(m)),
                                      QList<QRect>{area});
    window->move(frame.topLeft());
}

PageScrollArea::PageScrollArea(QWidget* page, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(page->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(page);
}

QSize PageScrollArea::sizeHint() const
{
    const QWidget* page = widget();
    return page ? page->sizeHint().expandedTo(page->minimumSizeHint()) : QScrollArea::sizeHint();
}

QSize PageScrollArea::minimumSizeHint() const
{
    // Room for a scroll bar either way and a little of the page.
    const int bar = verticalScrollBar()->sizeHint().width();
    return QSize(6 * bar, 4 * bar);
}

}  // namespace ui
