#include "dbgrid.h"

#include "dbexinplaceedit.h"
#include "dbgriddelegate.h"
#include "gridlayoutstore.h"

#include "db/field.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

constexpr int WheelNotch = 120;

}  // namespace

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent), model_(new DatasetTableModel(this)), delegate_(new DbGridDelegate(this))
{
    model_->defaultWidthFor = [this](const db::Field& f, const QString& caption) { return defaultColumnWidth(f, caption); };
    model_->onUpdateData = [this] { commitOpenEditor(); };
    // Until the grid is first shown its columns are being set up by the form.
    model_->columns().beginLoading();

    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setCornerButtonEnabled(false);

    QHeaderView* v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);   // a million rows need uniform heights
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(fontMetrics().height() + 4);
    v->setSectionsClickable(false);
    v->setFixedWidth(12);

    QHeaderView* h = horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setMinimumSectionSize(0);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    connect(h, &QHeaderView::sectionResized, this, &DbGrid::sectionResized);
    connect(h, &QHeaderView::sectionMoved, this, &DbGrid::sectionMoved);

    connect(model_, &DatasetTableModel::currentRowChanged, this, &DbGrid::followDataset);
    connect(model_, &DatasetTableModel::columnChanged, this, &DbGrid::columnChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        restoreCurrent();
    });
    connect(model_, &DatasetTableModel::stateChanged, verticalHeader()->viewport(), qOverload<>(&QWidget::update));
}

DbGrid::~DbGrid()
{
    model_->onUpdateData = nullptr;
    model_->setDataSource(nullptr);
}

void DbGrid::setDataSource(db::DataSource* source)
{
    model_->setDataSource(source);
    if (isVisible())
        firstLayout();
}

// ---------------------------------------------------------------- properties

void DbGrid::setAutoResizeCol(bool on)
{
    model_->columns().setAutoResizeCol(on);
    if (on && laidOut_) {
        model_->columns().initializeColumns(viewport()->width());
        applyColumns();
    }
}

void DbGrid::setDefaultTitleHeight(bool on)
{
    defaultTitleHeight_ = on;
    if (on && multilineTitle_) {
        multilineTitle_ = false;
        model_->setTitleWordWrap(false);
    }
    applyTitleHeight();
}

void DbGrid::setMultilineTitle(bool on)
{
    multilineTitle_ = on;
    model_->setTitleWordWrap(on);
    if (on)
        defaultTitleHeight_ = false;
    applyTitleHeight();
}

void DbGrid::setTitleHeight(int h)
{
    if (defaultTitleHeight_)
        return;
    titleHeight_ = h;
    applyTitleHeight();
}

void DbGrid::applyTitleHeight()
{
    QHeaderView* h = horizontalHeader();
    if (defaultTitleHeight_) {
        h->setMinimumHeight(0);
        h->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        h->setFixedHeight(titleHeight_);
    }
    updateGeometries();
}

void DbGrid::setFlat(bool on)
{
    flat_ = on;
    if (on) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        // Fixed cells drawn flat: a line along their right and bottom edges.
        const QString sheet = QStringLiteral("QHeaderView::section { border: none; border-right: 1px solid palette(mid);"
                                             " border-bottom: 1px solid palette(mid); background: palette(button); padding: 1px; }");
        horizontalHeader()->setStyleSheet(sheet);
        verticalHeader()->setStyleSheet(sheet);
    } else {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        horizontalHeader()->setStyleSheet(QString());
        verticalHeader()->setStyleSheet(QString());
    }
    viewport()->update();
}

void DbGrid::setFlatCheckBoxType(TFlatCheckBoxType t)
{
    flatCheckBoxType_ = t;
    viewport()->update();
}

void DbGrid::setReadOnly(bool on)
{
    model_->setReadOnly(on);
    viewport()->update();
}

void DbGrid::setRowSelect(bool on)
{
    rowSelect_ = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void DbGrid::setShowIndicator(bool on)
{
    showIndicator_ = on;
    verticalHeader()->setVisible(on);
}

int DbGrid::titleWidth(const QString& caption) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 2 * margin + 6;
}

int DbGrid::defaultColumnWidth(const db::Field& f, const QString& caption) const
{
    int chars = f.displayWidth;
    if (chars <= 0) {
        switch (f.dataType()) {
        case db::FieldType::String: chars = f.size(); break;
        case db::FieldType::Date: chars = 10; break;
        case db::FieldType::Boolean: chars = 5; break;
        case db::FieldType::Memo:
        case db::FieldType::Blob: chars = 10; break;
        default: chars = f.size() > 0 ? f.size() : 10; break;
        }
    }
    const QFontMetrics fm = fontMetrics();
    int w = fm.horizontalAdvance(QLatin1Char('0')) * std::clamp(chars, 1, 80) + 4;
    return std::max(w, titleWidth(caption));
}

// ---------------------------------------------------------------- columns and widths

void DbGrid::applyColumns()
{
    const bool was = applying_;
    applying_ = true;
    QHeaderView* h = horizontalHeader();
    TDBExGridColumns& cols = model_->columns();
    for (int i = 0; i < cols.count() && i < h->count(); ++i) {
        const TExColumn& c = cols.at(i);
        h->setSectionHidden(i, !c.visible());
        if (c.visible() && h->sectionSize(i) != c.width())
            h->resizeSection(i, c.width());
    }
    applying_ = was;
}

void DbGrid::columnChanged(int column, int change)
{
    switch (TDBExGridColumns::Change(change)) {
    case TDBExGridColumns::Structure:
        applyColumns();
        if (laidOut_ && !model_->columns().initializationHeld()) {
            model_->columns().initializeColumns(viewport()->width());
            applyColumns();
        }
        break;
    case TDBExGridColumns::Width:
        if (!applying_)
            applyColumns();
        break;
    case TDBExGridColumns::Visibility:
        applyColumns();
        updateGeometries();
        break;
    case TDBExGridColumns::Title:
        // A title given by the form widens a column that keeps its default width.
        if (column >= 0 && column < model_->columns().count()) {
            TExColumn& c = model_->columns().at(column);
            if (!c.widthSet() && c.defaultWidth() < titleWidth(c.caption())) {
                c.setDefaultWidth(titleWidth(c.caption()));
                applyColumns();
            }
        }
        viewport()->update();
        break;
    default:
        viewport()->update();
        break;
    }
}

void DbGrid::sectionResized(int, int, int)
{
    if (applying_ || !laidOut_)
        return;
    QHeaderView* h = horizontalHeader();
    QList<int> shown;
    for (int i = 0; i < h->count(); ++i)
        shown << h->sectionSize(i);
    model_->columns().colWidthsChanged(shown, viewport()->width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    applyColumns();
}

void DbGrid::sectionMoved(int, int oldVisual, int newVisual)
{
    if (applying_)
        return;
    // The columns' order is the display order: undo the header's own move and move the column.
    applying_ = true;
    horizontalHeader()->moveSection(newVisual, oldVisual);
    applying_ = false;
    QTimer::singleShot(0, this, [this, oldVisual, newVisual] { model_->columns().move(oldVisual, newVisual); });
}

void DbGrid::firstLayout()
{
    if (laidOut_)
        return;
    laidOut_ = true;
    TDBExGridColumns& cols = model_->columns();
    cols.endLoading();
    applyColumns();
    QList<int> shown;
    for (int i = 0; i < cols.count(); ++i)
        shown << cols.at(i).width();
    cols.colWidthsChanged(shown, viewport()->width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    applyColumns();
    applyTitleHeight();
    restoreCurrent();
}

void DbGrid::proportionalResize()
{
    // Read a screenful ahead when a row is missing.
    model_->setFetchCount(viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 2);
    if (laidOut_ && autoResizeCol()) {
        model_->columns().resize(viewport()->width());
        applyColumns();
    }
    emit resized();
}

void DbGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    firstLayout();
}

bool DbGrid::viewportEvent(QEvent* e)
{
    const bool r = QTableView::viewportEvent(e);
    if (e->type() == QEvent::Resize)
        proportionalResize();
    return r;
}

// ---------------------------------------------------------------- current row

void DbGrid::reportError(std::exception_ptr e)
{
    if (onError) {
        onError(e);
        return;
    }
    // Rethrown from the event loop, where the application's catch site shows it.
    QMetaObject::invokeMethod(this, [e] { std::rethrow_exception(e); }, Qt::QueuedConnection);
}

bool DbGrid::moveDatasetTo(int row)
{
    try {
        model_->setCurrentRow(row);
        return true;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

void DbGrid::followDataset(int row)
{
    if (syncing_)
        return;
    if (row < 0) {
        return;
    }
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == row)
        return;
    int col = cur.isValid() ? cur.column() : 0;
    if (col >= model_->columnCount())
        col = 0;
    syncing_ = true;
    setCurrentIndex(model_->index(row, col));
    syncing_ = false;
    scrollTo(model_->index(row, col));
}

void DbGrid::restoreCurrent()
{
    const int row = model_->currentRow();
    if (row < 0 || model_->columnCount() == 0)
        return;
    const QModelIndex cur = currentIndex();
    const int col = cur.isValid() ? cur.column() : 0;
    if (cur.isValid() && cur.row() == row)
        return;
    syncing_ = true;
    setCurrentIndex(model_->index(row, std::min(col, model_->columnCount() - 1)));
    syncing_ = false;
    scrollTo(currentIndex());
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == model_->currentRow())
        return;
    if (!moveDatasetTo(current.row()))
        QTimer::singleShot(0, this, &DbGrid::restoreCurrent);
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (!target.isValid() || target.row() == model_->currentRow())
        return target;
    if (!moveDatasetTo(target.row()))
        return currentIndex();
    const int row = model_->currentRow();
    return row >= 0 ? model_->index(row, target.column()) : currentIndex();
}

// ---------------------------------------------------------------- editing

TDBExInplaceEdit* DbGrid::activeEditor() const
{
    return delegate_->activeEditor();
}

void DbGrid::commitOpenEditor()
{
    TDBExInplaceEdit* e = activeEditor();
    if (!e || !e->isModified())
        return;
    const QModelIndex idx = currentIndex();
    if (model_->setData(idx, e->text(), Qt::EditRole)) {
        e->setModified(false);
        return;
    }
    if (std::exception_ptr err = model_->takeError())
        std::rethrow_exception(err);
}

void DbGrid::editorEnter(QWidget* editor)
{
    try {
        commitOpenEditor();
    } catch (...) {
        // The editor stays open with the refused text.
        reportError(std::current_exception());
        return;
    }
    delegate_->finishEditor(editor);
    postRow();
}

bool DbGrid::editorMayModify(int column)
{
    try {
        return model_->canEditModify(column);
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

void DbGrid::listChosen(int column, int itemIndex, const QString& value, TDBExInplaceEdit* editor)
{
    try {
        model_->closeUpList(column, itemIndex, value);
        editor->loadText(model_->data(model_->index(model_->currentRow(), column), Qt::EditRole).toString());
    } catch (...) {
        reportError(std::current_exception());
    }
}

void DbGrid::commitFailed(const QModelIndex& index, const QString& text, std::exception_ptr e)
{
    reportError(e);
    // Back into the cell with the refused text, so it can be put right.
    const QPersistentModelIndex at(index);
    QTimer::singleShot(0, this, [this, at, text] {
        if (!at.isValid() || at.row() != model_->currentRow())
            return;
        setCurrentIndex(at);
        edit(at);
        if (TDBExInplaceEdit* ed = activeEditor()) {
            ed->setText(text);
            ed->setModified(true);
        }
    });
}

bool DbGrid::postRow()
{
    try {
        commitOpenEditor();
        model_->postRow();
        return true;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

bool DbGrid::toggleCheckBox()
{
    const QModelIndex idx = currentIndex();
    if (!idx.isValid() || !model_->isCheckBoxColumn(idx.column()))
        return false;
    try {
        const bool done = model_->toggleCheckBox(idx.column());
        if (done)
            viewport()->update();
        return done;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

void DbGrid::dropDown()
{
    if (rowSelect_)
        return;
    const QModelIndex idx = currentIndex();
    if (!idx.isValid())
        return;
    if (!activeEditor())
        edit(idx);
    if (TDBExInplaceEdit* e = activeEditor())
        e->dropDown();
}

void DbGrid::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QModelIndex idx = currentIndex();
    const bool checkCell = idx.isValid() && model_->isCheckBoxColumn(idx.column());
    switch (e->key()) {
    case Qt::Key_F4:
        if (mods == Qt::NoModifier && !rowSelect_) {
            dropDown();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Space:
        if (checkCell) {
            if (!(mods & Qt::ControlModifier))
                toggleCheckBox();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (model_->editing()) {
            postRow();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (model_->editing()) {
            try {
                model_->cancelRow();
            } catch (...) {
                reportError(std::current_exception());
            }
            e->accept();
            return;
        }
        e->ignore();
        return;
    default: break;
    }
    QTableView::keyPressEvent(e);
}

// ---------------------------------------------------------------- mouse

void DbGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    pressed_ = QPersistentModelIndex();
    if (idx.isValid() && idx.row() != model_->currentRow() && !moveDatasetTo(idx.row())) {
        e->accept();
        emit mouseDown(e->button(), e->modifiers(), e->position().toPoint());
        return;
    }
    QTableView::mousePressEvent(e);
    pressed_ = idx;
    emit mouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void DbGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && idx.isValid() && idx == QModelIndex(pressed_)
        && model_->isCheckBoxColumn(idx.column()) && idx.row() == model_->currentRow())
        toggleCheckBox();
    pressed_ = QPersistentModelIndex();
    emit mouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void DbGrid::wheelEvent(QWheelEvent* e)
{
    db::Dataset* ds = model_->dataSet();
    const int dy = e->angleDelta().y();
    if (!recordWheel_ || dy == 0) {
        QTableView::wheelEvent(e);
        return;
    }
    wheelAccum_ += dy;
    try {
        if (!ds)
            throw std::runtime_error("no dataset");
        while (std::abs(wheelAccum_) >= WheelNotch) {
            const bool down = wheelAccum_ < 0;
            wheelAccum_ += down ? WheelNotch : -WheelNotch;
            if (down)
                ds->next();
            else
                ds->prior();
        }
    } catch (...) {
        // Not handled: the view scrolls as any other would.
        wheelAccum_ = 0;
        QTableView::wheelEvent(e);
        return;
    }
    e->accept();
}

void DbGrid::installGridMouseWheel(QWidget* form)
{
    if (!form)
        return;
    for (DbGrid* g : form->findChildren<DbGrid*>())
        g->setRecordWheel(true);
    if (auto* g = qobject_cast<DbGrid*>(form))
        g->setRecordWheel(true);
}

// ---------------------------------------------------------------- layouts

void DbGrid::saveLayout(GridLayoutStore& store, const QString& formName)
{
    store.saveGridLayout(formName, objectName(), model_->columns());
}

bool DbGrid::loadLayout(GridLayoutStore& store, const QString& formName)
{
    if (!store.loadGridLayout(formName, objectName(), model_->columns()))
        return false;
    applyColumns();
    if (laidOut_) {
        model_->columns().initializeColumns(viewport()->width());
        applyColumns();
    }
    return true;
}

void DbGrid::setColumnVisible(const QString& fieldName, bool visible)
{
    GridLayoutStore::setGridColumnVisible(model_->columns(), fieldName, visible);
}

}  // namespace ui
