#pragma once
// Position and range over an ordered set of row ids (an index tag, a sort order of rows): the
// current row's key and ordinal, cached against the order's version, and the range a cursor
// is limited to. The dataset keeps the current id itself, since it also stands for rows
// outside any order (physical order, pending rows); it passes the order and the id in.
// Everything is inline and non-virtual, so that next and prior stay cheap.

#include "value.h"

#include <QtGlobal>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Order offers at, size, keyOf, contains, ordinalOf, lowerBound, upperBoundPrefix, version
// and encodeValues; Id is the type of its ids.
template <class Order, class Id>
class OrderedCursor {
public:
    // ---------------------------------------------------------------- the current row

    // A row became current by its id: its key marks its place, its ordinal is found when needed.
    void follow(const Order& o, Id id) const
    {
        key_ = std::string(o.keyOf(id));
        ordVersion_ = ~0ull;
    }
    void setKey(std::string_view k) const { key_ = std::string(k); }
    void clearKey() const { key_.clear(); }
    void forgetOrdinal() const { ordVersion_ = ~0ull; }
    // The current row is known to be at this ordinal.
    void noteOrdinal(const Order& o, quint32 ordinal) const
    {
        ord_ = ordinal;
        ordVersion_ = o.version();
    }
    // Another order was chosen: nothing cached for the old one holds.
    void orderChanged() const
    {
        ordVersion_ = ~0ull;
        rangeVersion_ = ~0ull;
    }

    // The row at an ordinal becomes current; returns its id.
    Id place(const Order& o, quint32 ordinal) const
    {
        const Id id = o.at(ordinal);
        key_ = std::string(o.keyOf(id));
        noteOrdinal(o, ordinal);
        return id;
    }

    // Ordinal of the current row; false when it is not in the order, and ord is then where
    // it would be.
    bool ordinalOf(const Order& o, Id cur, quint32& ord) const
    {
        if (ordVersion_ == o.version() && ord_ < o.size() && o.at(ord_) == cur) {
            ord = ord_;
            return true;
        }
        if (o.contains(cur)) {
            ord = o.ordinalOf(cur);
            key_ = std::string(o.keyOf(cur));
            noteOrdinal(o, ord);
            return true;
        }
        // The row left the order (deleted, reverted or changed elsewhere): its old key marks the place.
        ord = o.lowerBound(key_, cur);
        return false;
    }

    // Ordinals [lo, hi) of the rows within the range.
    void rangeBounds(const Order& o, quint32& lo, quint32& hi) const
    {
        if (!rangeOn_) {
            lo = 0;
            hi = o.size();
            return;
        }
        if (emptyRange_) {
            lo = hi = 0;
            return;
        }
        if (rangeVersion_ != o.version() || rangeOrder_ != &o) {
            rangeLo_ = rangeLow_.empty() ? 0 : o.lowerBound(o.encodeValues(rangeLow_), 0);
            rangeHi_ = rangeHigh_.empty() ? o.size() : o.upperBoundPrefix(o.encodeValues(rangeHigh_));
            if (rangeHi_ < rangeLo_)
                rangeHi_ = rangeLo_;
            rangeVersion_ = o.version();
            rangeOrder_ = &o;
        }
        lo = rangeLo_;
        hi = rangeHi_;
    }

    bool inRange(const Order& o, Id id) const
    {
        if (!o.contains(id))
            return false;
        const quint32 ord = o.ordinalOf(id);
        quint32 lo, hi;
        rangeBounds(o, lo, hi);
        return ord >= lo && ord < hi;
    }

    // ---------------------------------------------------------------- moves within the range
    // Each gives the ordinal to go to, or false when there is none.

    bool firstOrdinal(const Order& o, quint32& ord) const
    {
        quint32 lo, hi;
        rangeBounds(o, lo, hi);
        if (lo >= hi)
            return false;
        ord = lo;
        return true;
    }

    bool lastOrdinal(const Order& o, quint32& ord) const
    {
        quint32 lo, hi;
        rangeBounds(o, lo, hi);
        if (lo >= hi)
            return false;
        ord = hi - 1;
        return true;
    }

    bool nextOrdinal(const Order& o, Id cur, quint32& ord) const
    {
        quint32 at;
        const bool exact = ordinalOf(o, cur, at);
        const quint32 next = exact ? at + 1 : at;
        quint32 lo, hi;
        rangeBounds(o, lo, hi);
        if (next >= hi || next < lo)
            return false;
        ord = next;
        return true;
    }

    bool priorOrdinal(const Order& o, Id cur, quint32& ord) const
    {
        quint32 at;
        ordinalOf(o, cur, at);
        quint32 lo, hi;
        rangeBounds(o, lo, hi);
        if (at == 0 || at <= lo || at - 1 >= hi)
            return false;
        ord = at - 1;
        return true;
    }

    // Where the current row is, or after it went away the row that followed it, when that
    // is within the range.
    bool settledOrdinal(const Order& o, Id cur, quint32& ord) const
    {
        quint32 lo, hi;
        ordinalOf(o, cur, ord);
        rangeBounds(o, lo, hi);
        return ord >= lo && ord < hi;
    }

    // The n-th row (from 1) of the range.
    bool nthOrdinal(const Order& o, int n, quint32& ord) const
    {
        quint32 lo, hi;
        rangeBounds(o, lo, hi);
        if (lo + quint32(n) - 1 >= hi)
            return false;
        ord = lo + quint32(n) - 1;
        return true;
    }

    // ---------------------------------------------------------------- keys

    // First ordinal within the range whose key is not below k; hi gets the range's end.
    quint32 seek(const Order& o, std::string_view k, quint32& hi) const
    {
        quint32 lo;
        rangeBounds(o, lo, hi);
        return std::max(lo, o.lowerBound(k, 0));
    }

    static bool keyBegins(const Order& o, Id id, std::string_view k) { return o.keyOf(id).substr(0, k.size()) == k; }

    // ---------------------------------------------------------------- range

    bool rangeOn() const { return rangeOn_; }
    bool emptyRange() const { return emptyRange_; }
    const std::vector<Value>& rangeLow() const { return rangeLow_; }
    const std::vector<Value>& rangeHigh() const { return rangeHigh_; }

    void setRange(const std::vector<Value>& low, const std::vector<Value>& high)
    {
        rangeLow_ = low;
        rangeHigh_ = high;
        rangeOn_ = true;
        emptyRange_ = false;
        rangeVersion_ = ~0ull;
    }

    void cancelRange()
    {
        rangeOn_ = false;
        emptyRange_ = false;
        rangeVersion_ = ~0ull;
    }

    // Switches the range off alone, as a new order does; the rest is set with the next range.
    void rangeOff() { rangeOn_ = false; }

    // The range of a detail: the rows whose key begins with the master's values; none without them.
    void setMasterKey(const std::vector<Value>& key)
    {
        rangeOn_ = true;
        rangeVersion_ = ~0ull;
        if (key.empty()) {
            rangeLow_.clear();
            rangeHigh_.clear();
            emptyRange_ = true;
        } else {
            rangeLow_ = key;
            rangeHigh_ = key;
            emptyRange_ = false;
        }
    }

    void copyRange(const OrderedCursor& other)
    {
        rangeLow_ = other.rangeLow_;
        rangeHigh_ = other.rangeHigh_;
        emptyRange_ = other.emptyRange_;
        rangeOn_ = true;
        rangeVersion_ = ~0ull;
    }

    // The cached bounds belong to no order any more (the order was dropped).
    void forgetRangeOrder() const { rangeOrder_ = nullptr; }

private:
    mutable std::string key_;   // key of the current row in the order
    mutable quint32 ord_ = 0;
    mutable quint64 ordVersion_ = ~0ull;
    bool rangeOn_ = false;
    bool emptyRange_ = false;
    std::vector<Value> rangeLow_, rangeHigh_;
    mutable quint32 rangeLo_ = 0, rangeHi_ = 0;
    mutable quint64 rangeVersion_ = ~0ull;
    mutable const Order* rangeOrder_ = nullptr;
};

}  // namespace db
