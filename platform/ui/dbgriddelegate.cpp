#include "dbgriddelegate.h"

#include "datasettablemodel.h"
#include "dbexinplaceedit.h"
#include "dbgrid.h"

#include "common/numerictextrule.h"
#include "db/field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace ui {

DbGridDelegate::DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    DatasetTableModel* model = grid_->gridModel();
    const int col = index.column();
    const TExColumn& c = model->columns().at(col);
    db::Field* f = model->columnField(col);

    auto* e = new TDBExInplaceEdit(parent);
    e->setCharCase(c.charCase());
    if (f) {
        switch (f->dataType()) {
        case db::FieldType::Float: e->setCharSet(TDBExInplaceEdit::CharSet::Float); break;
        case db::FieldType::Integer:
        case db::FieldType::SmallInt: e->setCharSet(TDBExInplaceEdit::CharSet::Integer); break;
        case db::FieldType::String:
            if (f->size() > 0)
                e->setMaxLength(f->size());
            break;
        default: break;
        }
        const bool numeric = f->dataType() == db::FieldType::Float || f->dataType() == db::FieldType::Integer
                             || f->dataType() == db::FieldType::SmallInt;
        if (numeric && c.maxLength() > 0) {
            e->setMaxLength(c.maxLength());
            common::NumericTextRule rule;
            rule.maxLength = c.maxLength();
            rule.maxDecim = c.maxDecim();
            e->setTextRule([rule](const QString& t) { return rule.accepts(t); });
        }
    }
    e->setEditStyle(model->editStyle(col));
    DbGrid* grid = grid_;
    e->canModify = [grid, col] { return grid->editorMayModify(col); };
    e->listProvider = [model, col] { return model->listItems(col); };
    e->onListChosen = [grid, col, e](int i, const QString& v) { grid->listChosen(col, i, v, e); };
    connect(e, &TDBExInplaceEdit::editButtonClicked, grid_, &DbGrid::editButtonClick);
    editor_ = e;
    return e;
}

void DbGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == editor_)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* e = qobject_cast<TDBExInplaceEdit*>(editor);
    if (!e)
        return;
    // The record's changes reach an open editor only while the user has not typed in it.
    const QString t = index.data(Qt::EditRole).toString();
    if (!e->isModified() && e->text() != t)
        e->loadText(t);
}

void DbGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = qobject_cast<TDBExInplaceEdit*>(editor);
    if (!e || !e->isModified())
        return;
    const QString text = e->text();
    if (model->setData(index, text, Qt::EditRole)) {
        e->setModified(false);
        return;
    }
    if (std::exception_ptr err = grid_->gridModel()->takeError())
        grid_->commitFailed(index, text, err);
}

void DbGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool DbGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !(ke->modifiers() & Qt::ControlModifier)) {
            // Enter takes the text and posts the record, as the old grid did.
            grid_->editorEnter(qobject_cast<QWidget*>(object));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void DbGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QVariant bg = index.data(Qt::BackgroundRole);
    const QVariant fg = index.data(Qt::ForegroundRole);
    if ((opt.state & QStyle::State_Selected) && (bg.isValid() || fg.isValid())) {
        // The cell-style callback decides the selected row's colours too.
        opt.state &= ~QStyle::State_Selected;
        if (bg.isValid())
            opt.backgroundBrush = bg.value<QColor>();
        if (fg.isValid())
            opt.palette.setColor(QPalette::Text, fg.value<QColor>());
    }
    if (!grid_->gridModel()->isCheckBoxColumn(index.column())) {
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    paintCheckBox(painter, opt, checked);
}

void DbGridDelegate::paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const
{
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    const int bw = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
    const int bh = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
    QRect box(0, 0, bw, bh);
    box.moveCenter(option.rect.center());
    if (!grid_->flat()) {
        QStyleOptionButton b;
        b.rect = box;
        b.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, painter, w);
        return;
    }
    painter->save();
    painter->setClipRect(box);
    painter->fillRect(box, option.palette.color(QPalette::Base));
    const bool bold = grid_->flatCheckBoxType() == TFlatCheckBoxType::Bold;
    QPen frame(bold ? option.palette.color(QPalette::WindowText) : QColor(128, 128, 128));
    frame.setWidth(bold ? 2 : 1);
    painter->setPen(frame);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        QPen mark(option.palette.color(QPalette::Text));
        mark.setWidth(2);
        painter->setPen(mark);
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(box).adjusted(3, 3, -3, -3);
        const QPointF pts[3] = {{r.left(), r.center().y()}, {r.left() + r.width() * 0.4, r.bottom()}, {r.right(), r.top()}};
        painter->drawPolyline(pts, 3);
    }
    painter->restore();
}

}  // namespace ui
