#pragma once
// A table model over a dataset: one row per record in the dataset's current order, read
// lazily (only the rows a view asks for, a few screens kept), the dataset's cursor and the
// model's current row kept as one, and edits written through the dataset the way the old
// data grid did: the record goes into edit on the first change and is posted when the
// current row leaves it or the grid asks (Enter).

#include "dbexgridcolumns.h"

#include "db/dataset.h"
#include "db/datasource.h"

#include <QAbstractTableModel>
#include <QColor>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui {

// Colours and font weight a cell-style callback may set; invalid colours keep the default.
struct GridCellStyle {
    QColor background;
    QColor foreground;
    bool bold = false;
    bool italic = false;
};

class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT

    // One record as the view last read it.
    struct CachedRow {
        db::Bookmark bookmark;
        QStringList texts;                 // display text per column
        std::vector<db::Value> values;     // per dataset field (those the columns or styles need)
    };

public:
    // The values of one row, for cell-style callbacks (the row is not the dataset's cursor).
    class RowValues {
    public:
        db::Value value(const QString& fieldName) const;
        QString text(const QString& fieldName) const;   // the field's display text

    private:
        friend class DatasetTableModel;
        const DatasetTableModel* model_ = nullptr;
        const CachedRow* row_ = nullptr;   // null: read the dataset's current record
    };

    struct CellContext {
        int row;
        int column;
        const TExColumn& col;
        const RowValues& values;
        bool current;        // the dataset's current record
    };
    using CellStyleCallback = std::function<void(const CellContext&, GridCellStyle&)>;

    explicit DatasetTableModel(QObject* parent = nullptr);
    ~DatasetTableModel() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;   // nullptr once the source is gone
    db::Dataset* dataSet() const;
    bool active() const;

    // With no columns added, the model shows the dataset's visible fields.
    TDBExGridColumns& columns() { return columns_; }
    const TDBExGridColumns& columns() const { return columns_; }
    db::Field* columnField(int column) const;
    bool isCheckBoxColumn(int column) const;   // a logical field drawn as a check box
    // Width for a field's column that has no width of its own (the grid knows its font).
    std::function<int(const db::Field&, const QString& caption)> defaultWidthFor;
    // The dataset is about to post: an open editor hands its text over now; what this
    // throws stops the post.
    std::function<void()> onUpdateData;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    bool testFldCanModify() const { return testFldCanModify_; }
    void setTestFldCanModify(bool t) { testFldCanModify_ = t; }
    void setTitleWordWrap(bool on);

    void setCellStyle(CellStyleCallback cb);
    // Rows read ahead after a row the view asks for.
    void setFetchCount(int rows) { fetchCount_ = std::max(1, rows); }

    // ---- the current row
    int currentRow() const { return currentRow_; }
    // Moves the dataset to the row; a pending edit is posted first. Throws what the post or
    // the move throws (the rules' messages), the cursor then stays where it was.
    void setCurrentRow(int row);

    // ---- editing the current row
    bool cellEditable(int column) const;           // what the column, field and grid allow
    // Starts editing the record when the cell may be changed; true when it is now editing.
    bool canEditModify(int column);
    bool toggleCheckBox(int column);               // inverts a check-box cell of the current row
    bool editing() const;                          // the dataset is in edit or insert state
    void postRow();
    void cancelRow();
    // The last error of setData, or null; taken once.
    std::exception_ptr takeError();

    // ---- in-place editor lists
    TEditStyle editStyle(int column) const;
    QStringList listItems(int column) const;
    // Applies the item chosen from the column's list to the current record.
    void closeUpList(int column, int itemIndex, const QString& value);

    // ---- QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Cached rows, for tests and the benchmark.
    int cachedRowCount() const { return int(cache_.size()); }

signals:
    void currentRowChanged(int row);
    void stateChanged();
    void columnChanged(int column, int change);   // TDBExGridColumns::Change; -1: all

private:
    class Link;
    friend class Link;
    friend class RowValues;

    void dataEvent(db::DataEvent event, db::Field* field);
    void rebind();
    void buildDefaultColumns();
    void refresh();
    void syncCurrent();
    int computeCurrentRow();
    void handleStateChange();
    void onColumnsChanged(int column, TDBExGridColumns::Change what);

    int recordOfRow(int row) const;
    int rowOfRecord(int record) const;
    bool liveRow(int row) const;                   // read straight from the dataset's record
    bool mayMoveCursor() const;
    const CachedRow* cachedRow(int record) const;
    void fetch(int record) const;
    void readCurrent(CachedRow& row) const;
    void gotoRecord(int record);
    bool positionAt(int record) const;             // inside a fetch
    bool usesPhysicalMap() const;
    void buildPhysicalMap() const;
    QString cellText(int row, int column) const;
    QVariant cellStyleData(int row, int column, int role) const;

    db::Dataset* dataset_ = nullptr;               // the source's dataset, as last announced
    std::unique_ptr<Link> link_;
    TDBExGridColumns columns_;
    std::vector<db::Field*> fields_;               // per column, null when unbound
    bool defaultColumns_ = false;                  // the columns were made from the fields
    int defaultCount_ = 0;
    bool buildingColumns_ = false;
    bool readOnly_ = false;
    bool testFldCanModify_ = true;
    bool titleWordWrap_ = false;
    CellStyleCallback cellStyle_;
    int fetchCount_ = 64;

    int records_ = 0;                              // the dataset's record count
    int insertRow_ = -1;                           // the row of a pending insert
    int currentRow_ = -1;
    bool inMove_ = false;
    bool changedInMove_ = false;
    bool usePhysicalMap_ = false;
    std::exception_ptr error_;

    mutable std::map<int, CachedRow> cache_;   // by record ordinal
    mutable bool fetching_ = false;
    mutable std::vector<quint32> physicalMap_;     // live record numbers in file order
    mutable bool physicalMapValid_ = false;
    mutable std::vector<std::vector<db::Value>> lookupKeys_;   // per item of the last look-up list
};

}  // namespace ui
