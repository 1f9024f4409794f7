#include "table.h"

#include "codec.h"
#include "database.h"
#include "dberror.h"
#include "dbffile.h"
#include "lockfile.h"
#include "memindex.h"
#include "pathresolver.h"
#include "schemacatalog.h"
#include "transaction.h"

#include <QFileInfo>

namespace db {

Table::Table(Database* database, const QString& tableName)
    : database_(database), tableName_(tableName), masterLink_([this] { applyMasterRange(); })
{
}

Table::~Table()
{
    closeDestroying();
}

void Table::setDatabase(Database* database)
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Databázu otvorenej tabuľky nemožno zmeniť."), tableName_);
    database_ = database;
}

void Table::setTableName(const QString& n)
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Meno otvorenej tabuľky nemožno zmeniť."), tableName_);
    tableName_ = n;
}

void Table::setExclusive(bool on)
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Režim otvorenej tabuľky nemožno zmeniť."), tableName_);
    exclusive_ = on;
}

void Table::setReadOnly(bool on)
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Režim otvorenej tabuľky nemožno zmeniť."), tableName_);
    readOnly_ = on;
}

bool Table::canModify() const
{
    return !readOnly_ && !(file_ && file_->readOnly());
}

QString Table::filePath() const
{
    if (file_)
        return file_->path();
    if (database_)
        return database_->tablePath(tableName_);
    return PathResolver::resolveTable(QString(), tableName_);
}

// ---------------------------------------------------------------- open and close

void Table::doOpen()
{
    if (tableName_.isEmpty())
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Tabuľka nemá meno."), name);
    path_ = filePath();
    file_ = DbfFile::open(path_, defaultCodePage_);
    try {
        LockFile& lf = file_->locks();
        openHeld_ = exclusive_ ? lf.tryOpenExclusive(this) : lf.tryOpenShared(this);
        if (!openHeld_)
            throwDbError(ErrorCode::TableBusy, QStringLiteral("Dáta sú uzamknuté iným užívateľom."), path_);
        // The catalogue declares the tags of permanent tables; work tables get theirs by addIndex.
        if (database_ && database_->catalog() && file_->indexNames().isEmpty()) {
            if (const TableDef* def = database_->catalog()->find(QFileInfo(path_).fileName()))
                for (const IndexDef& idx : def->indexes)
                    file_->declareIndex(idx);
        }
        clearDataFields();
        for (int i = 0; i < file_->fieldCount(); ++i) {
            const DbfFieldInfo& fi = file_->field(i);
            addDataField(fi.name, fieldTypeForDbase(fi.type, fi.width, fi.decimals), fi.type == 'C' ? fi.width : (fi.type == 'N' || fi.type == 'F') ? fi.width : 0, fi.decimals);
        }
        curRec_ = 0;
        pos_.clearKey();
        index_ = nullptr;
        selectOrder();
        if (database_)
            database_->registerDataset(this);
        if (masterLink_.source())
            setMasterRange();
    } catch (...) {
        if (openHeld_)
            file_->locks().releaseOpen(this);
        openHeld_ = false;
        file_.reset();
        throw;
    }
}

void Table::doClose()
{
    releaseLock();
    if (file_ && openHeld_)
        file_->locks().releaseOpen(this);
    openHeld_ = false;
    if (database_)
        database_->unregisterDataset(this);
    index_ = nullptr;
    file_.reset();
    curRec_ = 0;
    buf_.clear();
    pendingMemo_.clear();
}

// ---------------------------------------------------------------- order

void Table::selectOrder()
{
    index_ = nullptr;
    if (!file_)
        return;
    if (!indexName_.isEmpty()) {
        if (!file_->hasIndex(indexName_))
            throwDbError(ErrorCode::MissingIndex, QStringLiteral("Index %1 neexistuje.").arg(indexName_), file_->path());
        index_ = &file_->index(indexName_);
    } else if (!indexFieldNames_.isEmpty()) {
        index_ = &file_->adHocIndex(keyPartsFromFieldNames(indexFieldNames_, file_->fieldDefs()));
    }
    pos_.orderChanged();
    if (index_ && curRec_)
        pos_.setKey(index_->keyOf(curRec_));
}

void Table::setIndexName(const QString& tag)
{
    changeOrder(tag, QString());
}

void Table::setIndexFieldNames(const QString& fields)
{
    changeOrder(QString(), fields);
}

// One of the two is set: a tag, or a list of fields for an order of their own.
void Table::changeOrder(const QString& tag, const QString& fields)
{
    if (active())
        checkBrowseMode();
    indexName_ = tag;
    indexFieldNames_ = fields;
    pos_.rangeOff();
    if (active()) {
        selectOrder();
        if (masterLink_.source())
            applyMasterRange();
        else
            notifyDataSetChanged();
    }
}

QStringList Table::indexNames() const
{
    if (file_)
        return file_->indexNames();
    if (database_ && database_->catalog()) {
        if (const TableDef* def = database_->catalog()->find(tableName_)) {
            QStringList out;
            for (const IndexDef& d : def->indexes)
                out << d.name;
            return out;
        }
    }
    return {};
}

const IndexDef* Table::indexDef(const QString& tag) const
{
    return file_ ? file_->indexDef(tag) : nullptr;
}

QStringList Table::indexFields() const
{
    QStringList out;
    if (const MemIndex* idx = order())
        for (int i = 0; i < idx->encoder().partCount(); ++i)
            out << idx->encoder().part(i).def.field;
    return out;
}

void Table::addIndex(const QString& tag, const QString& expression, bool unique, bool descending)
{
    if (!file_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Index sa pridáva k otvorenej tabuľke."), tableName_);
    IndexDef def;
    def.name = tag;
    def.expression = expression;
    def.parts = parseKeyExpression(expression, file_->fieldDefs());
    def.unique = unique;
    def.descending = descending;
    file_->addRunTimeIndex(def);
    if (indexName_.compare(tag, Qt::CaseInsensitive) == 0)
        selectOrder();
}

void Table::sync() const
{
    if (!file_)
        return;
    file_->sync();
}

MemIndex* Table::order() const
{
    if (index_ && index_->stale)
        file_->refresh(*index_);
    return index_;
}

void Table::setCurrent(quint32 recno)
{
    curRec_ = recno;
    if (recno && index_ && recno < InsertedBase && !(cached_ && overlay_.changed.count(recno))) {
        pos_.follow(*order(), recno);
    }
}

const char* Table::current() const
{
    if (!curRec_)
        return nullptr;
    if (cached_) {
        if (curRec_ >= InsertedBase) {
            const auto it = overlay_.inserted.find(curRec_);
            return it == overlay_.inserted.end() ? nullptr : it->second.data();
        }
        const auto it = overlay_.changed.find(curRec_);
        if (it != overlay_.changed.end())
            return it->second.data();
    }
    return file_->record(curRec_);
}

// ---------------------------------------------------------------- cached updates

bool Table::inRangeKey(const std::string& key) const
{
    if (pos_.emptyRange())
        return false;
    if (!pos_.rangeOn())
        return true;
    const KeyEncoder& e = order()->encoder();
    if (!pos_.rangeLow().empty() && key < e.encodeValues(pos_.rangeLow()))
        return false;
    if (!pos_.rangeHigh().empty()) {
        const std::string high = e.encodeValues(pos_.rangeHigh());
        if (key.compare(0, high.size(), high) > 0)
            return false;
    }
    return true;
}

// The rows this cursor shows while changes are pending: the stored ones of its order and
// range, without those deleted or changed here, plus the changed and inserted ones placed
// by their new keys. Pending sets are small (the lines of one document), so it is rebuilt
// whenever they or the file change.
void Table::buildView() const
{
    if (viewValid_ && viewFileVersion_ == file_->localVersion() && (!index_ || viewIndexVersion_ == order()->version()))
        return;
    view_.clear();
    if (!index_) {
        for (quint32 r = 1; r <= file_->recordCount(); ++r)
            if (!overlay_.deleted.count(r) && (overlay_.changed.count(r) ? overlay_.changed.at(r)[0] != '*' : !file_->isDeleted(r)))
                view_.push_back(r);
        for (const auto& [id, bytes] : overlay_.inserted)
            view_.push_back(id);
    } else {
        MemIndex* idx = order();
        quint32 lo, hi;
        pos_.rangeBounds(*idx, lo, hi);
        std::vector<std::pair<std::string, quint32>> rows;
        for (quint32 o = lo; o < hi; ++o) {
            const quint32 r = idx->at(o);
            if (!overlay_.deleted.count(r) && !overlay_.changed.count(r))
                rows.emplace_back(std::string(idx->keyOf(r)), r);
        }
        std::string key;
        auto add = [&](quint32 id, const std::string& bytes) {
            idx->encoder().encodeRecord(*file_, bytes.data(), key);
            if (inRangeKey(key))
                rows.emplace_back(key, id);
        };
        for (const auto& [id, bytes] : overlay_.changed)
            if (!overlay_.deleted.count(id))
                add(id, bytes);
        for (const auto& [id, bytes] : overlay_.inserted)
            add(id, bytes);
        std::sort(rows.begin(), rows.end());
        for (const auto& row : rows)
            view_.push_back(row.second);
        viewIndexVersion_ = idx->version();
    }
    viewPos_.clear();
    for (size_t i = 0; i < view_.size(); ++i)
        viewPos_[view_[i]] = quint32(i);
    viewFileVersion_ = file_->localVersion();
    viewValid_ = true;
}

bool Table::viewPosition(quint32& pos) const
{
    buildView();
    const auto it = viewPos_.find(curRec_);
    if (it != viewPos_.end()) {
        pos = it->second;
        return true;
    }
    // The record left the view (deleted meanwhile): go on from where it would be.
    pos = 0;
    while (pos < view_.size() && view_[pos] < curRec_ && !index_)
        ++pos;
    return false;
}

void Table::setCachedUpdates(bool on)
{
    if (on == cached_)
        return;
    if (active())
        checkBrowseMode();
    if (!on && updatesPending())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Neuložené zmeny treba najprv zapísať alebo zrušiť."), tableName_);
    cached_ = on;
    invalidateView();
}

bool Table::updatesPending() const { return !overlay_.empty(); }

void Table::writeCachedUpdates()
{
    Transaction* tx = transaction();
    if (!tx)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Zápis zmien potrebuje transakciu."), tableName_);
    sync();
    for (const auto& [recno, bytes] : overlay_.changed) {
        if (overlay_.deleted.count(recno))
            continue;
        lockRecord(recno);
        tx->saveImage(*file_, recno);
        file_->writeRecord(recno, bytes.data());
    }
    for (quint32 recno : overlay_.deleted) {
        if (recno >= InsertedBase)
            continue;
        lockRecord(recno);
        tx->saveImage(*file_, recno);
        file_->setDeleted(recno, true);
    }
    std::map<quint32, quint32> placed;
    for (const auto& [id, bytes] : overlay_.inserted)
        placed[id] = file_->appendRecord(bytes.data(), [&](quint32 n) { tx->noteAppend(*file_, n); });
    // The cursor stays on its record, now stored.
    if (curRec_ >= InsertedBase && placed.count(curRec_))
        pendingCurrent_ = placed[curRec_];
    else
        pendingCurrent_ = curRec_;
}

void Table::commitUpdates()
{
    overlay_ = Overlay{};
    invalidateView();
    if (active()) {
        if (pendingCurrent_)
            curRec_ = pendingCurrent_;
        pendingCurrent_ = 0;
        setCurrent(curRec_ && !file_->isDeleted(curRec_) ? curRec_ : 0);
        if (!curRec_)
            dataChanged();
        else
            notifyDataSetChanged();
    }
}

void Table::applyUpdates()
{
    checkBrowseMode();
    if (!updatesPending())
        return;
    if (!database_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka nemá databázu."), tableName_);
    const bool own = !database_->inTransaction();
    if (own)
        database_->startTransaction();
    try {
        writeCachedUpdates();
    } catch (...) {
        pendingCurrent_ = 0;
        if (own)
            database_->rollback();
        throw;
    }
    if (own)
        database_->commit();
    commitUpdates();
}

void Table::cancelUpdates()
{
    if (!active()) {
        overlay_ = Overlay{};
        return;
    }
    cancel();
    overlay_ = Overlay{};
    invalidateView();
    if (curRec_ >= InsertedBase || (curRec_ && file_->isDeleted(curRec_)))
        curRec_ = 0;
    if (!curRec_)
        dataChanged();
    else
        notifyDataSetChanged();
}

void Table::revertRecord()
{
    if (!active() || !curRec_)
        return;
    cancel();
    overlay_.changed.erase(curRec_);
    overlay_.deleted.erase(curRec_);
    if (overlay_.inserted.erase(curRec_))
        curRec_ = 0;
    invalidateView();
    if (!curRec_)
        dataChanged();
    else
        notifyDataSetChanged();
}

// ---------------------------------------------------------------- positions

// The first record from `from` on (step +1) or back (step -1) that is not deleted; 0 when none.
quint32 Table::liveRecord(quint32 from, int step) const
{
    for (quint32 r = from; r >= 1 && r <= file_->recordCount(); r += quint32(step))
        if (!file_->isDeleted(r))
            return r;
    return 0;
}

bool Table::placeLive(quint32 recno)
{
    if (!recno)
        return false;
    setCurrent(recno);
    return true;
}

bool Table::posFirst()
{
    return posEnd(true);
}

bool Table::posLast()
{
    return posEnd(false);
}

bool Table::posEnd(bool first)
{
    sync();
    if (viewMode()) {
        buildView();
        if (view_.empty())
            return false;
        setCurrent(first ? view_.front() : view_.back());
        return true;
    }
    if (!index_)
        return placeLive(first ? liveRecord(1, +1) : liveRecord(file_->recordCount(), -1));
    MemIndex* idx = order();
    quint32 o;
    if (!(first ? pos_.firstOrdinal(*idx, o) : pos_.lastOrdinal(*idx, o)))
        return false;
    curRec_ = pos_.place(*idx, o);
    return true;
}

bool Table::posNext()
{
    sync();
    if (!curRec_)
        return posFirst();
    if (viewMode()) {
        quint32 pos;
        const bool exact = viewPosition(pos);
        const quint32 next = exact ? pos + 1 : pos;
        if (next >= view_.size())
            return false;
        setCurrent(view_[next]);
        return true;
    }
    if (!index_)
        return placeLive(liveRecord(curRec_ + 1, +1));
    MemIndex* idx = order();
    quint32 o;
    if (!pos_.nextOrdinal(*idx, curRec_, o))
        return false;
    curRec_ = pos_.place(*idx, o);
    return true;
}

bool Table::posPrior()
{
    sync();
    if (!curRec_)
        return posLast();
    if (viewMode()) {
        quint32 pos;
        viewPosition(pos);
        if (pos == 0 || pos > view_.size())
            return false;
        setCurrent(view_[pos - 1]);
        return true;
    }
    if (!index_)
        return placeLive(liveRecord(std::min(curRec_ - 1, file_->recordCount()), -1));
    MemIndex* idx = order();
    quint32 o;
    if (!pos_.priorOrdinal(*idx, curRec_, o))
        return false;
    curRec_ = pos_.place(*idx, o);
    return true;
}

void Table::restorePosition(qint64 pos)
{
    curRec_ = quint32(pos);
    if (curRec_ && index_) {
        const std::string_view k = order()->keyOf(curRec_);
        if (!k.empty())
            pos_.setKey(k);
        pos_.forgetOrdinal();
    }
}

bool Table::doGotoBookmark(const Bookmark& b)
{
    sync();
    const quint32 r = quint32(b.id);
    if (viewMode()) {
        buildView();
        if (std::find(view_.begin(), view_.end(), r) == view_.end())
            return false;
        setCurrent(r);
        return true;
    }
    if (r == 0 || r > file_->recordCount() || file_->isDeleted(r))
        return false;
    setCurrent(r);
    return true;
}

bool Table::doBookmarkValid(const Bookmark& b) const
{
    sync();
    const quint32 r = quint32(b.id);
    if (viewMode()) {
        buildView();
        return std::find(view_.begin(), view_.end(), r) != view_.end();
    }
    return r >= 1 && r <= file_->recordCount() && !file_->isDeleted(r);
}

int Table::physicalRecordCount()
{
    sync();
    return file_ ? int(file_->recordCount()) : 0;
}

int Table::doRecordCount()
{
    sync();
    if (viewMode()) {
        buildView();
        return int(view_.size());
    }
    if (index_) {
        quint32 lo, hi;
        pos_.rangeBounds(*order(), lo, hi);
        return int(hi - lo);
    }
    if (physCount_ < 0 || physCountVersion_ != file_->localVersion()) {
        int n = 0;
        for (quint32 r = 1; r <= file_->recordCount(); ++r)
            if (!file_->isDeleted(r))
                ++n;
        physCount_ = n;
        physCountVersion_ = file_->localVersion();
    }
    return physCount_;
}

int Table::doRecNo()
{
    sync();
    if (viewMode()) {
        quint32 pos;
        return viewPosition(pos) ? int(pos + 1) : 0;
    }
    if (!index_)
        return int(curRec_);
    MemIndex* idx = order();
    quint32 ord, lo, hi;
    if (!pos_.ordinalOf(*idx, curRec_, ord))
        return 0;
    pos_.rangeBounds(*idx, lo, hi);
    return int(ord - lo + 1);
}

bool Table::doSetRecNo(int n)
{
    sync();
    if (n < 1)
        return false;
    if (viewMode()) {
        buildView();
        if (size_t(n) > view_.size())
            return false;
        setCurrent(view_[size_t(n - 1)]);
        return true;
    }
    if (!index_) {
        if (quint32(n) > file_->recordCount() || file_->isDeleted(quint32(n)))
            return false;
        setCurrent(quint32(n));
        return true;
    }
    MemIndex* idx = order();
    quint32 o;
    if (!pos_.nthOrdinal(*idx, n, o))
        return false;
    curRec_ = pos_.place(*idx, o);
    return true;
}

// ---------------------------------------------------------------- keys and ranges

bool Table::findKey(const std::vector<Value>& key)
{
    checkBrowseMode();
    MemIndex* idx = order();
    if (!idx)
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Hľadanie podľa kľúča potrebuje index."), tableName_);
    sync();
    idx = order();
    const std::string k = idx->encoder().encodeValues(key);
    quint32 hi;
    for (quint32 o = pos_.seek(*idx, k, hi); o < hi; ++o) {
        const quint32 r = idx->at(o);
        if (!pos_.keyBegins(*idx, r, k))
            return false;
        setCurrent(r);
        if (!filtered() || acceptRecord()) {
            if (events.beforeScroll)
                events.beforeScroll(*this);
            pos_.noteOrdinal(*idx, o);
            setEofBof(false, false);
            scrolled();
            if (events.afterScroll)
                events.afterScroll(*this);
            return true;
        }
    }
    return false;
}

void Table::findNearest(const std::vector<Value>& key)
{
    checkBrowseMode();
    MemIndex* idx = order();
    if (!idx)
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Hľadanie podľa kľúča potrebuje index."), tableName_);
    sync();
    idx = order();
    const std::string k = idx->encoder().encodeValues(key, true);
    quint32 hi;
    const quint32 o = pos_.seek(*idx, k, hi);
    if (events.beforeScroll)
        events.beforeScroll(*this);
    if (o < hi)
        curRec_ = pos_.place(*idx, o);
    settleAfterSeek(o < hi);
}

void Table::setRange(const std::vector<Value>& low, const std::vector<Value>& high)
{
    checkBrowseMode();
    if (!order())
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Rozsah potrebuje index."), tableName_);
    pos_.setRange(low, high);
    dataChanged();
}

void Table::cancelRange()
{
    if (!pos_.rangeOn())
        return;
    checkBrowseMode();
    pos_.cancelRange();
    dataChanged();
}

// ---------------------------------------------------------------- master-detail

void Table::setMasterSource(DataSource* master, const QString& masterFields)
{
    masterLink_.setSource(master, masterFields);
    if (master) {
        if (active())
            applyMasterRange();
    } else if (active()) {
        cancelRange();
    }
}

void Table::setMasterRange()
{
    if (!order())
        throwDbError(ErrorCode::MissingIndex, QStringLiteral("Podriadená tabuľka potrebuje index."), tableName_);
    pos_.setMasterKey(masterLink_.key());  // no master record: no detail records either
}

void Table::applyMasterRange()
{
    if (!active() || !masterLink_.source())
        return;
    if (state() == DsState::Edit || state() == DsState::Insert)
        return;
    setMasterRange();
    dataChanged();
}

// ---------------------------------------------------------------- values

Value Table::readData(int dataIndex) const
{
    if (state() == DsState::Edit || state() == DsState::Insert) {
        for (const auto& [i, v] : pendingMemo_)
            if (i == dataIndex)
                return v;
        return file_->readValue(buf_.data(), dataIndex);
    }
    const char* r = current();
    if (!r)
        return {};
    return file_->readValue(r, dataIndex);
}

Value Table::readOldData(int dataIndex) const
{
    const char* r = current();
    if (!r)
        return {};
    return file_->readValue(r, dataIndex);
}

QByteArray Table::readBytes(int dataIndex) const
{
    const DbfFieldInfo& fi = file_->field(dataIndex);
    const bool editing = state() == DsState::Edit || state() == DsState::Insert;
    if (editing) {
        for (const auto& [i, v] : pendingMemo_)
            if (i == dataIndex)
                return v.type() == Value::Type::Bytes ? v.toBytes() : file_->codec().encode(v.toString());
    }
    const char* r = editing ? buf_.data() : current();
    if (!r)
        return {};
    if (fi.type == 'M' || fi.type == 'B' || fi.type == 'G')
        return file_->readMemo(r, dataIndex);
    QByteArray raw(r + fi.offset, fi.width);
    file_->checkMapping();
    if (fi.type == 'C')
        while (raw.endsWith(' '))
            raw.chop(1);
    return raw;
}

void Table::writeData(int dataIndex, const Value& v)
{
    if (readOnly_ || file_->readOnly())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka je len na čítanie."), file_->path());
    const char t = file_->field(dataIndex).type;
    if (t == 'M' || t == 'B' || t == 'G') {
        // Memo contents reach the memo file only when the record is posted.
        for (auto& [i, pv] : pendingMemo_) {
            if (i == dataIndex) {
                pv = v;
                return;
            }
        }
        pendingMemo_.emplace_back(dataIndex, v);
        return;
    }
    file_->writeValue(buf_.data(), dataIndex, v);
}

// ---------------------------------------------------------------- editing

void Table::doInitRecord()
{
    if (readOnly_ || file_->readOnly())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka je len na čítanie."), file_->path());
    buf_.assign(size_t(file_->recordLength()), ' ');
    pendingMemo_.clear();
}

Transaction* Table::transaction() const
{
    return database_ ? database_->transaction() : nullptr;
}

void Table::lockRecord(quint32 recno)
{
    Transaction* tx = transaction();
    const void* owner = tx ? tx->lockOwner() : static_cast<const void*>(this);
    if (!file_->locks().tryLockRecord(recno, owner))
        throwDbError(ErrorCode::RecordLocked, QStringLiteral("Dáta sú uzamknuté iným užívateľom."), file_->path());
    if (tx)
        tx->holdLock(*file_, recno);  // held until commit or rollback
    else
        lockedRec_ = recno;
}

void Table::doEdit()
{
    if (readOnly_ || file_->readOnly())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka je len na čítanie."), file_->path());
    sync();
    if (cached_) {
        // Locks are taken when the changes are written.
        const char* r = current();
        if (!r)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam medzitým zmazal iný užívateľ."), file_->path());
        buf_.assign(r, size_t(file_->recordLength()));
        file_->checkMapping();
        pendingMemo_.clear();
        return;
    }
    lockRecord(curRec_);
    // Read the record again under the lock: another process may have changed it.
    const char* r = nullptr;
    bool gone = true;
    try {
        sync();
        r = current();
        gone = !r || r[0] == '*';
        if (!gone)
            buf_.assign(r, size_t(file_->recordLength()));
        file_->checkMapping();
    } catch (...) {
        releaseLock();
        throw;
    }
    if (gone) {
        releaseLock();
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam medzitým zmazal iný užívateľ."), file_->path());
    }
    pendingMemo_.clear();
}

void Table::releaseLock()
{
    // Locks of a transaction stay with it; only the cursor's own lock goes.
    if (lockedRec_ && file_)
        file_->locks().unlockRecord(lockedRec_, this);
    lockedRec_ = 0;
}

bool Table::isRecordLocked(quint32 recno) const
{
    return file_ && file_->locks().isRecordLocked(recno);
}

bool Table::lockTable(LockKind kind)
{
    if (!file_)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka nie je otvorená."), tableName_);
    return file_->locks().tryLockTable(kind);
}

void Table::unlockTable(LockKind kind)
{
    if (file_)
        file_->locks().unlockTable(kind);
}

void Table::doPost(bool inserting)
{
    std::string rec = buf_;
    for (const auto& [i, v] : pendingMemo_)
        file_->writeValue(rec.data(), i, v);
    if (cached_) {
        rec[0] = ' ';
        if (inserting) {
            const quint32 id = overlay_.nextInserted++;
            overlay_.inserted[id] = rec;
            curRec_ = id;
        } else if (curRec_ >= InsertedBase) {
            overlay_.inserted[curRec_] = rec;
        } else {
            overlay_.changed[curRec_] = rec;
        }
        invalidateView();
        buf_.clear();
        pendingMemo_.clear();
        return;
    }
    Transaction* tx = transaction();
    if (inserting) {
        rec[0] = ' ';
        quint32 r;
        if (tx)
            // The new record stays locked for the transaction: a rollback takes it back.
            r = file_->appendRecord(rec.data(), [&](quint32 n) {
                tx->noteAppend(*file_, n);
                if (file_->locks().tryLockRecord(n, tx->lockOwner()))
                    tx->holdLock(*file_, n);
            });
        else
            r = file_->appendRecord(rec.data());
        setCurrent(r);
    } else {
        if (tx)
            tx->saveImage(*file_, curRec_);
        file_->writeRecord(curRec_, rec.data());
        releaseLock();
        setCurrent(curRec_);
    }
    buf_.clear();
    pendingMemo_.clear();
}

void Table::doCancel(bool inserting)
{
    if (!inserting)
        releaseLock();
    buf_.clear();
    pendingMemo_.clear();
}

void Table::doDelete()
{
    if (readOnly_ || file_->readOnly())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka je len na čítanie."), file_->path());
    sync();
    const quint32 r = curRec_;
    if (cached_) {
        quint32 pos;
        viewPosition(pos);
        if (r >= InsertedBase)
            overlay_.inserted.erase(r);
        else
            overlay_.deleted.insert(r);
        invalidateView();
        buildView();
        curRec_ = pos < view_.size() ? view_[pos] : 0;
        return;
    }
    if (lockedRec_ != r)
        lockRecord(r);
    Transaction* tx = transaction();
    try {
        if (tx)
            tx->saveImage(*file_, r);
        file_->setDeleted(r, true);
    } catch (...) {
        releaseLock();
        throw;
    }
    releaseLock();
    // On the following record: in index order the old key marks the place.
    if (!index_) {
        curRec_ = liveRecord(r + 1, +1);
        return;
    }
    MemIndex* idx = order();
    quint32 ord;
    if (pos_.settledOrdinal(*idx, curRec_, ord))
        setCurrent(idx->at(ord));
    else
        curRec_ = 0;
}

void Table::doRefresh()
{
    sync();
    if (curRec_ && (curRec_ > file_->recordCount() || file_->isDeleted(curRec_)))
        curRec_ = 0;
}

void Table::flush()
{
    if (file_)
        file_->flush();
}

}  // namespace db
