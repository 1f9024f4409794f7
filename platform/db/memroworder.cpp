#include "memroworder.h"

#include "collation.h"
#include "keyencoder.h"

#include <algorithm>

namespace db {

namespace {

void appendText(QString text, bool caseInsensitive, bool open, std::string& out)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    appendCollationKey(text, out);
    if (open)
        return;
    out.push_back('\0');
    // The collation folds case and most accents; the characters decide between such texts.
    // Three bytes of 7 bits each keep every byte above the 0 that ends the part.
    for (QChar c : std::as_const(text)) {
        const char16_t u = caseInsensitive ? c.toUpper().unicode() : c.unicode();
        out.push_back(char(1 + (u >> 14)));
        out.push_back(char(1 + ((u >> 7) & 0x7F)));
        out.push_back(char(1 + (u & 0x7F)));
    }
    out.push_back('\0');
}

void appendPart(const MemRowOrder::Part& p, const Value& v, bool open, std::string& out)
{
    const size_t start = out.size();
    switch (p.type) {
    case FieldType::String:
    case FieldType::Memo:
        appendText(v.type() == Value::Type::Date ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : v.toString(),
                   p.caseInsensitive, open, out);
        break;
    case FieldType::Date: appendDateKey(v.toDate(), out); break;
    case FieldType::Boolean: out.push_back(v.isNull() ? '\0' : (v.toBool() ? '\x02' : '\x01')); break;
    case FieldType::Blob: break;
    default: appendNumberKey(v.toDouble(), v.isNull(), out); break;
    }
    if (p.descending)
        for (size_t i = start; i < out.size(); ++i)
            out[i] = char(~quint8(out[i]));
}

}  // namespace

MemRowOrder::MemRowOrder(std::vector<Part> parts) : parts_(std::move(parts)) {}

std::string MemRowOrder::encodeRow(const std::vector<Value>& row) const
{
    std::string out;
    for (const Part& p : parts_)
        appendPart(p, row[size_t(p.field)], false, out);
    return out;
}

std::string MemRowOrder::encodeValues(const std::vector<Value>& values, bool partialText) const
{
    std::string out;
    const size_t n = std::min(values.size(), parts_.size());
    for (size_t i = 0; i < n; ++i)
        appendPart(parts_[i], values[i], partialText && i + 1 == n, out);
    return out;
}

bool MemRowOrder::less(std::string_view ka, qint64 a, std::string_view kb, qint64 b) const
{
    const int c = ka.compare(kb);
    return c < 0 || (c == 0 && a < b);
}

void MemRowOrder::build(std::vector<std::pair<qint64, std::string>> entries)
{
    std::sort(entries.begin(), entries.end(),
              [this](const auto& a, const auto& b) { return less(a.second, a.first, b.second, b.first); });
    ids_.clear();
    keys_.clear();
    ids_.reserve(entries.size());
    for (auto& [id, key] : entries) {
        ids_.push_back(id);
        if (!isNatural())
            keys_.emplace(id, std::move(key));
    }
    ++version_;
}

bool MemRowOrder::contains(qint64 id) const
{
    if (isNatural())
        return std::binary_search(ids_.begin(), ids_.end(), id);
    return keys_.count(id) != 0;
}

std::string_view MemRowOrder::keyOf(qint64 id) const
{
    const auto it = keys_.find(id);
    return it == keys_.end() ? std::string_view() : std::string_view(it->second);
}

quint32 MemRowOrder::lowerBound(std::string_view key, qint64 id) const
{
    const auto it = std::partition_point(ids_.begin(), ids_.end(),
                                         [&](qint64 r) { return less(keyOf(r), r, key, id); });
    return quint32(it - ids_.begin());
}

quint32 MemRowOrder::upperBoundPrefix(std::string_view key) const
{
    const auto it = std::partition_point(ids_.begin(), ids_.end(),
                                         [&](qint64 r) { return keyOf(r).substr(0, key.size()) <= key; });
    return quint32(it - ids_.begin());
}

quint32 MemRowOrder::ordinalOf(qint64 id) const
{
    if (!contains(id))
        return size();
    return lowerBound(keyOf(id), id);
}

bool MemRowOrder::hasOtherKey(std::string_view key, qint64 except) const
{
    for (quint32 o = lowerBound(key, 0); o < size(); ++o) {
        const qint64 r = ids_[o];
        if (keyOf(r) != key)
            return false;
        if (r != except)
            return true;
    }
    return false;
}

bool MemRowOrder::hasRepeatedKey() const
{
    for (size_t i = 1; i < ids_.size(); ++i)
        if (keyOf(ids_[i]) == keyOf(ids_[i - 1]))
            return true;
    return false;
}

void MemRowOrder::insert(qint64 id, std::string key)
{
    const quint32 o = lowerBound(key, id);
    ids_.insert(ids_.begin() + o, id);
    if (!isNatural())
        keys_.emplace(id, std::move(key));
    ++version_;
}

void MemRowOrder::remove(qint64 id)
{
    const quint32 o = ordinalOf(id);
    if (o >= size())
        return;
    ids_.erase(ids_.begin() + o);
    keys_.erase(id);
    ++version_;
}

}  // namespace db
