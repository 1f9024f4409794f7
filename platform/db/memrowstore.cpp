#include "memrowstore.h"

#include "dberror.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace db {

MemRowStore::MemRowStore(const FieldDefs& defs) : defs_(defs)
{
    orders_.push_back(std::make_unique<MemRowOrder>(std::vector<MemRowOrder::Part>{}));
}

// ---------------------------------------------------------------- values

static bool isBlank(const Value& v)
{
    return v.isNull() || (v.type() == Value::Type::String && v.toString().trimmed().isEmpty());
}

Value MemRowStore::coerce(int field, const Value& v) const
{
    const MemFieldDef& d = defs_.at(field);
    switch (d.type) {
    case FieldType::String: {
        const QString s = v.toString();
        if (d.size > 0 && s.size() > d.size)
            throwDbError(ErrorCode::FieldOverflow,
                         QStringLiteral("Text „%1“ je pre pole %2 (%3 znakov) príliš dlhý.").arg(s, d.name).arg(d.size));
        return Value(s);
    }
    case FieldType::Memo:
        return Value(v.type() == Value::Type::Bytes ? QString::fromUtf8(v.toBytes()) : v.toString());
    case FieldType::Blob:
        return v.isNull() ? Value() : Value(v.toBytes());
    case FieldType::Boolean:
        if (isBlank(v))
            return {};
        return Value(v.toBool());
    case FieldType::Date: {
        if (isBlank(v))
            return {};
        const QDate date = v.type() == Value::Type::Bool || v.type() == Value::Type::Bytes ? QDate() : v.toDate();
        if (!date.isValid())
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1: „%2“ nie je platný dátum.").arg(d.name, v.toString()));
        return Value(date);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Float:
        break;
    }
    if (isBlank(v))
        return {};
    double x = 0;
    switch (v.type()) {
    case Value::Type::Int:
        if (d.type != FieldType::Float)
            x = double(v.toInt());
        else
            x = v.toDouble();
        break;
    case Value::Type::String: {
        QString t = v.toString();
        t.remove(QChar(0xA0)).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        x = t.toDouble(&ok);
        if (!ok)
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1: „%2“ nie je platné číslo.").arg(d.name, v.toString()));
        break;
    }
    case Value::Type::Date:
    case Value::Type::Bytes:
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Pole %1: „%2“ nie je platné číslo.").arg(d.name, v.toString()));
    default: x = v.toDouble(); break;
    }
    if (!std::isfinite(x))
        throwDbError(ErrorCode::FieldOverflow, QStringLiteral("Pole %1 nemôže mať hodnotu %2.").arg(d.name).arg(x));
    if (d.type == FieldType::Float) {
        if (d.precision > 0) {
            // A fixed-point column holds its scale: half away from zero, with a nudge against binary error.
            const double scale = std::pow(10.0, d.decimals);
            const double scaled = x * scale;
            x = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9)) / scale;
            if (x == 0.0)
                x = 0.0;
        }
        return Value(x);
    }
    const double lo = d.type == FieldType::SmallInt ? -32768.0 : double(std::numeric_limits<qint32>::min());
    const double hi = d.type == FieldType::SmallInt ? 32767.0 : double(std::numeric_limits<qint32>::max());
    const double r = std::round(x);
    if (r < lo || r > hi)
        throwDbError(ErrorCode::FieldOverflow, QStringLiteral("Číslo %1 sa nezmestí do poľa %2.").arg(v.toString(), d.name));
    return Value(qint64(r));
}

std::vector<Value> MemRowStore::blankRow() const
{
    std::vector<Value> out(size_t(defs_.count()));
    for (int i = 0; i < defs_.count(); ++i)
        if (defs_.at(i).type == FieldType::String || defs_.at(i).type == FieldType::Memo)
            out[size_t(i)] = Value(QString());
    return out;
}

// ---------------------------------------------------------------- rows and orders

MemRow* MemRowStore::rowAt(qint64 id)
{
    const qint64 i = id - idBase_ - 1;
    if (i < 0 || i >= qint64(rows_.size()))
        return nullptr;
    return rows_[size_t(i)].get();
}

const MemRow* MemRowStore::row(qint64 id) const
{
    return const_cast<MemRowStore*>(this)->rowAt(id);
}

bool MemRowStore::isLive(qint64 id) const
{
    const MemRow* r = row(id);
    return r && r->status != UpdateStatus::Deleted;
}

void MemRowStore::rebuild(MemRowOrder& o)
{
    std::vector<std::pair<qint64, std::string>> entries;
    entries.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const MemRow* r = rows_[i].get();
        if (r && r->status != UpdateStatus::Deleted)
            entries.emplace_back(idBase_ + qint64(i) + 1, o.encodeRow(r->values));
    }
    o.build(std::move(entries));
}

MemRowOrder& MemRowStore::order(const std::vector<MemRowOrder::Part>& parts)
{
    for (const auto& o : orders_)
        if (o->parts() == parts)
            return *o;
    orders_.push_back(std::make_unique<MemRowOrder>(parts));
    rebuild(*orders_.back());
    return *orders_.back();
}

void MemRowStore::addUnique(const QString& indexName, const std::vector<MemRowOrder::Part>& parts)
{
    MemRowOrder& o = order(parts);
    for (const Unique& u : uniques_)
        if (u.order == &o)
            return;
    if (o.hasRepeatedKey())
        throwDbError(ErrorCode::KeyViolation, QStringLiteral("Záznam s rovnakým kľúčom už existuje (index %1).").arg(indexName));
    uniques_.push_back({indexName, &o});
}

void MemRowStore::checkUnique(const std::vector<Value>& values, qint64 except) const
{
    for (const Unique& u : uniques_)
        if (u.order->hasOtherKey(u.order->encodeRow(values), except))
            throwDbError(ErrorCode::KeyViolation, QStringLiteral("Záznam s rovnakým kľúčom už existuje (index %1).").arg(u.name));
}

void MemRowStore::link(qint64 id, const std::vector<Value>& values)
{
    for (const auto& o : orders_)
        o->insert(id, o->encodeRow(values));
}

void MemRowStore::unlink(qint64 id)
{
    for (const auto& o : orders_)
        o->remove(id);
}

void MemRowStore::setStatus(MemRow& r, UpdateStatus s)
{
    const bool was = r.status != UpdateStatus::Unmodified;
    const bool now = s != UpdateStatus::Unmodified;
    changes_ += int(now) - int(was);
    if (now && !was)
        r.changeSeq = ++seq_;
    r.status = s;
}

void MemRowStore::drop(qint64 id)
{
    MemRow* r = rowAt(id);
    if (!r)
        return;
    setStatus(*r, UpdateStatus::Unmodified);
    rows_[size_t(id - idBase_ - 1)].reset();
}

// ---------------------------------------------------------------- writes

qint64 MemRowStore::insertRow(std::vector<Value> values, bool log)
{
    checkUnique(values, 0);
    auto r = std::make_unique<MemRow>();
    r->values = std::move(values);
    if (log)
        setStatus(*r, UpdateStatus::Inserted);
    rows_.push_back(std::move(r));
    const qint64 id = idBase_ + qint64(rows_.size());
    link(id, rows_.back()->values);
    return id;
}

void MemRowStore::updateRow(qint64 id, std::vector<Value> values, bool log)
{
    MemRow* r = rowAt(id);
    if (!r || r->status == UpdateStatus::Deleted)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam už bol medzitým zmazaný."));
    checkUnique(values, id);
    if (log && r->status == UpdateStatus::Unmodified) {
        r->original = r->values;
        setStatus(*r, UpdateStatus::Modified);
    }
    for (const auto& o : orders_) {
        if (o->isNatural())
            continue;
        std::string key = o->encodeRow(values);
        if (key != o->keyOf(id)) {
            o->remove(id);
            o->insert(id, std::move(key));
        }
    }
    r->values = std::move(values);
}

void MemRowStore::deleteRow(qint64 id, bool log)
{
    MemRow* r = rowAt(id);
    if (!r || r->status == UpdateStatus::Deleted)
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam už bol medzitým zmazaný."));
    unlink(id);
    // A row the log does not know of yet leaves no trace.
    if (!log || r->status == UpdateStatus::Inserted) {
        drop(id);
        return;
    }
    if (r->status == UpdateStatus::Unmodified)
        r->original = r->values;
    setStatus(*r, UpdateStatus::Deleted);
}

qint64 MemRowStore::loadRow(std::vector<Value> values)
{
    auto r = std::make_unique<MemRow>();
    r->values = std::move(values);
    rows_.push_back(std::move(r));
    return idBase_ + qint64(rows_.size());
}

void MemRowStore::finishLoad(qint64 firstLoaded)
{
    for (const auto& o : orders_)
        rebuild(*o);
    for (const Unique& u : uniques_) {
        if (!u.order->hasRepeatedKey())
            continue;
        discardLoad(firstLoaded);
        throwDbError(ErrorCode::KeyViolation, QStringLiteral("Záznam s rovnakým kľúčom už existuje (index %1).").arg(u.name));
    }
}

void MemRowStore::discardLoad(qint64 firstLoaded)
{
    const qint64 keep = std::clamp<qint64>(firstLoaded - idBase_ - 1, 0, qint64(rows_.size()));
    rows_.resize(size_t(keep));
    for (const auto& o : orders_)
        rebuild(*o);
}

// ---------------------------------------------------------------- change log

UpdateStatus MemRowStore::status(qint64 id) const
{
    const MemRow* r = row(id);
    return r ? r->status : UpdateStatus::Unmodified;
}

std::vector<DeltaRecord> MemRowStore::delta() const
{
    std::vector<std::pair<quint64, DeltaRecord>> out;
    const std::vector<Value> nulls(size_t(defs_.count()));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const MemRow* r = rows_[i].get();
        if (!r || r->status == UpdateStatus::Unmodified)
            continue;
        DeltaRecord d;
        d.rowId = idBase_ + qint64(i) + 1;
        switch (r->status) {
        case UpdateStatus::Inserted:
            d.kind = UpdateKind::Insert;
            d.oldValues = nulls;
            d.newValues = r->values;
            break;
        case UpdateStatus::Modified:
            d.kind = UpdateKind::Modify;
            d.oldValues = r->original;
            d.newValues = r->values;
            break;
        default:
            d.kind = UpdateKind::Delete;
            d.oldValues = r->original;
            d.newValues = nulls;
            break;
        }
        out.emplace_back(r->changeSeq, std::move(d));
    }
    // In the order the rows entered the log, so that a key freed by one change is free for the next.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DeltaRecord> result;
    result.reserve(out.size());
    for (auto& e : out)
        result.push_back(std::move(e.second));
    return result;
}

void MemRowStore::revertRow(qint64 id)
{
    MemRow* r = rowAt(id);
    if (!r)
        return;
    switch (r->status) {
    case UpdateStatus::Unmodified: return;
    case UpdateStatus::Inserted:
        unlink(id);
        drop(id);
        return;
    case UpdateStatus::Modified:
        updateRow(id, r->original, false);
        break;
    case UpdateStatus::Deleted:
        checkUnique(r->original, id);
        r->values = r->original;
        link(id, r->values);
        break;
    }
    r->original.clear();
    setStatus(*r, UpdateStatus::Unmodified);
}

void MemRowStore::mergeRow(qint64 id)
{
    MemRow* r = rowAt(id);
    if (!r)
        return;
    if (r->status == UpdateStatus::Deleted) {
        drop(id);
        return;
    }
    r->original.clear();
    setStatus(*r, UpdateStatus::Unmodified);
}

void MemRowStore::cancelUpdates()
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        MemRow* r = rows_[i].get();
        if (!r || r->status == UpdateStatus::Unmodified)
            continue;
        if (r->status == UpdateStatus::Inserted) {
            drop(idBase_ + qint64(i) + 1);
            continue;
        }
        r->values = r->original;
        r->original.clear();
        setStatus(*r, UpdateStatus::Unmodified);
    }
    for (const auto& o : orders_)
        rebuild(*o);
}

void MemRowStore::mergeChangeLog()
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] && rows_[i]->status != UpdateStatus::Unmodified)
            mergeRow(idBase_ + qint64(i) + 1);
}

void MemRowStore::clear()
{
    idBase_ += qint64(rows_.size());
    rows_.clear();
    changes_ = 0;
    for (const auto& o : orders_)
        rebuild(*o);
}

}  // namespace db
