#include "keysort.h"

#include <QtEndian>

#include <algorithm>

namespace db {

namespace {

quint64 load8(const char* p, size_t avail)
{
    if (avail >= 8)
        return qFromBigEndian<quint64>(p);
    quint64 v = 0;
    for (size_t i = 0; i < 8; ++i)
        v = (v << 8) | (i < avail ? quint8(p[i]) : 0u);
    return v;
}

bool less(const KeySort::Entry& a, const KeySort::Entry& b)
{
    if (a.hi != b.hi)
        return a.hi < b.hi;
    if (a.lo != b.lo)
        return a.lo < b.lo;
    return a.tail < b.tail;
}

// Byte d of an entry's order: sixteen key bytes, then the clipped length.
inline unsigned digit(const KeySort::Entry& e, int d)
{
    if (d < 8)
        return unsigned(e.hi >> (56 - 8 * d)) & 0xFF;
    if (d < 16)
        return unsigned(e.lo >> (120 - 8 * d)) & 0xFF;
    return unsigned(e.tail >> 32) & 0xFF;
}

// A stable most-significant-byte radix sort: a byte that all entries of a run share costs one
// counting pass and no comparison, so many equal keys (accounts, dates) sort in time linear in
// their count instead of n log n comparisons among equals. Small runs go to std::sort.
void radixSort(KeySort::Entry* a, KeySort::Entry* buf, size_t n, int d)
{
    constexpr size_t small = 48;
    for (;;) {
        if (n < small) {
            std::sort(a, a + n, less);
            return;
        }
        if (d == 17) {
            // Equal keys: stable passes left them in the order added, by record number when
            // added so; otherwise by record number now.
            if (!std::is_sorted(a, a + n, less))
                std::sort(a, a + n, less);
            return;
        }
        size_t count[256] = {};
        for (size_t i = 0; i < n; ++i)
            ++count[digit(a[i], d)];
        if (count[digit(a[0], d)] == n) {
            ++d;
            continue;
        }
        size_t start[256];
        size_t at = 0;
        for (int b = 0; b < 256; ++b) {
            start[b] = at;
            at += count[b];
        }
        size_t next[256];
        std::copy(start, start + 256, next);
        for (size_t i = 0; i < n; ++i)
            buf[next[digit(a[i], d)]++] = a[i];
        std::copy(buf, buf + n, a);
        for (int b = 0; b < 256; ++b)
            if (count[b] > 1)
                radixSort(a + start[b], buf + start[b], count[b], d + 1);
        return;
    }
}

}  // namespace

// Descending inverts the bytes and the length, which reverses the key order; the record
// number is left as it is.
void KeySort::fill(Entry& e, std::string_view key, size_t depth, quint32 recno) const
{
    const size_t left = key.size() > depth ? key.size() - depth : 0;
    const char* p = key.data() + std::min(depth, key.size());
    quint64 hi = load8(p, left), lo = left > 8 ? load8(p + 8, left - 8) : 0;
    quint64 len = std::min<size_t>(left, Span + 1);
    if (desc_) {
        hi = ~hi;
        lo = ~lo;
        len = Span + 1 - len;
    }
    e.hi = hi;
    e.lo = lo;
    e.tail = (len << 32) | recno;
}

void KeySort::add(quint32 recno, std::string_view key)
{
    entries_.push_back({});
    fill(entries_.back(), key, 0, recno);
}

void KeySort::sort(const std::function<std::string_view(quint32)>& keyOf)
{
    std::vector<Entry> buf(entries_.size());
    auto sortRange = [&](size_t begin, size_t end) { radixSort(entries_.data() + begin, buf.data() + begin, end - begin, 0); };
    auto sameBytes = [](const Entry& a, const Entry& b) {
        return a.hi == b.hi && a.lo == b.lo && (a.tail >> 32) == (b.tail >> 32);
    };
    sortRange(0, entries_.size());
    // Runs of keys that agree in the bytes compared so far and go on past them.
    const quint64 more = desc_ ? 0 : Span + 1;
    struct Run {
        size_t begin, end, depth;
    };
    std::vector<Run> runs;
    auto findRuns = [&](size_t begin, size_t end, size_t depth) {
        for (size_t i = begin; i < end;) {
            size_t j = i + 1;
            while (j < end && sameBytes(entries_[i], entries_[j]))
                ++j;
            if (j - i > 1 && (entries_[i].tail >> 32) == more)
                runs.push_back({i, j, depth + Span});
            i = j;
        }
    };
    findRuns(0, entries_.size(), 0);
    // A run keeps its first sixteen bytes through the later levels: only their order within
    // the run changes.
    if (!runs.empty())
        lead_ = entries_;
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        for (size_t i = run.begin; i < run.end; ++i) {
            const quint32 r = at(i);
            fill(entries_[i], keyOf(r), run.depth, r);
        }
        sortRange(run.begin, run.end);
        findRuns(run.begin, run.end, run.depth);
    }
}

KeySort::Leading KeySort::leading(size_t i) const
{
    const Entry& e = lead_.empty() ? entries_[i] : lead_[i];
    const quint32 len = quint32(e.tail >> 32);
    if (desc_)
        return {~e.hi, ~e.lo, quint32(Span + 1) - len};
    return {e.hi, e.lo, len};
}

}  // namespace db
