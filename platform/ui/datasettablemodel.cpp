#include "datasettablemodel.h"

#include "db/dbffile.h"
#include "db/field.h"
#include "db/table.h"

#include <QFont>

#include <algorithm>

namespace ui {

namespace {

// Walks a dataset's cursor for reading and puts it back where it was, unnoticed: bound
// controls are held, the scroll events of the data modules stay quiet and the model's own
// source hears nothing (so a detail table following that source keeps its record).
class CursorWalk {
public:
    CursorWalk(db::Dataset& ds, db::DataSource* own)
        : ds_(ds), own_(own), wasEof_(ds.eof()), wasBof_(ds.bof()), home_(ds.bookmark())
    {
        ds_.disableControls();
        if (own_) {
            ownEnabled_ = own_->enabled;
            own_->enabled = false;
        }
        beforeScroll_ = std::exchange(ds_.events.beforeScroll, {});
        afterScroll_ = std::exchange(ds_.events.afterScroll, {});
    }
    ~CursorWalk()
    {
        try {
            if (wasBof_ && !wasEof_)
                ds_.first();
            else if (wasEof_ && !wasBof_)
                ds_.last();
            else if (home_.isValid())
                ds_.gotoBookmark(home_);
        } catch (...) {
        }
        ds_.events.beforeScroll = std::move(beforeScroll_);
        ds_.events.afterScroll = std::move(afterScroll_);
        ds_.enableControls();
        if (own_)
            own_->enabled = ownEnabled_;
    }
    CursorWalk(const CursorWalk&) = delete;
    CursorWalk& operator=(const CursorWalk&) = delete;

private:
    db::Dataset& ds_;
    db::DataSource* own_;
    bool ownEnabled_ = true;
    bool wasEof_, wasBof_;
    db::Bookmark home_;
    db::DatasetEvent beforeScroll_, afterScroll_;
};

QString safeDisplayText(const db::Field& f)
{
    try {
        return f.displayText();
    } catch (...) {
        return {};
    }
}

db::Value safeValue(const db::Field& f)
{
    try {
        return f.value();
    } catch (...) {
        return {};
    }
}

bool isNumeric(db::FieldType t)
{
    return t == db::FieldType::Float || t == db::FieldType::Integer || t == db::FieldType::SmallInt;
}

QStringList splitNames(const QString& names)
{
    QString n = names;
    n.replace(QLatin1Char(','), QLatin1Char(';'));
    QStringList out;
    for (const QString& p : n.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << p.trimmed();
    return out;
}

}  // namespace

// ---------------------------------------------------------------- link

class DatasetTableModel::Link : public db::DataLink {
public:
    explicit Link(DatasetTableModel& m) : model_(m) {}
    void dataEvent(db::DataEvent e, db::Field* f) override { model_.dataEvent(e, f); }

private:
    DatasetTableModel& model_;
};

// ---------------------------------------------------------------- row values

db::Value DatasetTableModel::RowValues::value(const QString& fieldName) const
{
    db::Dataset* ds = model_ ? model_->dataSet() : nullptr;
    db::Field* f = ds ? ds->findField(fieldName) : nullptr;
    if (!f)
        return {};
    if (!row_)
        return safeValue(*f);
    return size_t(f->index()) < row_->values.size() ? row_->values[size_t(f->index())] : db::Value();
}

QString DatasetTableModel::RowValues::text(const QString& fieldName) const
{
    db::Dataset* ds = model_ ? model_->dataSet() : nullptr;
    db::Field* f = ds ? ds->findField(fieldName) : nullptr;
    if (!f)
        return {};
    if (!row_)
        return safeDisplayText(*f);
    for (size_t c = 0; c < model_->fields_.size(); ++c)
        if (model_->fields_[c] == f && int(c) < row_->texts.size())
            return row_->texts[int(c)];
    return value(fieldName).toString();
}

// ---------------------------------------------------------------- set-up

DatasetTableModel::DatasetTableModel(QObject* parent) : QAbstractTableModel(parent), link_(std::make_unique<Link>(*this))
{
    columns_.onChange = [this](int column, TDBExGridColumns::Change what) { onColumnsChanged(column, what); };
}

DatasetTableModel::~DatasetTableModel()
{
    columns_.onChange = nullptr;
}

void DatasetTableModel::setDataSource(db::DataSource* source)
{
    if (source == dataSource())
        return;
    // A new link object: the old one leaves its source by itself, also when that source is gone.
    link_ = std::make_unique<Link>(*this);
    if (source)
        source->addLink(link_.get());
    dataEvent(db::DataEvent::ActiveChanged, nullptr);
}

db::DataSource* DatasetTableModel::dataSource() const
{
    return link_->dataSource();
}

db::Dataset* DatasetTableModel::dataSet() const
{
    return dataset_;
}

bool DatasetTableModel::active() const
{
    return dataset_ && dataset_->active();
}

db::Field* DatasetTableModel::columnField(int column) const
{
    return column >= 0 && size_t(column) < fields_.size() ? fields_[size_t(column)] : nullptr;
}

bool DatasetTableModel::isCheckBoxColumn(int column) const
{
    db::Field* f = columnField(column);
    return f && f->dataType() == db::FieldType::Boolean && columns_.at(column).boolAsBmp();
}

void DatasetTableModel::setReadOnly(bool r)
{
    readOnly_ = r;
}

void DatasetTableModel::setTitleWordWrap(bool on)
{
    titleWordWrap_ = on;
    if (columns_.count() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_.count() - 1);
}

void DatasetTableModel::setCellStyle(CellStyleCallback cb)
{
    cellStyle_ = std::move(cb);
    cache_.clear();   // styles need every field of a row
}

void DatasetTableModel::buildDefaultColumns()
{
    if (!(columns_.isEmpty() || defaultColumns_) || !active())
        return;
    buildingColumns_ = true;
    columns_.beginUpdate();
    columns_.clear();
    for (int i = 0; i < dataset_->fieldCount(); ++i)
        if (dataset_->field(i).visible)
            columns_.add(dataset_->field(i).fieldName());
    columns_.endUpdate();
    buildingColumns_ = false;
    defaultColumns_ = true;
    defaultCount_ = columns_.count();
}

void DatasetTableModel::rebind()
{
    fields_.assign(size_t(columns_.count()), nullptr);
    for (int c = 0; c < columns_.count(); ++c) {
        TExColumn& col = columns_.at(c);
        db::Field* f = active() && !col.fieldName.isEmpty() ? dataset_->findField(col.fieldName) : nullptr;
        fields_[size_t(c)] = f;
        if (!f)
            continue;
        col.setDefaultCaption(f->displayLabel.isEmpty() ? f->fieldName() : f->displayLabel);
        col.setDefaultAlignment(isNumeric(f->dataType()) ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        if (defaultWidthFor)
            col.setDefaultWidth(defaultWidthFor(*f, col.caption()));
    }
}

void DatasetTableModel::onColumnsChanged(int column, TDBExGridColumns::Change what)
{
    switch (what) {
    case TDBExGridColumns::Structure:
        if (buildingColumns_)
            return;
        if (defaultColumns_ && columns_.count() > defaultCount_) {
            // A column of the form's own replaces the ones made from the fields.
            buildingColumns_ = true;
            columns_.beginUpdate();
            for (int i = 0; i < defaultCount_; ++i)
                columns_.removeAt(0);
            columns_.endUpdate();
            buildingColumns_ = false;
            defaultColumns_ = false;
        } else if (columns_.count() != defaultCount_) {
            defaultColumns_ = false;
        }
        beginResetModel();
        rebind();
        cache_.clear();
        endResetModel();
        break;
    case TDBExGridColumns::Title:
        if (column >= 0)
            emit headerDataChanged(Qt::Horizontal, column, column);
        break;
    case TDBExGridColumns::Look:
        if (column >= 0 && rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column));
        break;
    default: break;
    }
    emit columnChanged(column, int(what));
}

// ---------------------------------------------------------------- dataset events

void DatasetTableModel::dataEvent(db::DataEvent e, db::Field*)
{
    if (fetching_)
        return;
    switch (e) {
    case db::DataEvent::ActiveChanged:
        beginResetModel();
        dataset_ = dataSource() ? dataSource()->dataSet() : nullptr;
        insertRow_ = -1;
        cache_.clear();
        physicalMapValid_ = false;
        buildDefaultColumns();
        rebind();
        records_ = 0;
        usePhysicalMap_ = false;
        if (active()) {
            try {
                records_ = dataset_->recordCount();
                usePhysicalMap_ = usesPhysicalMap();
            } catch (...) {
                records_ = 0;
            }
        }
        currentRow_ = -1;
        endResetModel();
        emit columnChanged(-1, int(TDBExGridColumns::Structure));
        syncCurrent();
        emit stateChanged();
        break;
    case db::DataEvent::DataSetChanged:
        refresh();
        break;
    case db::DataEvent::DataSetScrolled:
        syncCurrent();
        break;
    case db::DataEvent::RecordChanged:
        if (currentRow_ >= 0 && currentRow_ < rowCount())
            emit dataChanged(index(currentRow_, 0), index(currentRow_, std::max(0, columnCount() - 1)));
        break;
    case db::DataEvent::StateChanged:
        handleStateChange();
        break;
    case db::DataEvent::UpdateData:
        if (onUpdateData)
            onUpdateData();
        break;
    }
}

void DatasetTableModel::refresh()
{
    if (inMove_)
        changedInMove_ = true;
    // An insert or edit starting changes no stored record: the rows read stay good.
    const bool editingNow = active() && (dataset_->state() == db::DsState::Edit || dataset_->state() == db::DsState::Insert);
    if (!editingNow) {
        cache_.clear();
        physicalMapValid_ = false;
    }
    int n = 0;
    if (active()) {
        try {
            n = dataset_->recordCount();
            usePhysicalMap_ = usesPhysicalMap();
        } catch (...) {
            n = records_;
        }
    }
    if (n != records_) {
        // Where records came or went is not told: the view starts over.
        beginResetModel();
        records_ = n;
        currentRow_ = -1;
        endResetModel();
    } else if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    syncCurrent();
}

void DatasetTableModel::handleStateChange()
{
    const db::DsState st = active() ? dataset_->state() : db::DsState::Inactive;
    if (st == db::DsState::Insert && insertRow_ < 0) {
        // The new record shows where the cursor was, as the old grid's insert did.
        const int r = currentRow_ >= 0 ? std::min(currentRow_, records_) : records_;
        beginInsertRows({}, r, r);
        insertRow_ = r;
        endInsertRows();
    } else if (st != db::DsState::Insert && insertRow_ >= 0) {
        const int r = insertRow_;
        beginRemoveRows({}, r, r);
        insertRow_ = -1;
        endRemoveRows();
    }
    syncCurrent();
    if (currentRow_ >= 0) {
        emit headerDataChanged(Qt::Vertical, currentRow_, currentRow_);
        emit dataChanged(index(currentRow_, 0), index(currentRow_, std::max(0, columnCount() - 1)));
    }
    emit stateChanged();
}

void DatasetTableModel::syncCurrent()
{
    const int row = computeCurrentRow();
    if (row == currentRow_)
        return;
    const int old = currentRow_;
    currentRow_ = row;
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

int DatasetTableModel::computeCurrentRow()
{
    if (!active())
        return -1;
    if (dataset_->state() == db::DsState::Insert && insertRow_ >= 0)
        return insertRow_;
    if (records_ == 0)
        return -1;
    int rec = -1;
    try {
        const int n = dataset_->recNo();
        if (n <= 0)
            return currentRow_ >= 0 && currentRow_ < rowCount() ? currentRow_ : -1;
        if (usePhysicalMap_) {
            if (!physicalMapValid_)
                buildPhysicalMap();
            rec = int(std::lower_bound(physicalMap_.begin(), physicalMap_.end(), quint32(n)) - physicalMap_.begin());
        } else {
            rec = n - 1;
        }
    } catch (...) {
        return currentRow_;
    }
    return rowOfRecord(std::clamp(rec, 0, records_ - 1));
}

// ---------------------------------------------------------------- rows and records

int DatasetTableModel::recordOfRow(int row) const
{
    if (insertRow_ < 0 || row < insertRow_)
        return row;
    return row == insertRow_ ? -1 : row - 1;
}

int DatasetTableModel::rowOfRecord(int record) const
{
    return insertRow_ >= 0 && record >= insertRow_ ? record + 1 : record;
}

bool DatasetTableModel::liveRow(int row) const
{
    if (row != currentRow_ || !active())
        return false;
    const db::DsState st = dataset_->state();
    if (st == db::DsState::Edit || st == db::DsState::Insert)
        return true;
    // While someone walks the dataset with controls held, its cursor is not our row.
    return st == db::DsState::Browse && !dataset_->controlsDisabled() && !fetching_;
}

bool DatasetTableModel::mayMoveCursor() const
{
    return active() && dataset_->state() == db::DsState::Browse && !dataset_->controlsDisabled() && !fetching_ && !inMove_;
}

// Deleted records keep their numbers in file order: positions there go through a map.
bool DatasetTableModel::usesPhysicalMap() const
{
    auto* t = dynamic_cast<db::Table*>(dataset_);
    if (!t || !t->active() || t->filtered() || !t->indexName().isEmpty() || !t->indexFieldNames().isEmpty()
        || t->updatesPending())
        return false;
    return t->physicalRecordCount() != t->recordCount();
}

void DatasetTableModel::buildPhysicalMap() const
{
    physicalMap_.clear();
    auto* t = dynamic_cast<db::Table*>(dataset_);
    if (t && t->file()) {
        const quint32 n = quint32(t->physicalRecordCount());
        physicalMap_.reserve(size_t(records_));
        for (quint32 r = 1; r <= n; ++r)
            if (!t->file()->isDeleted(r))
                physicalMap_.push_back(r);
    }
    physicalMapValid_ = true;
}

bool DatasetTableModel::positionAt(int record) const
{
    if (usePhysicalMap_) {
        if (!physicalMapValid_)
            buildPhysicalMap();
        if (record < 0 || size_t(record) >= physicalMap_.size())
            return false;
        const int n = int(physicalMap_[size_t(record)]);
        dataset_->setRecNo(n);
        return dataset_->recNo() == n;
    }
    dataset_->setRecNo(record + 1);
    // A filtered dataset counts its position by walking: trust the move there.
    return dataset_->filtered() || dataset_->recNo() == record + 1;
}

void DatasetTableModel::readCurrent(CachedRow& row) const
{
    row.bookmark = dataset_->bookmark();
    row.texts.clear();
    row.values.assign(size_t(dataset_->fieldCount()), db::Value());
    for (size_t c = 0; c < fields_.size(); ++c) {
        db::Field* f = fields_[c];
        row.texts << (f ? safeDisplayText(*f) : QString());
        if (f)
            row.values[size_t(f->index())] = safeValue(*f);
    }
    if (cellStyle_)
        for (int i = 0; i < dataset_->fieldCount(); ++i)
            if (row.values[size_t(i)].isNull())
                row.values[size_t(i)] = safeValue(dataset_->field(i));
}

void DatasetTableModel::fetch(int record) const
{
    if (!mayMoveCursor() || record < 0 || record >= records_)
        return;
    int end = std::min(records_, record + fetchCount_);
    auto next = cache_.upper_bound(record);
    if (next != cache_.end())
        end = std::min(end, next->first);

    fetching_ = true;
    try {
        CursorWalk walk(*dataset_, dataSource());
        if (positionAt(record)) {
            for (int r = record; r < end; ++r) {
                if (r > record) {
                    dataset_->next();
                    if (dataset_->eof())
                        break;
                }
                readCurrent(cache_[r]);
            }
        }
    } catch (...) {
        // Rows that could not be read show empty; the next repaint tries again.
    }
    fetching_ = false;

    // Keep a few screens around the rows in use.
    const size_t limit = size_t(std::max(512, fetchCount_ * 8));
    while (cache_.size() > limit) {
        const int lo = cache_.begin()->first;
        const int hi = cache_.rbegin()->first;
        if (record - lo > hi - record)
            cache_.erase(cache_.begin());
        else
            cache_.erase(std::prev(cache_.end()));
    }
}

const DatasetTableModel::CachedRow* DatasetTableModel::cachedRow(int record) const
{
    auto it = cache_.find(record);
    if (it == cache_.end()) {
        fetch(record);
        it = cache_.find(record);
    }
    return it == cache_.end() ? nullptr : &it->second;
}

QString DatasetTableModel::cellText(int row, int column) const
{
    if (liveRow(row)) {
        db::Field* f = columnField(column);
        return f ? safeDisplayText(*f) : QString();
    }
    const int rec = recordOfRow(row);
    if (rec < 0)
        return {};
    const CachedRow* r = cachedRow(rec);
    return r && column < r->texts.size() ? r->texts[column] : QString();
}

// ---------------------------------------------------------------- moving

void DatasetTableModel::setCurrentRow(int row)
{
    if (!active() || row < 0 || row >= rowCount() || row == currentRow_)
        return;
    const int before = currentRow_;
    inMove_ = true;
    changedInMove_ = false;
    try {
        dataset_->checkBrowseMode();
        int target = row;
        if (changedInMove_ && before >= 0 && currentRow_ >= 0)
            target = std::clamp(currentRow_ + (row - before), 0, std::max(0, rowCount() - 1));
        if (target != currentRow_ && records_ > 0)
            gotoRecord(recordOfRow(std::clamp(target, 0, rowCount() - 1)));
    } catch (...) {
        inMove_ = false;
        syncCurrent();
        throw;
    }
    inMove_ = false;
    syncCurrent();
}

void DatasetTableModel::gotoRecord(int record)
{
    if (record < 0)
        return;
    auto it = cache_.find(record);
    if (it != cache_.end() && it->second.bookmark.isValid() && dataset_->bookmarkValid(it->second.bookmark)) {
        dataset_->gotoBookmark(it->second.bookmark);
        return;
    }
    if (usePhysicalMap_) {
        if (!physicalMapValid_)
            buildPhysicalMap();
        if (size_t(record) < physicalMap_.size())
            dataset_->setRecNo(int(physicalMap_[size_t(record)]));
        return;
    }
    dataset_->setRecNo(record + 1);
}

// ---------------------------------------------------------------- editing

bool DatasetTableModel::editing() const
{
    if (!active())
        return false;
    const db::DsState st = dataset_->state();
    return st == db::DsState::Edit || st == db::DsState::Insert;
}

bool DatasetTableModel::cellEditable(int column) const
{
    if (readOnly_ || !active() || column < 0 || column >= columns_.count())
        return false;
    if (columns_.at(column).readOnly())
        return false;
    db::Field* f = columnField(column);
    if (!f)
        return false;
    if (auto* t = dynamic_cast<db::Table*>(dataset_); t && t->readOnly())
        return false;
    if (f->kind() == db::FieldKind::Lookup) {
        // Changed through its key fields, chosen from the look-up list.
        for (const QString& k : splitNames(f->lookup.keyFields)) {
            db::Field* kf = dataset_->findField(k);
            if (!kf || kf->readOnly || kf->isCalculated())
                return false;
        }
        return f->lookup.dataset != nullptr;
    }
    if (f->isCalculated())
        return false;
    if (testFldCanModify_ && f->readOnly)
        return false;
    if ((f->dataType() == db::FieldType::Memo || f->dataType() == db::FieldType::Blob) && !f->onSetText)
        return false;
    if (dataSource() && !dataSource()->autoEdit && !editing())
        return false;
    return true;
}

bool DatasetTableModel::canEditModify(int column)
{
    if (!cellEditable(column))
        return false;
    if (dataset_->state() == db::DsState::Browse)
        dataset_->edit();
    return editing();
}

bool DatasetTableModel::toggleCheckBox(int column)
{
    if (!isCheckBoxColumn(column) || !canEditModify(column))
        return false;
    db::Field* f = columnField(column);
    f->setAsBoolean(!f->asBoolean());
    return true;
}

void DatasetTableModel::postRow()
{
    if (editing())
        dataset_->post();
}

void DatasetTableModel::cancelRow()
{
    if (editing())
        dataset_->cancel();
}

std::exception_ptr DatasetTableModel::takeError()
{
    return std::exchange(error_, nullptr);
}

TEditStyle DatasetTableModel::editStyle(int column) const
{
    if (column < 0 || column >= columns_.count())
        return TEditStyle::esSimple;
    const TExColumn& c = columns_.at(column);
    switch (c.buttonStyle) {
    case TColumnButtonStyle::cbsEllipsis: return TEditStyle::esEllipsis;
    case TColumnButtonStyle::cbsNone: return TEditStyle::esSimple;
    case TColumnButtonStyle::cbsAuto: break;
    }
    db::Field* f = columnField(column);
    if (!f)
        return TEditStyle::esSimple;
    if (f->kind() == db::FieldKind::Lookup)
        return !readOnly_ && cellEditable(column) ? TEditStyle::esDataList : TEditStyle::esSimple;
    if (!c.pickList.isEmpty() && !c.readOnly())
        return TEditStyle::esPickList;
    return TEditStyle::esSimple;
}

QStringList DatasetTableModel::listItems(int column) const
{
    switch (editStyle(column)) {
    case TEditStyle::esPickList: return columns_.at(column).pickList;
    case TEditStyle::esDataList: break;
    default: return {};
    }
    lookupKeys_.clear();
    const db::LookupDef& def = columnField(column)->lookup;
    db::Dataset* ld = def.dataset;
    if (!ld || !ld->active() || ld->state() != db::DsState::Browse)
        return {};
    QStringList items;
    try {
        db::Field& result = ld->fieldByName(def.resultField);
        std::vector<db::Field*> keys;
        for (const QString& k : splitNames(def.lookupKeyFields))
            keys.push_back(&ld->fieldByName(k));
        CursorWalk walk(*ld, nullptr);
        for (ld->first(); !ld->eof(); ld->next()) {
            items << safeDisplayText(result);
            std::vector<db::Value> key;
            for (db::Field* k : keys)
                key.push_back(safeValue(*k));
            lookupKeys_.push_back(std::move(key));
        }
    } catch (...) {
        lookupKeys_.resize(size_t(items.size()));
    }
    return items;
}

void DatasetTableModel::closeUpList(int column, int itemIndex, const QString& value)
{
    const TEditStyle style = editStyle(column);
    if (style == TEditStyle::esDataList) {
        if (itemIndex < 0 || size_t(itemIndex) >= lookupKeys_.size() || !canEditModify(column))
            return;
        const QStringList keys = splitNames(columnField(column)->lookup.keyFields);
        const std::vector<db::Value>& values = lookupKeys_[size_t(itemIndex)];
        for (int i = 0; i < keys.size() && size_t(i) < values.size(); ++i)
            dataset_->fieldByName(keys[i]).setValue(values[size_t(i)]);
        return;
    }
    if (style != TEditStyle::esPickList)
        return;
    const TExColumn& c = columns_.at(column);
    if (c.onCloseUpPickList) {
        c.onCloseUpPickList(QVariant(value), itemIndex);
        return;
    }
    if (canEditModify(column))
        columnField(column)->setText(value);
}

// ---------------------------------------------------------------- model interface

int DatasetTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !active())
        return 0;
    return records_ + (insertRow_ >= 0 ? 1 : 0);
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_.count();
}

QVariant DatasetTableModel::cellStyleData(int row, int column, int role) const
{
    if (!cellStyle_)
        return {};
    RowValues values;
    values.model_ = this;
    if (!liveRow(row)) {
        const int rec = recordOfRow(row);
        values.row_ = rec >= 0 ? cachedRow(rec) : nullptr;
        if (!values.row_)
            return {};
    }
    GridCellStyle style;
    try {
        cellStyle_(CellContext{row, column, columns_.at(column), values, row == currentRow_}, style);
    } catch (...) {
        return {};
    }
    switch (role) {
    case Qt::BackgroundRole: return style.background.isValid() ? QVariant(style.background) : QVariant();
    case Qt::ForegroundRole: return style.foreground.isValid() ? QVariant(style.foreground) : QVariant();
    case Qt::FontRole:
        if (!style.bold && !style.italic)
            return {};
        {
            QFont f;
            f.setBold(style.bold);
            f.setItalic(style.italic);
            return f;
        }
    default: return {};
    }
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !active() || index.row() >= rowCount() || index.column() >= columns_.count())
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (isCheckBoxColumn(col))
            return {};
        return cellText(row, col);
    case Qt::EditRole: {
        db::Field* f = columnField(col);
        if (f && liveRow(row)) {
            try {
                return f->editText();
            } catch (...) {
                return QString();
            }
        }
        return cellText(row, col);
    }
    case Qt::CheckStateRole: {
        if (!isCheckBoxColumn(col))
            return {};
        db::Field* f = columnField(col);
        bool on = false;
        if (liveRow(row)) {
            on = safeValue(*f).toBool();
        } else {
            const int rec = recordOfRow(row);
            const CachedRow* r = rec >= 0 ? cachedRow(rec) : nullptr;
            on = r && size_t(f->index()) < r->values.size() && r->values[size_t(f->index())].toBool();
        }
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: return int(columns_.at(col).alignment());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: return cellStyleData(row, col, role);
    default: return {};
    }
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() != currentRow_)
        return false;
    try {
        if (!canEditModify(index.column()))
            return false;
        columnField(index.column())->setText(value.toString());
        return true;
    } catch (...) {
        error_ = std::current_exception();
        return false;
    }
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isCheckBoxColumn(index.column()) && cellEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columns_.count())
            return {};
        const TExColumn& c = columns_.at(section);
        switch (role) {
        case Qt::DisplayRole: return c.caption();
        case Qt::TextAlignmentRole: {
            const int a = int(c.titleAlignment());
            return titleWordWrap_ ? a | int(Qt::TextWordWrap) : a;
        }
        default: return {};
        }
    }
    if (role == Qt::DisplayRole) {
        if (section != currentRow_ || !active())
            return QString();
        switch (dataset_->state()) {
        case db::DsState::Edit: return QStringLiteral("I");
        case db::DsState::Insert: return QStringLiteral("*");
        default: return QStringLiteral("\u25B8");
        }
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

}  // namespace ui
