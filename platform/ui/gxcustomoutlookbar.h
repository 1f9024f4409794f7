#pragma once
// The navigation bar: a stack of group buttons, one open group showing its items as large
// icons with captions, scroll buttons when they do not fit, hover and selection. Painting
// only; the groups, the state and the mouse rules are in OutlookBarModel.

#include "outlookbarmodel.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace ui {

class TGXCustomOutlookBar : public QWidget {
    Q_OBJECT
public:
    explicit TGXCustomOutlookBar(QWidget* parent = nullptr);
    ~TGXCustomOutlookBar() override;

    OutlookBarModel& model() { return model_; }
    const OutlookBarModel& model() const { return model_; }

    // The groups and the state, as the program addresses them.
    TGXOutlookItems& Add() { return model_.Add(); }
    void Delete(int index) { model_.Delete(index); }
    void Clear() { model_.Clear(); }
    int Count() const { return model_.Count(); }
    int VisibleCount() const { return model_.VisibleCount(); }
    TGXOutlookItems& Groups(int index) const { return model_.Groups(index); }
    int SelectedButton() const { return model_.SelectedButton(); }
    void setSelectedButton(int index) { model_.setSelectedButton(index); }
    int SelectedItem() const { return model_.SelectedItem(); }
    void setSelectedItem(int index) { model_.setSelectedItem(index); }
    OutlookHit HitTest(const QPoint& point);

    // Look. A colour that is not valid means no fill (the highlight is off by default).
    QPixmap Background;
    QFont ButtonFont;
    QFont SelectedFont;
    QFont ItemHightlightFont;
    QColor ItemHightlightColor;
    QColor ButtonColor;
    // The icons the items' ImageIndex points into; without them icons are 32 x 32 and empty.
    void setImages(const QList<QIcon>& images, const QSize& iconSize);
    // Applies a changed look or model setting (frame style, spacing, fonts ...).
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Up and Down choose an item, Page Up and Page Down (or Ctrl with the arrows) a group,
    // Home and End the first and last item; Enter and Space run the chosen item.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    OutlookBarMetrics metrics() const;
    void paintItem(QPainter& painter, const TGXOutlookItem& item, int index);
    void paintScrollButton(QPainter& painter, const QRect& rect, bool up, bool pressed);

    OutlookBarModel model_;
    QList<QIcon> images_;
    QSize iconSize_{32, 32};
};

}  // namespace ui
