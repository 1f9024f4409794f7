#pragma once
// Sorts record numbers by byte-string keys (memcmp order, shorter first, equal keys by record
// number) without reading keys in comparisons: each entry holds sixteen key bytes, sorted by a
// stable byte-wise radix sort; a run of entries whose sixteen bytes agree and whose keys go on
// is sorted again by the next sixteen. A key is read once per level instead of twice per
// comparison, and equal bytes cost a counting pass, which keeps keys with long equal prefixes
// and many duplicates (accounts, dates) as cheap as near-unique ones. Records are added in
// ascending record order.

#include <QtGlobal>

#include <functional>
#include <string_view>
#include <vector>

namespace db {

class KeySort {
public:
    // descending: keys in reverse order, equal keys still by ascending record number.
    explicit KeySort(bool descending = false) : desc_(descending) {}

    void reserve(size_t n) { entries_.reserve(n); }
    // Reads the key's first sixteen bytes now.
    void add(quint32 recno, std::string_view key);
    // keyOf gives the whole key of an added record again (only for keys longer than sixteen
    // bytes that tie on them).
    void sort(const std::function<std::string_view(quint32)>& keyOf);

    size_t size() const { return entries_.size(); }
    quint32 at(size_t i) const { return quint32(entries_[i].tail); }
    // The first sixteen bytes of the key at sorted position i, big-endian and padded with
    // zeros, and its length clipped to seventeen.
    struct Leading {
        quint64 hi, lo;
        quint32 length;
    };
    Leading leading(size_t i) const;

    struct Entry {
        quint64 hi, lo;   // sixteen key bytes from the current depth, big-endian, zero-padded
        quint64 tail;     // bytes left from that depth (clipped to Span + 1) << 32 | recno
    };

private:
    static constexpr size_t Span = 16;
    void fill(Entry& e, std::string_view key, size_t depth, quint32 recno) const;

    bool desc_;
    std::vector<Entry> entries_;
    std::vector<Entry> lead_;   // the entries as first sorted, when later levels overwrote some
};

}  // namespace db
