#include "dataset.h"

#include "datasource.h"
#include "dberror.h"

#include <algorithm>

namespace db {

Dataset::Dataset() = default;

Dataset::~Dataset()
{
    // Each source detaches itself from sources_ as it lets go.
    while (!sources_.empty())
        sources_.back()->setDataSet(nullptr);
}

void Dataset::closeDestroying() noexcept
{
    destroying_ = true;
    try {
        close();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- fields

void Dataset::addDataField(const QString& n, FieldType type, int size, int decimals)
{
    auto f = std::make_unique<Field>(*this, n, type, size, decimals, FieldKind::Data);
    f->dataIndex_ = dataFieldCount_++;
    // Stored fields come first, in their stored order; calculated fields follow.
    auto it = fields_.begin() + f->dataIndex_;
    fields_.insert(it, std::move(f));
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
}

void Dataset::clearDataFields()
{
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [](const std::unique_ptr<Field>& f) { return f->kind() == FieldKind::Data; }),
                  fields_.end());
    dataFieldCount_ = 0;
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
}

void Dataset::clearAllFields()
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Polia otvorenej tabuľky nemožno zrušiť."), name);
    fields_.clear();
    dataFieldCount_ = 0;
    calcFieldCount_ = 0;
    calcValues_.clear();
}

Field& Dataset::addCalculatedField(const QString& n, FieldType type, int size, int decimals)
{
    if (active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Vypočítané pole sa pridáva k zatvorenej tabuľke."), name);
    auto f = std::make_unique<Field>(*this, n, type, size, decimals, FieldKind::Calculated);
    f->calcIndex_ = calcFieldCount_++;
    f->index_ = int(fields_.size());
    fields_.push_back(std::move(f));
    return *fields_.back();
}

Field& Dataset::addLookupField(const QString& n, FieldType type, const LookupDef& def, int size)
{
    Field& f = addCalculatedField(n, type, size, 0);
    f.kind_ = FieldKind::Lookup;
    f.lookup = def;
    f.readOnly = true;
    return f;
}

Field* Dataset::findField(const QString& n) const
{
    for (const auto& f : fields_)
        if (f->fieldName().compare(n, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Dataset::fieldByName(const QString& n) const
{
    Field* f = findField(n);
    if (!f)
        throwDbError(ErrorCode::FieldNotFound, QStringLiteral("%1: pole '%2' neexistuje.").arg(name, n));
    return *f;
}

std::vector<Field*> Dataset::fieldList(const QString& names) const
{
    std::vector<Field*> r;
    QString n = names;
    n.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString& part : n.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        r.push_back(&fieldByName(part.trimmed()));
    return r;
}

Value Dataset::fieldValue(const Field& f) const
{
    if (!active())
        return {};
    if (f.kind() == FieldKind::Data) {
        if (state_ != DsState::Insert && state_ != DsState::Edit && !hasCurrent())
            return {};
        return readData(f.dataIndex_);
    }
    if (!calcValid_ && !inCalc_)
        computeCalcFields();
    if (f.calcIndex_ < 0 || size_t(f.calcIndex_) >= calcValues_.size())
        return {};
    return calcValues_[size_t(f.calcIndex_)];
}

Value Dataset::fieldOldValue(const Field& f) const
{
    if (!active() || f.kind() != FieldKind::Data)
        return fieldValue(f);
    if (state_ == DsState::Insert || !hasCurrent())
        return {};
    return readOldData(f.dataIndex_);
}

QByteArray Dataset::fieldBytes(const Field& f) const
{
    if (!active() || f.kind() != FieldKind::Data)
        return fieldValue(f).toBytes();
    if (state_ != DsState::Insert && state_ != DsState::Edit && !hasCurrent())
        return {};
    return readBytes(f.dataIndex_);
}

void Dataset::setFieldValue(Field& f, const Value& v)
{
    if (f.kind() != FieldKind::Data) {
        // Calculated values are written only while they are being computed.
        if (!inCalc_)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 nemožno meniť.").arg(f.fieldName()), name);
        calcValues_[size_t(f.calcIndex_)] = v;
        return;
    }
    if (state_ != DsState::Edit && state_ != DsState::Insert && state_ != DsState::SetKey)
        throwDbError(ErrorCode::InvalidOperation,
                     QStringLiteral("%1: záznam nie je v režime úprav.").arg(name.isEmpty() ? f.fieldName() : name));
    if (f.readOnly && state_ != DsState::SetKey)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1 je len na čítanie.").arg(f.fieldName()), name);
    if (f.onValidate) {
        // The rule sees the new value; it throws to refuse it.
        const Value old = readData(f.dataIndex_);
        writeData(f.dataIndex_, v);
        try {
            f.onValidate(f);
        } catch (...) {
            writeData(f.dataIndex_, old);
            throw;
        }
    } else {
        writeData(f.dataIndex_, v);
    }
    modified_ = true;
    calcValid_ = false;
    if (f.onChange)
        f.onChange(f);
    notifyFieldChanged(f);
}

void Dataset::computeCalcFields() const
{
    auto* self = const_cast<Dataset*>(this);
    calcValues_.assign(size_t(calcFieldCount_), Value());
    calcValid_ = true;
    if (calcFieldCount_ == 0 || (!hasCurrent() && state_ != DsState::Insert && state_ != DsState::Edit))
        return;
    inCalc_ = true;
    try {
        for (const auto& f : fields_) {
            if (f->kind() != FieldKind::Lookup || !f->lookup.dataset)
                continue;
            std::vector<Value> keys;
            for (Field* k : fieldList(f->lookup.keyFields))
                keys.push_back(k->value());
            calcValues_[size_t(f->calcIndex_)] =
                f->lookup.dataset->lookup(f->lookup.lookupKeyFields, keys, f->lookup.resultField);
        }
        if (events.onCalcFields)
            events.onCalcFields(*self);
    } catch (...) {
        inCalc_ = false;
        throw;
    }
    inCalc_ = false;
}

// ---------------------------------------------------------------- life cycle

void Dataset::open()
{
    if (active())
        return;
    if (events.beforeOpen)
        events.beforeOpen(*this);
    doOpen();
    state_ = DsState::Browse;
    filterParsed_ = false;
    calcValid_ = false;
    modified_ = false;
    try {
        if (filtered_ && !filterText_.isEmpty())
            setFilter(filterText_);
        eof_ = bof_ = false;
        if (!posFirst() || !seekAccepted(true))
            eof_ = bof_ = true;
        else
            bof_ = true;
    } catch (...) {
        doClose();
        state_ = DsState::Inactive;
        throw;
    }
    notifyState();
    for (DataSource* s : sources_)
        s->notify(DataEvent::ActiveChanged);
    if (events.afterOpen)
        events.afterOpen(*this);
}

void Dataset::close()
{
    if (!active())
        return;
    if (events.beforeClose && !destroying_)
        events.beforeClose(*this);
    if (state_ == DsState::Edit || state_ == DsState::Insert) {
        try {
            doCancel(state_ == DsState::Insert);
        } catch (...) {
        }
    }
    doClose();
    state_ = DsState::Inactive;
    eof_ = bof_ = true;
    calcValid_ = false;
    for (DataSource* s : sources_)
        s->notify(DataEvent::ActiveChanged);
    if (events.afterClose && !destroying_)
        events.afterClose(*this);
}

void Dataset::ensureBrowse()
{
    if (!active())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: tabuľka nie je otvorená.").arg(name));
}

void Dataset::checkBrowseMode()
{
    ensureBrowse();
    if (state_ == DsState::Edit || state_ == DsState::Insert) {
        for (DataSource* s : sources_)
            s->notify(DataEvent::UpdateData);
        if (modified_)
            post();
        else
            cancel();
    }
}

// ---------------------------------------------------------------- navigation

bool Dataset::acceptRecord()
{
    if (!filtered_)
        return true;
    if (!filterParsed_ && !filterText_.isEmpty())
        setFilter(filterText_);
    const DsState saved = state_;
    state_ = DsState::Filter;
    calcValid_ = false;
    bool ok = true;
    try {
        if (!filterExpr_.isEmpty()) {
            ok = filterExpr_.eval([this](int i) { return readData(i); });
        }
        if (ok && events.onFilterRecord)
            events.onFilterRecord(*this, ok);
    } catch (...) {
        state_ = saved;
        throw;
    }
    state_ = saved;
    calcValid_ = false;
    return ok;
}

bool Dataset::seekAccepted(bool forward)
{
    for (;;) {
        if (acceptRecord())
            return true;
        if (!(forward ? posNext() : posPrior()))
            return false;
    }
}

void Dataset::settleAfterSeek(bool placed)
{
    if (placed && seekAccepted(true))
        setEofBof(false, false);
    else if (posLast() && seekAccepted(false))
        setEofBof(true, false);   // past the end: on the last record, at the end
    else
        setEofBof(true, true);
    scrolled();
    if (events.afterScroll)
        events.afterScroll(*this);
}

void Dataset::first()
{
    moveToEnd(true);
}

void Dataset::last()
{
    moveToEnd(false);
}

void Dataset::next()
{
    step(true);
}

void Dataset::prior()
{
    step(false);
}

void Dataset::moveToEnd(bool toFirst)
{
    checkBrowseMode();
    if (events.beforeScroll)
        events.beforeScroll(*this);
    calcValid_ = false;
    if ((toFirst ? posFirst() : posLast()) && seekAccepted(toFirst)) {
        // Standing on the first record is also the beginning; on the last, the end.
        eof_ = !toFirst;
        bof_ = toFirst;
    } else {
        eof_ = bof_ = true;
    }
    notifyScrolled();
    if (events.afterScroll)
        events.afterScroll(*this);
}

void Dataset::step(bool forward)
{
    checkBrowseMode();
    if (forward ? eof_ : bof_)
        return;
    if (events.beforeScroll)
        events.beforeScroll(*this);
    calcValid_ = false;
    const qint64 saved = savePosition();
    bool moved = hasCurrent() ? (forward ? posNext() : posPrior()) : (forward ? posFirst() : posLast());
    if (moved)
        moved = seekAccepted(forward);
    if (moved) {
        (forward ? bof_ : eof_) = false;
    } else {
        restorePosition(saved);
        (forward ? eof_ : bof_) = true;
    }
    notifyScrolled();
    if (events.afterScroll)
        events.afterScroll(*this);
}

int Dataset::moveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !eof_) {
        next();
        if (!eof_) {
            ++moved;
            --distance;
        }
    }
    while (distance < 0 && !bof_) {
        prior();
        if (!bof_) {
            --moved;
            ++distance;
        }
    }
    return moved;
}

bool Dataset::isEmpty() const
{
    return !active() || (eof_ && bof_ && state_ != DsState::Insert);
}

void Dataset::refresh()
{
    checkBrowseMode();
    if (events.beforeRefresh)
        events.beforeRefresh(*this);
    doRefresh();
    calcValid_ = false;
    if (!hasCurrent() || !acceptRecord()) {
        if (!(posFirst() && seekAccepted(true)))
            eof_ = bof_ = true;
        else
            eof_ = bof_ = false;
    } else {
        eof_ = bof_ = false;
    }
    notifyDataSetChanged();
    if (events.afterRefresh)
        events.afterRefresh(*this);
}

void Dataset::dataChanged()
{
    calcValid_ = false;
    if (state_ == DsState::Inactive)
        return;
    if (posFirst() && seekAccepted(true)) {
        eof_ = false;
        bof_ = true;
    } else {
        eof_ = bof_ = true;
    }
    notifyDataSetChanged();
}

void Dataset::scrolled()
{
    calcValid_ = false;
    notifyScrolled();
}

// ---------------------------------------------------------------- editing

void Dataset::startInsert(bool appendAtEnd)
{
    checkBrowseMode();
    if (events.beforeInsert)
        events.beforeInsert(*this);
    if (appendAtEnd && events.beforeScroll)
        events.beforeScroll(*this);
    appending_ = appendAtEnd;
    doInitRecord();
    state_ = DsState::Insert;
    modified_ = false;
    calcValid_ = false;
    try {
        if (events.onNewRecord)
            events.onNewRecord(*this);
    } catch (...) {
        doCancel(true);
        state_ = DsState::Browse;
        throw;
    }
    modified_ = false;
    notifyState();
    notifyDataSetChanged();
    if (events.afterInsert)
        events.afterInsert(*this);
}

void Dataset::append() { startInsert(true); }
void Dataset::insert() { startInsert(false); }

void Dataset::handleError(const std::function<ErrorAction(Dataset&, const DbError&)>& handler,
                          const std::function<void()>& action)
{
    for (;;) {
        try {
            action();
            return;
        } catch (const DbError& e) {
            if (!handler)
                throw;
            switch (handler(*this, e)) {
            case ErrorAction::Fail: throw;
            case ErrorAction::Abort: throw Abort{};
            case ErrorAction::Retry: continue;
            }
        }
    }
}

void Dataset::edit()
{
    ensureBrowse();
    if (state_ == DsState::Edit || state_ == DsState::Insert)
        return;
    if (!hasCurrent()) {
        // Editing an empty dataset starts a new record, as the old engine did.
        append();
        return;
    }
    if (events.beforeEdit)
        events.beforeEdit(*this);
    handleError(events.onEditError, [this] { doEdit(); });
    state_ = DsState::Edit;
    modified_ = false;
    calcValid_ = false;
    notifyState();
    if (events.afterEdit)
        events.afterEdit(*this);
}

void Dataset::post()
{
    ensureBrowse();
    if (state_ != DsState::Edit && state_ != DsState::Insert)
        return;
    for (DataSource* s : sources_)
        s->notify(DataEvent::UpdateData);
    for (const auto& f : fields_) {
        if (f->required && f->kind() == FieldKind::Data && f->isNull())
            throwDbError(ErrorCode::InvalidOperation,
                         QStringLiteral("Pole '%1' musí mať hodnotu.").arg(f->displayLabel.isEmpty() ? f->fieldName() : f->displayLabel),
                         name);
    }
    if (events.beforePost)
        events.beforePost(*this);  // Abort leaves the record in its edit state
    const bool inserting = state_ == DsState::Insert;
    handleError(events.onPostError, [this, inserting] { doPost(inserting); });
    state_ = DsState::Browse;
    modified_ = false;
    calcValid_ = false;
    eof_ = bof_ = false;
    notifyState();
    notifyDataSetChanged();
    if (events.afterPost)
        events.afterPost(*this);
}

void Dataset::cancel()
{
    if (state_ != DsState::Edit && state_ != DsState::Insert)
        return;
    if (events.beforeCancel)
        events.beforeCancel(*this);
    const bool inserting = state_ == DsState::Insert;
    doCancel(inserting);
    state_ = DsState::Browse;
    modified_ = false;
    calcValid_ = false;
    if (inserting && !hasCurrent()) {
        if (posFirst() && seekAccepted(true))
            eof_ = bof_ = false;
        else
            eof_ = bof_ = true;
    }
    notifyState();
    notifyDataSetChanged();
    if (events.afterCancel)
        events.afterCancel(*this);
}

void Dataset::remove()
{
    ensureBrowse();
    if (state_ == DsState::Insert) {
        cancel();
        return;
    }
    if (!hasCurrent())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: nie je čo zmazať, tabuľka je prázdna.").arg(name));
    if (events.beforeDelete)
        events.beforeDelete(*this);
    handleError(events.onDeleteError, [this] { doDelete(); });
    state_ = DsState::Browse;
    modified_ = false;
    calcValid_ = false;
    // The cursor is on the following record; when none follows, on the one before.
    if (hasCurrent() && seekAccepted(true)) {
        eof_ = bof_ = false;
    } else if ((hasCurrent() || posLast()) && seekAccepted(false)) {
        eof_ = false;
        bof_ = false;
    } else {
        eof_ = bof_ = true;
    }
    notifyState();
    notifyDataSetChanged();
    if (events.afterDelete)
        events.afterDelete(*this);
}

void Dataset::appendRecord(const std::vector<Value>& values)
{
    append();
    try {
        int i = 0;
        for (const Value& v : values) {
            while (i < fieldCount() && field(i).kind() != FieldKind::Data)
                ++i;
            if (i >= fieldCount())
                break;
            field(i++).setValue(v);
        }
        post();
    } catch (...) {
        if (state_ == DsState::Insert)
            cancel();
        throw;
    }
}

// ---------------------------------------------------------------- searching

bool Dataset::matchValues(const std::vector<Field*>& flds, const std::vector<Value>& values, int options) const
{
    for (size_t i = 0; i < flds.size(); ++i) {
        const Value want = i < values.size() ? values[i] : Value();
        Field* f = flds[i];
        const Value have = f->value();
        if (want.isNull()) {
            if (!f->isNull())
                return false;
            continue;
        }
        switch (f->dataType()) {
        case FieldType::String:
        case FieldType::Memo: {
            QString a = have.toString();
            QString b = want.toString();
            const Qt::CaseSensitivity cs = (options & LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (options & LocatePartialKey) {
                if (!a.startsWith(b, cs))
                    return false;
            } else if (a.compare(b, cs) != 0) {
                return false;
            }
            break;
        }
        case FieldType::Date:
            if (have.isNull() || have.toDate() != want.toDate())
                return false;
            break;
        case FieldType::Boolean:
            if (have.isNull() || have.toBool() != want.toBool())
                return false;
            break;
        default:
            if (have.isNull() || have.toDouble() != want.toDouble())
                return false;
            break;
        }
    }
    return true;
}

bool Dataset::locate(const QString& keyFields, const std::vector<Value>& values, int options)
{
    checkBrowseMode();
    const std::vector<Field*> flds = fieldList(keyFields);
    const qint64 saved = savePosition();
    const bool wasEof = eof_, wasBof = bof_;
    bool found = false;
    if (posFirst()) {
        do {
            calcValid_ = false;
            if (matchValues(flds, values, options) && acceptRecord()) {
                found = true;
                break;
            }
        } while (posNext());
    }
    calcValid_ = false;
    if (!found) {
        restorePosition(saved);
        eof_ = wasEof;
        bof_ = wasBof;
        return false;
    }
    if (events.beforeScroll)
        events.beforeScroll(*this);
    eof_ = bof_ = false;
    notifyScrolled();
    if (events.afterScroll)
        events.afterScroll(*this);
    return true;
}

std::vector<Value> Dataset::lookupValues(const QString& keyFields, const std::vector<Value>& values, const QString& resultFields)
{
    if (!active())
        return {};
    const std::vector<Field*> flds = fieldList(keyFields);
    const std::vector<Field*> results = fieldList(resultFields);
    // Walks with the events quiet and returns to where it was: the cursor does not move.
    const qint64 saved = savePosition();
    const bool wasEof = eof_, wasBof = bof_;
    const bool wasCalc = calcValid_;
    const std::vector<Value> savedCalc = calcValues_;
    std::vector<Value> out;
    const DsState savedState = state_;
    if (state_ == DsState::Edit || state_ == DsState::Insert)
        state_ = DsState::Browse;
    try {
        if (posFirst()) {
            do {
                calcValid_ = false;
                if (matchValues(flds, values, 0) && acceptRecord()) {
                    for (Field* r : results)
                        out.push_back(r->value());
                    break;
                }
            } while (posNext());
        }
    } catch (...) {
        state_ = savedState;
        restorePosition(saved);
        throw;
    }
    state_ = savedState;
    restorePosition(saved);
    eof_ = wasEof;
    bof_ = wasBof;
    calcValues_ = savedCalc;
    calcValid_ = wasCalc;
    return out;
}

Value Dataset::lookup(const QString& keyFields, const std::vector<Value>& values, const QString& resultField)
{
    const std::vector<Value> r = lookupValues(keyFields, values, resultField);
    return r.empty() ? Value() : r.front();
}

// ---------------------------------------------------------------- bookmarks

Bookmark Dataset::bookmark() const
{
    if (!active() || !hasCurrent())
        return {};
    return doBookmark();
}

void Dataset::gotoBookmark(const Bookmark& b)
{
    checkBrowseMode();
    if (!b.isValid() || !doGotoBookmark(b))
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("%1: záznam sa nenašiel.").arg(name));
    if (events.beforeScroll)
        events.beforeScroll(*this);
    calcValid_ = false;
    eof_ = bof_ = false;
    notifyScrolled();
    if (events.afterScroll)
        events.afterScroll(*this);
}

bool Dataset::bookmarkValid(const Bookmark& b) const
{
    return active() && b.isValid() && doBookmarkValid(b);
}

// ---------------------------------------------------------------- filters

void Dataset::setFilter(const QString& text)
{
    filterText_ = text;
    filterParsed_ = false;
    filterExpr_ = FilterExpression();
    if (!text.trimmed().isEmpty() && fieldCount() > 0) {
        filterExpr_ = FilterExpression::parse(
            text,
            [this](const QString& n) -> std::optional<FilterField> {
                Field* f = findField(n);
                if (!f || f->kind() != FieldKind::Data)
                    return std::nullopt;
                char t = 'C';
                switch (f->dataType()) {
                case FieldType::String: t = 'C'; break;
                case FieldType::Memo:
                case FieldType::Blob: t = 'M'; break;
                case FieldType::Date: t = 'D'; break;
                case FieldType::Boolean: t = 'L'; break;
                default: t = 'N'; break;
                }
                return FilterField{f->dataIndex_, t};
            },
            filterOptions_);
        filterParsed_ = true;
    }
    if (active() && filtered_ && state_ == DsState::Browse)
        dataChanged();
}

void Dataset::setFiltered(bool on)
{
    if (filtered_ == on)
        return;
    filtered_ = on;
    if (active()) {
        checkBrowseMode();
        if (on && !filterParsed_ && !filterText_.isEmpty())
            setFilter(filterText_);
        dataChanged();
    }
}

void Dataset::setFilterOptions(int options)
{
    filterOptions_ = options;
    if (!filterText_.isEmpty())
        setFilter(filterText_);
}

// ---------------------------------------------------------------- counting

int Dataset::recordCount()
{
    if (!active())
        return 0;
    if (!filtered_)
        return doRecordCount();
    const qint64 saved = savePosition();
    int n = 0;
    if (posFirst()) {
        do {
            if (acceptRecord())
                ++n;
        } while (posNext());
    }
    restorePosition(saved);
    calcValid_ = false;
    return n;
}

int Dataset::recNo()
{
    if (!active() || !hasCurrent() || state_ == DsState::Insert)
        return 0;
    if (!filtered_)
        return doRecNo();
    const qint64 saved = savePosition();
    int n = 0;
    bool ok = true;
    while (ok) {
        if (acceptRecord())
            ++n;
        ok = posPrior();
    }
    restorePosition(saved);
    calcValid_ = false;
    return n;
}

void Dataset::setRecNo(int n)
{
    checkBrowseMode();
    bool ok;
    if (!filtered_) {
        ok = doSetRecNo(n);
    } else {
        ok = posFirst();
        int k = 0;
        while (ok) {
            if (acceptRecord() && ++k == n)
                break;
            ok = posNext();
        }
    }
    if (!ok)
        return;
    if (events.beforeScroll)
        events.beforeScroll(*this);
    calcValid_ = false;
    eof_ = bof_ = false;
    notifyScrolled();
    if (events.afterScroll)
        events.afterScroll(*this);
}

// ---------------------------------------------------------------- notifications

void Dataset::disableControls() { ++disableCount_; }

void Dataset::enableControls()
{
    if (disableCount_ > 0 && --disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        for (DataSource* s : sources_)
            s->notify(DataEvent::DataSetChanged);
    }
}

void Dataset::attachDataSource(DataSource* s)
{
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end())
        sources_.push_back(s);
}

void Dataset::detachDataSource(DataSource* s)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void Dataset::notifyFieldChanged(Field& f)
{
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DataSource* s : sources_)
        s->notify(DataEvent::RecordChanged, &f);
}

void Dataset::notifyDataSetChanged()
{
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DataSource* s : sources_)
        s->notify(DataEvent::DataSetChanged);
}

void Dataset::notifyScrolled()
{
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DataSource* s : sources_)
        s->notify(DataEvent::DataSetScrolled);
}

void Dataset::notifyState()
{
    if (disableCount_ > 0)
        return;
    for (DataSource* s : sources_)
        s->notify(DataEvent::StateChanged);
}

void Dataset::setState(DsState s)
{
    state_ = s;
    notifyState();
}

}  // namespace db
