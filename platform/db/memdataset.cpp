#include "memdataset.h"

#include "dberror.h"
#include "memroworder.h"
#include "memrowstore.h"


namespace db {

namespace {

std::vector<MemRowOrder::Part> resolveParts(const FieldDefs& defs, const QStringList& fields, const MemIndexDef* def,
                                            const QString& who)
{
    std::vector<MemRowOrder::Part> parts;
    for (const QString& name : fields) {
        const int i = defs.indexOf(name);
        if (i < 0) {
            if (def)
                throwDbError(ErrorCode::FieldNotFound,
                             QStringLiteral("Index %1 uvádza pole %2, ktoré dataset nemá.").arg(def->name, name), who);
            throwDbError(ErrorCode::FieldNotFound, QStringLiteral("%1: pole '%2' neexistuje.").arg(who, name));
        }
        const FieldType t = defs.at(i).type;
        if (t == FieldType::Memo || t == FieldType::Blob)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 nemôže byť kľúčom indexu.").arg(defs.at(i).name), who);
        MemRowOrder::Part p;
        p.field = i;
        p.type = t;
        if (def) {
            p.descending = def->isDescending(name);
            p.caseInsensitive = def->isCaseInsensitive(name);
        }
        parts.push_back(p);
    }
    return parts;
}

}  // namespace

MemDataset::MemDataset() : masterLink_([this] { applyMasterRange(); }) {}

MemDataset::~MemDataset()
{
    closeDestroying();
}

MemRowStore& MemDataset::store() const
{
    return *store_;
}

void MemDataset::ensureOpen() const
{
    if (!active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: tabuľka nie je otvorená.").arg(name));
}

// ---------------------------------------------------------------- definitions and life cycle

void MemDataset::createDataSet()
{
    close();
    store_.reset();
    open();
}

void MemDataset::doOpen()
{
    const bool fresh = !store_;
    if (fresh) {
        // Closing drops the rows; opening again starts empty from the definitions.
        if (fieldDefs_.isEmpty())
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: dataset nemá definované polia.").arg(name));
        store_ = std::make_shared<MemRowStore>(fieldDefs_);
    }
    try {
        if (fresh) {
            for (const MemIndexDef& d : indexDefs_) {
                const auto parts = resolveParts(fieldDefs_, d.fieldList(), &d, name);
                if (d.unique)
                    store_->addUnique(d.name, parts);
            }
        }
        clearDataFields();
        const FieldDefs& defs = store_->fieldDefs();
        for (int i = 0; i < defs.count(); ++i) {
            const MemFieldDef& d = defs.at(i);
            addDataField(d.name, d.type, d.size, d.decimals);
            field(i).required = d.required;
        }
        curId_ = 0;
        pos_.clearKey();
        pos_.forgetRangeOrder();
        selectOrder();
        if (masterLinked())
            setMasterRange();
    } catch (...) {
        store_.reset();
        order_ = nullptr;
        throw;
    }
}

void MemDataset::doClose()
{
    store_.reset();
    order_ = nullptr;
    pos_.forgetRangeOrder();
    curId_ = 0;
    buf_.clear();
    editId_ = 0;
}

void MemDataset::emptyDataSet()
{
    ensureOpen();
    cancel();
    store().clear();
    curId_ = 0;
    dataChanged();
}

void MemDataset::clearFields()
{
    if (fieldCount() == 0)
        return;
    close();
    indexFieldNames_.clear();
    indexName_.clear();
    setFilter(QString());
    indexDefs_.clear();
    fieldDefs_.clear();
    clearDataFields();
    masterLink_.setSource(masterLink_.source(), QString());
}

void MemDataset::addIndex(const MemIndexDef& def)
{
    IndexDefs defs = indexDefs_;
    defs.add(def);  // name and fields checked before the rows are touched
    if (active()) {
        const auto parts = resolveParts(store().fieldDefs(), def.fieldList(), &def, name);
        if (def.unique)
            store().addUnique(def.name.trimmed(), parts);
        else
            store().order(parts);
    }
    indexDefs_ = std::move(defs);
}

// ---------------------------------------------------------------- order

void MemDataset::selectOrder()
{
    order_ = nullptr;
    if (!store_)
        return;
    if (!indexName_.isEmpty()) {
        const MemIndexDef* d = indexDefs_.find(indexName_);
        if (!d)
            throwDbError(ErrorCode::MissingIndex, QStringLiteral("Index %1 neexistuje.").arg(indexName_), name);
        const auto parts = resolveParts(store_->fieldDefs(), d->fieldList(), d, name);
        if (d->unique)
            store_->addUnique(d->name, parts);
        order_ = &store_->order(parts);
    } else if (!indexFieldNames_.isEmpty()) {
        order_ = &store_->order(resolveParts(store_->fieldDefs(), IndexDefs::splitFields(indexFieldNames_), nullptr, name));
    } else {
        order_ = &store_->natural();
    }
    pos_.orderChanged();
    if (curId_ && order_->contains(curId_))
        pos_.setKey(order_->keyOf(curId_));
}

void MemDataset::setIndexName(const QString& n)
{
    changeOrder(n.trimmed(), QString());
}

void MemDataset::setIndexFieldNames(const QString& fields)
{
    changeOrder(QString(), fields.trimmed());
}

// One of the two is set; a name or field list that cannot be used leaves the old order.
void MemDataset::changeOrder(const QString& indexName, const QString& fieldNames)
{
    if (active())
        checkBrowseMode();
    const QString oldName = indexName_, oldFields = indexFieldNames_;
    indexName_ = indexName;
    indexFieldNames_ = fieldNames;
    if (active()) {
        try {
            selectOrder();
        } catch (...) {
            indexName_ = oldName;
            indexFieldNames_ = oldFields;
            selectOrder();
            throw;
        }
        pos_.rangeOff();
        if (masterLinked())
            applyMasterRange();
        else
            notifyDataSetChanged();
    } else {
        pos_.rangeOff();
    }
}

QStringList MemDataset::indexFields() const
{
    if (!indexName_.isEmpty()) {
        const MemIndexDef* d = indexDefs_.find(indexName_);
        return d ? d->fieldList() : QStringList();
    }
    return IndexDefs::splitFields(indexFieldNames_);
}

// ---------------------------------------------------------------- positions

void MemDataset::setCurrent(qint64 id)
{
    curId_ = id;
    if (id && order_)
        pos_.follow(*order_, id);
}

void MemDataset::setAt(quint32 ordinal)
{
    curId_ = pos_.place(*order_, ordinal);
}

bool MemDataset::inRange(qint64 id) const
{
    return pos_.inRange(*order_, id);
}

bool MemDataset::posFirst()
{
    quint32 o;
    if (!pos_.firstOrdinal(*order_, o))
        return false;
    setAt(o);
    return true;
}

bool MemDataset::posLast()
{
    quint32 o;
    if (!pos_.lastOrdinal(*order_, o))
        return false;
    setAt(o);
    return true;
}

bool MemDataset::posNext()
{
    if (!curId_)
        return posFirst();
    quint32 o;
    if (!pos_.nextOrdinal(*order_, curId_, o))
        return false;
    setAt(o);
    return true;
}

bool MemDataset::posPrior()
{
    if (!curId_)
        return posLast();
    quint32 o;
    if (!pos_.priorOrdinal(*order_, curId_, o))
        return false;
    setAt(o);
    return true;
}

void MemDataset::restorePosition(qint64 pos)
{
    curId_ = pos;
    if (curId_ && order_ && order_->contains(curId_))
        pos_.follow(*order_, curId_);
}

bool MemDataset::doGotoBookmark(const Bookmark& b)
{
    if (!store().isLive(b.id) || !inRange(b.id))
        return false;
    setCurrent(b.id);
    return true;
}

bool MemDataset::doBookmarkValid(const Bookmark& b) const
{
    return store().isLive(b.id);
}

int MemDataset::doRecordCount()
{
    quint32 lo, hi;
    pos_.rangeBounds(*order_, lo, hi);
    return int(hi - lo);
}

int MemDataset::doRecNo()
{
    quint32 ord, lo, hi;
    if (!pos_.ordinalOf(*order_, curId_, ord))
        return 0;
    pos_.rangeBounds(*order_, lo, hi);
    return ord >= lo && ord < hi ? int(ord - lo + 1) : 0;
}

bool MemDataset::doSetRecNo(int n)
{
    if (n < 1)
        return false;
    quint32 o;
    if (!pos_.nthOrdinal(*order_, n, o))
        return false;
    setAt(o);
    return true;
}

// The current row went away or changed under the cursor: on it when it still shows, else on
// the following row, else on the last.
void MemDataset::settle()
{
    bool ok = false;
    if (curId_) {
        quint32 ord;
        if (pos_.settledOrdinal(*order_, curId_, ord)) {
            setAt(ord);
            ok = seekAccepted(true);
        }
    }
    if (!ok)
        ok = posLast() && seekAccepted(false);
    if (ok) {
        setEofBof(false, false);
    } else {
        curId_ = 0;
        setEofBof(true, true);
    }
    resetCalc();
    notifyDataSetChanged();
}

// ---------------------------------------------------------------- keys and ranges

bool MemDataset::findKey(const std::vector<Value>& key)
{
    checkBrowseMode();
    if (order_->isNatural())
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Hľadanie podľa kľúča potrebuje index."), name);
    const std::string k = order_->encodeValues(key);
    quint32 hi;
    const qint64 saved = curId_;
    for (quint32 o = pos_.seek(*order_, k, hi); o < hi; ++o) {
        if (!pos_.keyBegins(*order_, order_->at(o), k))
            break;
        setAt(o);
        if (!filtered() || acceptRecord()) {
            // The events see the cursor where it was before the move.
            restorePosition(saved);
            if (events.beforeScroll)
                events.beforeScroll(*this);
            setAt(o);
            setEofBof(false, false);
            scrolled();
            if (events.afterScroll)
                events.afterScroll(*this);
            return true;
        }
    }
    restorePosition(saved);
    resetCalc();
    return false;
}

void MemDataset::findNearest(const std::vector<Value>& key)
{
    checkBrowseMode();
    if (order_->isNatural())
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Hľadanie podľa kľúča potrebuje index."), name);
    const std::string k = order_->encodeValues(key, true);
    quint32 hi;
    const quint32 o = pos_.seek(*order_, k, hi);
    if (events.beforeScroll)
        events.beforeScroll(*this);
    if (o < hi)
        setAt(o);
    settleAfterSeek(o < hi);
}

void MemDataset::setRange(const std::vector<Value>& low, const std::vector<Value>& high)
{
    checkBrowseMode();
    if (order_->isNatural())
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Rozsah potrebuje index."), name);
    pos_.setRange(low, high);
    dataChanged();
}

void MemDataset::cancelRange()
{
    if (!pos_.rangeOn())
        return;
    if (active())
        checkBrowseMode();
    pos_.cancelRange();
    dataChanged();
}

// ---------------------------------------------------------------- master-detail

bool MemDataset::masterLinked() const
{
    return masterLink_.linked();
}

void MemDataset::setMasterSource(DataSource* master, const QString& masterFields)
{
    masterLink_.setSource(master, masterFields);
    if (master) {
        if (active())
            applyMasterRange();
    } else if (active()) {
        cancelRange();
    } else {
        pos_.rangeOff();
    }
}

void MemDataset::setMasterRange()
{
    if (order_->isNatural())
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Podriadený dataset potrebuje index."), name);
    pos_.setMasterKey(masterLink_.key());  // no master row: no detail rows either
}

void MemDataset::applyMasterRange()
{
    if (!active() || !masterLinked())
        return;
    if (state() == DsState::Edit || state() == DsState::Insert)
        return;
    setMasterRange();
    dataChanged();
}

// ---------------------------------------------------------------- clone and load

void MemDataset::cloneCursor(MemDataset& source, bool reset, bool keepSettings)
{
    if (&source == this)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: dataset nemôže byť klonom sám seba.").arg(name));
    source.ensureOpen();
    close();
    fieldDefs_ = source.store().fieldDefs();
    indexDefs_ = source.indexDefs_;
    if (reset) {
        indexName_.clear();
        indexFieldNames_.clear();
        setFiltered(false);
        setFilter(QString());
        events.onFilterRecord = nullptr;
        setMasterSource(nullptr, {});
    } else if (!keepSettings) {
        indexName_ = source.indexName_;
        indexFieldNames_ = source.indexFieldNames_;
        setFilter(source.filter());
        events.onFilterRecord = source.events.onFilterRecord;
        setFiltered(source.filtered());
        setMasterSource(source.masterLink_.source(), source.masterLink_.fields());
    }
    pos_.rangeOff();
    store_ = source.store_;
    open();
    if (!reset && !keepSettings && source.pos_.rangeOn() && !source.masterLinked()) {
        pos_.copyRange(source.pos_);
        dataChanged();
    }
}

void MemDataset::loadFrom(Dataset& source)
{
    if (&source == this)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: dataset nemožno načítať sám zo seba.").arg(name));
    const bool sourceWasOpen = source.active();
    if (!sourceWasOpen)
        source.open();
    if (!active()) {
        if (fieldDefs_.isEmpty())
            for (int i = 0; i < source.fieldCount(); ++i)
                if (source.field(i).kind() == FieldKind::Data)
                    fieldDefs_.add(source.field(i));
        createDataSet();
    } else {
        checkBrowseMode();
    }
    MemRowStore& s = store();
    std::vector<Field*> from(size_t(s.fieldCount()), nullptr);
    for (int i = 0; i < s.fieldCount(); ++i)
        from[size_t(i)] = source.findField(s.fieldDefs().at(i).name);

    source.disableControls();
    const Bookmark back = source.bookmark();
    qint64 first = 0;
    try {
        for (source.first(); !source.eof(); source.next()) {
            std::vector<Value> row = s.blankRow();
            for (size_t i = 0; i < from.size(); ++i)
                if (from[i])
                    row[i] = s.coerce(int(i), from[i]->value());
            const qint64 id = s.loadRow(std::move(row));
            if (!first)
                first = id;
        }
        if (first)
            s.finishLoad(first);
    } catch (...) {
        if (first)
            s.discardLoad(first);
        source.enableControls();
        if (!sourceWasOpen)
            source.close();
        dataChanged();
        throw;
    }
    if (sourceWasOpen && source.bookmarkValid(back))
        source.gotoBookmark(back);
    source.enableControls();
    if (!sourceWasOpen)
        source.close();
    dataChanged();
}

void MemDataset::loadRows(const std::function<bool(std::vector<Value>& row)>& fill, std::vector<qint64>* ids)
{
    if (!store_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: tabuľka nie je vytvorená.").arg(name));
    MemRowStore& s = store();
    qint64 first = 0;
    try {
        for (;;) {
            std::vector<Value> row = s.blankRow();
            if (!fill(row))
                break;
            for (int i = 0; i < s.fieldCount(); ++i)
                row[size_t(i)] = s.coerce(i, row[size_t(i)]);
            const qint64 id = s.loadRow(std::move(row));
            if (!first)
                first = id;
            if (ids)
                ids->push_back(id);
        }
        if (first)
            s.finishLoad(first);
    } catch (...) {
        if (first)
            s.discardLoad(first);
        if (ids)
            ids->clear();
        dataChanged();
        throw;
    }
    dataChanged();
}

// ---------------------------------------------------------------- values and editing

Value MemDataset::readData(int dataIndex) const
{
    if (state() == DsState::Edit || state() == DsState::Insert)
        return buf_.empty() ? Value() : buf_[size_t(dataIndex)];
    const MemRow* r = curId_ ? store().row(curId_) : nullptr;
    return r ? r->values[size_t(dataIndex)] : Value();
}

Value MemDataset::readOldData(int dataIndex) const
{
    const MemRow* r = curId_ ? store().row(curId_) : nullptr;
    if (!r)
        return {};
    switch (r->status) {
    case UpdateStatus::Inserted: return {};
    case UpdateStatus::Unmodified: return r->values[size_t(dataIndex)];
    default: return r->original[size_t(dataIndex)];
    }
}

void MemDataset::writeData(int dataIndex, const Value& v)
{
    if (buf_.empty())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: záznam nie je v režime úprav.").arg(name));
    buf_[size_t(dataIndex)] = store().coerce(dataIndex, v);
}

void MemDataset::doInitRecord()
{
    buf_ = store().blankRow();
    editId_ = 0;
    // A new detail row belongs to the current master row: its key fields take the master's values.
    if (!masterLinked() || order_->isNatural())
        return;
    Dataset* m = masterLink_.master();
    if (!m || !m->active() || m->isEmpty())
        return;
    const QStringList& names = masterLink_.fieldList();
    const auto& parts = order_->parts();
    for (int i = 0; i < names.size() && size_t(i) < parts.size(); ++i)
        buf_[size_t(parts[size_t(i)].field)] = store().coerce(parts[size_t(i)].field, m->fieldByName(names[i]).value());
}

void MemDataset::doEdit()
{
    if (!store().isLive(curId_))
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam už bol medzitým zmazaný."), name);
    buf_ = store().row(curId_)->values;
    editId_ = curId_;
}

void MemDataset::doPost(bool inserting)
{
    if (inserting) {
        setCurrent(store().insertRow(buf_, logChanges));
    } else {
        store().updateRow(editId_, buf_, logChanges);
        setCurrent(editId_);
    }
    buf_.clear();
    editId_ = 0;
}

void MemDataset::doCancel(bool)
{
    buf_.clear();
    editId_ = 0;
}

void MemDataset::doDelete()
{
    store().deleteRow(curId_, logChanges);
    buf_.clear();
    editId_ = 0;
    // On the following row: the old key marks the place.
    quint32 ord;
    if (pos_.settledOrdinal(*order_, curId_, ord))
        setAt(ord);
    else
        curId_ = 0;
}

// ---------------------------------------------------------------- change log

int MemDataset::changeCount() const
{
    return store_ ? store_->changeCount() : 0;
}

UpdateStatus MemDataset::updateStatus() const
{
    if (!active())
        return UpdateStatus::Unmodified;
    if (state() == DsState::Insert)
        return UpdateStatus::Inserted;
    return curId_ ? store().status(curId_) : UpdateStatus::Unmodified;
}

UpdateStatus MemDataset::rowStatus(qint64 rowId) const
{
    return store_ ? store_->status(rowId) : UpdateStatus::Unmodified;
}

std::vector<DeltaRecord> MemDataset::delta() const
{
    return store_ ? store_->delta() : std::vector<DeltaRecord>{};
}

void MemDataset::afterLogChange()
{
    if (curId_ && store().isLive(curId_) && inRange(curId_) && acceptRecord()) {
        resetCalc();
        notifyDataSetChanged();
        return;
    }
    settle();
}

void MemDataset::cancelUpdates()
{
    ensureOpen();
    cancel();
    store().cancelUpdates();
    afterLogChange();
}

void MemDataset::revertRecord()
{
    ensureOpen();
    cancel();
    if (curId_)
        revertRow(curId_);
}

void MemDataset::revertRow(qint64 rowId)
{
    ensureOpen();
    checkBrowseMode();
    store().revertRow(rowId);
    afterLogChange();
}

void MemDataset::mergeChangeLog()
{
    ensureOpen();
    checkBrowseMode();
    store().mergeChangeLog();
}

void MemDataset::mergeRow(qint64 rowId)
{
    ensureOpen();
    store().mergeRow(rowId);
}

}  // namespace db
