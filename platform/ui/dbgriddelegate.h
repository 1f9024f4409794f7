#pragma once
// Draws and edits the cells of a DbGrid: check boxes for logical columns (flat or in the
// style's look), colours from the grid's cell-style callback also on the selected row, and
// the in-place editor set up from the column and its field.

#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {

class DbGrid;
class TDBExInplaceEdit;

class DbGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DbGridDelegate(DbGrid* grid);

    TDBExInplaceEdit* activeEditor() const { return editor_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Ends the editor without handing its text over (that happened already).
    void finishEditor(QWidget* editor) { emit closeEditor(editor, QAbstractItemDelegate::NoHint); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const;

    DbGrid* grid_;
    mutable QPointer<TDBExInplaceEdit> editor_;
};

}  // namespace ui
