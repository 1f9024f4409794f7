#pragma once
// Windows that fit the screen they are on: a window no larger than the screen's available
// area (its pages scroll instead), a stored placement pulled back onto a screen, and the
// title bar never above the top of the screen. The rules work on rectangles so that they
// are tested without a screen; the widget routines apply them.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QWidget;

namespace ui {

// The window's size cut to the available area, leaving room for the frame.
QSize fitSize(const QSize& wanted, const QRect& available, const QMargins& frame);

// A window frame placed on the available area of a screen: the screen holding most of it,
// else the first one (the primary). The frame keeps its place where it fits, is shortened
// and narrowed to the area, and is moved so that its top (the title bar) and its left edge
// lie inside the area.
QRect placeOnScreen(const QRect& frame, const QList<QRect>& availableAreas);

// The available areas of all screens, the primary first.
QList<QRect> availableAreas();
// The available area of the screen a window is on (or the primary).
QRect availableArea(const QWidget* window);
// The frame around the client area of a top-level window: the real one once the window
// manager has framed it, else an estimate of a usual title bar and border.
QMargins frameMargins(const QWidget* window);

// Resizes a top-level window to fit its screen and moves it onto the screen.
void fitToScreen(QWidget* window);

// A scroll area that asks for its page's full size, so that a window of such pages is
// as large as its pages where the screen allows and scrolls a page only where it does not.
class PageScrollArea : public QScrollArea {
public:
    explicit PageScrollArea(QWidget* page, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace ui
