#pragma once
// The data grid of every list, codebook and editor: a table view over a dataset whose
// current row is the dataset's cursor, with columns that keep their minimum, maximum and
// fixed widths, optional proportional widths, check boxes for logical fields, flat look,
// multi-line titles, a cell editor with the numeric rule, letter case and pick lists, a
// mouse wheel that steps one record, and per-user column layouts.

#include "datasettablemodel.h"
#include "dbexgridcolumns.h"

#include <QTableView>

#include <exception>
#include <functional>

namespace ui {

class DbGridDelegate;
class GridLayoutStore;
class TDBExInplaceEdit;

enum class TFlatCheckBoxType { Normal, Bold };

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return model_->dataSource(); }
    DatasetTableModel* gridModel() const { return model_; }
    TDBExGridColumns& columns() { return model_->columns(); }
    // The first column bound to the field (names compared without case), or null.
    TExColumn* getColumnByFieldName(const QString& fieldName) const { return model_->columns().getColumnByFieldName(fieldName); }
    // The last column bound to the field, or -1.
    int gridColumnIndex(const QString& fieldName) const { return model_->columns().gridColumnIndex(fieldName); }

    // ---- properties of the grid
    bool autoResizeCol() const { return model_->columns().autoResizeCol(); }
    void setAutoResizeCol(bool on);
    bool defaultTitleHeight() const { return defaultTitleHeight_; }
    void setDefaultTitleHeight(bool on);
    bool multilineTitle() const { return multilineTitle_; }
    void setMultilineTitle(bool on);
    int titleHeight() const { return titleHeight_; }
    void setTitleHeight(int h);
    bool flat() const { return flat_; }
    void setFlat(bool on);
    TFlatCheckBoxType flatCheckBoxType() const { return flatCheckBoxType_; }
    void setFlatCheckBoxType(TFlatCheckBoxType t);
    bool testFldCanModify() const { return model_->testFldCanModify(); }
    void setTestFldCanModify(bool on) { model_->setTestFldCanModify(on); }
    bool readOnly() const { return model_->readOnly(); }
    void setReadOnly(bool on);
    bool rowSelect() const { return rowSelect_; }
    void setRowSelect(bool on);
    bool showIndicator() const { return showIndicator_; }
    void setShowIndicator(bool on);
    // The wheel steps the dataset one record per notch (on by default).
    bool recordWheel() const { return recordWheel_; }
    void setRecordWheel(bool on) { recordWheel_ = on; }

    // Per-cell colours; the callback sees the row's values and whether it is the current one.
    void setCellStyle(DatasetTableModel::CellStyleCallback cb) { model_->setCellStyle(std::move(cb)); }

    // Where errors of moves and edits go. Default: rethrown from the event loop, so the
    // application's one catch site shows them.
    std::function<void(std::exception_ptr)> onError;

    // ---- column layouts of the user (under the grid's objectName)
    void saveLayout(GridLayoutStore& store, const QString& formName);
    bool loadLayout(GridLayoutStore& store, const QString& formName);
    void setColumnVisible(const QString& fieldName, bool visible);

    // Every data grid of a window steps records with the wheel, also those on tab pages.
    static void installGridMouseWheel(QWidget* form);

    // ---- commands
    void dropDown();                 // F4: the cell editor with its list open
    bool toggleCheckBox();           // the current cell, when it is a check box that may change
    bool postRow();                  // false when the post was refused (the error is reported)
    TDBExInplaceEdit* activeEditor() const;

signals:
    void editButtonClick();
    // After the grid handled the press: the clicked cell is already current.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void resized();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // No search by typed letters: it would read every row of a large table.
    void keyboardSearch(const QString&) override {}

private:
    friend class DbGridDelegate;

    bool moveDatasetTo(int row);
    void followDataset(int row);
    void restoreCurrent();
    void reportError(std::exception_ptr e);
    void commitOpenEditor();        // throws what the field refuses
    void editorEnter(QWidget* editor);
    void applyColumns();
    void columnChanged(int column, int change);
    void sectionResized(int logical, int oldSize, int newSize);
    void sectionMoved(int logical, int oldVisual, int newVisual);
    void firstLayout();
    void proportionalResize();
    void applyTitleHeight();
    int defaultColumnWidth(const db::Field& f, const QString& caption) const;
    // Room for a column title in the header, so that it is not cut.
    int titleWidth(const QString& caption) const;
    bool editorMayModify(int column);
    void listChosen(int column, int itemIndex, const QString& value, TDBExInplaceEdit* editor);
    void commitFailed(const QModelIndex& index, const QString& text, std::exception_ptr e);

    DatasetTableModel* model_;
    DbGridDelegate* delegate_;
    bool defaultTitleHeight_ = true;
    bool multilineTitle_ = false;
    int titleHeight_ = 17;
    bool flat_ = false;
    TFlatCheckBoxType flatCheckBoxType_ = TFlatCheckBoxType::Normal;
    bool rowSelect_ = false;
    bool showIndicator_ = true;
    bool recordWheel_ = true;
    bool syncing_ = false;
    bool applying_ = false;
    bool laidOut_ = false;
    int wheelAccum_ = 0;
    QPersistentModelIndex pressed_;
};

}  // namespace ui
