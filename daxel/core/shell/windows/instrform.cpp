#include "daxel/core/shell/windows/instrform.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace daxel {

namespace {

// Draws a row piece by piece in its colours, with a red ">" on yellow before the marked row.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(int marked, QObject* parent) : QStyledItemDelegate(parent), marked_(marked) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QFontMetrics fm(option.font);
        const int charWidth = fm.averageCharWidth();
        if (index.row() == marked_ && marked_ > 0) {
            const QRect mark(option.rect.left() + 2, option.rect.top(), charWidth, option.rect.height());
            painter->fillRect(mark, Qt::yellow);
            painter->setPen(Qt::red);
            painter->drawText(mark, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(">"));
        }
        int x = option.rect.left() + 2 * charWidth;
        for (const RowPiece& piece : SplitRow(index.data().toString())) {
            static const QColor colours[] = {Qt::black, Qt::blue, QColor(128, 128, 0), Qt::red};
            painter->setPen(selected ? option.palette.highlightedText().color() : colours[piece.colour]);
            painter->drawText(QRect(x, option.rect.top(), option.rect.right() - x, option.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            x += fm.horizontalAdvance(piece.text);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), QFontMetrics(option.font).height() + 2};
    }

private:
    int marked_;
};

}  // namespace

TInstrForm::TInstrForm(const TMRowText& text, const QString& key, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InstrForm"));
    setWindowTitle(text.title());
    marked_ = text.rowOf(key);
    grid_ = new QListWidget(this);
    grid_->setObjectName(QStringLiteral("dgText"));
    grid_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid_->setUniformItemSizes(true);
    grid_->setItemDelegate(new RowDelegate(marked_, grid_));
    grid_->addItems(text.rows());
    auto* status = new QLabel(QStringLiteral("Esc  Späť"), this);
    status->setObjectName(QStringLiteral("StatusBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addWidget(status);
    if (grid_->count() > 0) {
        grid_->setCurrentRow(marked_);
        grid_->scrollToItem(grid_->item(marked_), QAbstractItemView::PositionAtTop);
    }
}

void TInstrForm::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = grid_->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Left:
    case Qt::Key_Right: break;
    default: QDialog::keyPressEvent(event); return;
    }
    event->accept();
}

void ShowInstructions(const TMRowText& text, const QString& key, QWidget* parent)
{
    TInstrForm form(text, key, parent);
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

void ShowTextRows(const QStringList& lines, const QString& title, QWidget* parent)
{
    TMRowText text(title);
    text.AddLines(lines);
    ShowInstructions(text, QString(), parent);
}

}  // namespace daxel
