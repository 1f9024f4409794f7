#include "memindex.h"

#include "dbffile.h"
#include "keysort.h"

#include <algorithm>
#include <cstring>

namespace db {

MemIndex::MemIndex(const IndexDef& def, KeyEncoder encoder) : def_(def), encoder_(std::move(encoder)) {}

static int compareViews(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int MemIndex::compareKey(std::string_view key, quint32 recno, quint32 b) const
{
    int c = compareViews(key, keyOf(b));
    if (def_.descending)
        c = -c;
    if (c != 0)
        return c;
    return recno < b ? -1 : (recno > b ? 1 : 0);
}

// The first eight bytes of a key, big-endian and padded with zeros: when two of them
// differ, the keys differ in the same direction.
static quint64 prefix8(std::string_view k)
{
    quint64 p = 0;
    for (size_t i = 0; i < 8; ++i)
        p = (p << 8) | (i < k.size() ? quint8(k[i]) : 0u);
    return p;
}

int MemIndex::compareBlock(std::string_view key, quint64 keyPrefix, quint32 recno, size_t block) const
{
    // Most steps of a search are decided by the fence alone, without reaching the arena.
    const quint64 f = fence_[block];
    if (keyPrefix != f) {
        const int c = keyPrefix < f ? -1 : 1;
        return def_.descending ? -c : c;
    }
    return compareKey(key, recno, blocks_[block].back());
}

void MemIndex::refreshFence(size_t block) { fence_[block] = prefix8(keyOf(blocks_[block].back())); }

void MemIndex::storeKey(quint32 recno, std::string_view key)
{
    if (keyOffset_.size() < recno)
        keyOffset_.resize(recno, NoKey);
    const size_t len = std::min<size_t>(key.size(), 0xFFFF);
    if (keyOffset_[recno - 1] != NoKey)
        garbage_ += keyOf(recno).size() + 2;
    keyOffset_[recno - 1] = quint32(arena_.size());
    arena_.push_back(char(len & 0xFF));
    arena_.push_back(char(len >> 8));
    arena_.append(key.data(), len);
}

void MemIndex::build(DbfFile& file)
{
    const quint32 n = file.recordCount();
    arena_.clear();
    garbage_ = 0;
    keyOffset_.assign(n, NoKey);
    blocks_.clear();
    fence_.clear();
    count_ = 0;
    ++version_;
    std::vector<quint32> order;
    {
        std::string key;
        KeySort sorted(def_.descending);
        sorted.reserve(n);
        arena_.reserve(size_t(n) * 16);
        for (quint32 r = 1; r <= n; ++r) {
            const char* rec = file.record(r);
            if (!rec || rec[0] == '*')
                continue;
            encoder_.encodeRecord(file, rec, key);
            storeKey(r, key);
            sorted.add(r, key);
        }
        sorted.sort([this](quint32 r) { return keyOf(r); });
        order.reserve(sorted.size());
        for (size_t i = 0; i < sorted.size(); ++i) {
            const quint32 r = sorted.at(i);
            // Only the first record of each key stays in a unique tag.
            if (def_.unique && !order.empty() && keyOf(order.back()) == keyOf(r)) {
                garbage_ += keyOf(r).size() + 2;
                keyOffset_[r - 1] = NoKey;
                continue;
            }
            order.push_back(r);
        }
    }
    const size_t fill = BlockSize / 2;
    for (size_t i = 0; i < order.size(); i += fill)
        blocks_.emplace_back(order.begin() + ptrdiff_t(i), order.begin() + ptrdiff_t(std::min(order.size(), i + fill)));
    // The arena grew by doubling; give back what the keys do not use.
    if (arena_.capacity() > arena_.size() + arena_.size() / 8)
        arena_.shrink_to_fit();
    fence_.resize(blocks_.size());
    for (size_t b = 0; b < blocks_.size(); ++b)
        refreshFence(b);
    count_ = quint32(order.size());
    prefixDirty_ = true;
}

void MemIndex::fixPrefix() const
{
    if (!prefixDirty_)
        return;
    prefix_.resize(blocks_.size());
    quint32 sum = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        prefix_[i] = sum;
        sum += quint32(blocks_[i].size());
    }
    prefixDirty_ = false;
}

void MemIndex::locateBlock(quint32 ordinal, size_t& block, quint32& offset) const
{
    fixPrefix();
    auto it = std::upper_bound(prefix_.begin(), prefix_.end(), ordinal);
    block = size_t(it - prefix_.begin()) - 1;
    offset = ordinal - prefix_[block];
}

quint32 MemIndex::at(quint32 ordinal) const
{
    if (ordinal >= count_)
        return 0;
    size_t b;
    quint32 o;
    locateBlock(ordinal, b, o);
    return blocks_[b][o];
}

quint32 MemIndex::lowerBound(std::string_view key, quint32 recno) const
{
    fixPrefix();
    // The first block whose last entry is not below the key.
    const quint64 kp = prefix8(key);
    size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareBlock(key, kp, recno, mid) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == blocks_.size())
        return count_;
    const auto& blk = blocks_[lo];
    auto it = std::lower_bound(blk.begin(), blk.end(), 0, [&](quint32 r, int) { return compareKey(key, recno, r) > 0; });
    return prefix_[lo] + quint32(it - blk.begin());
}

quint32 MemIndex::upperBoundPrefix(std::string_view key) const
{
    fixPrefix();
    // An entry is "not past" while its key is below the given key or begins with it.
    auto notPast = [&](quint32 r) {
        const std::string_view k = keyOf(r);
        if (k.substr(0, key.size()) == key)
            return true;
        const int c = compareViews(k, key);
        return def_.descending ? c > 0 : c < 0;
    };
    size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (notPast(blocks_[mid].back()))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == blocks_.size())
        return count_;
    const auto& blk = blocks_[lo];
    auto it = std::partition_point(blk.begin(), blk.end(), notPast);
    return prefix_[lo] + quint32(it - blk.begin());
}

quint32 MemIndex::ordinalOf(quint32 recno) const
{
    if (!contains(recno))
        return count_;
    const quint32 o = lowerBound(keyOf(recno), recno);
    return (o < count_ && at(o) == recno) ? o : count_;
}

void MemIndex::insertSorted(quint32 recno)
{
    const std::string_view key = keyOf(recno);
    if (blocks_.empty()) {
        blocks_.push_back({recno});
        fence_.push_back(prefix8(key));
        count_ = 1;
        prefixDirty_ = true;
        return;
    }
    const quint64 kp = prefix8(key);
    size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareBlock(key, kp, recno, mid) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == blocks_.size())
        lo = blocks_.size() - 1;
    auto& blk = blocks_[lo];
    auto it = std::lower_bound(blk.begin(), blk.end(), 0, [&](quint32 r, int) { return compareKey(key, recno, r) > 0; });
    blk.insert(it, recno);
    if (blk.size() >= BlockSize) {
        std::vector<quint32> tail(blk.begin() + BlockSize / 2, blk.end());
        blk.resize(BlockSize / 2);
        blocks_.insert(blocks_.begin() + lo + 1, std::move(tail));
        fence_.insert(fence_.begin() + lo + 1, 0);
        refreshFence(lo + 1);
    }
    refreshFence(lo);
    ++count_;
    prefixDirty_ = true;
}

void MemIndex::remove(quint32 recno)
{
    if (!contains(recno))
        return;
    const quint32 o = ordinalOf(recno);
    if (o < count_) {
        size_t b;
        quint32 off;
        locateBlock(o, b, off);
        blocks_[b].erase(blocks_[b].begin() + off);
        if (blocks_[b].empty()) {
            blocks_.erase(blocks_.begin() + b);
            fence_.erase(fence_.begin() + b);
        } else {
            refreshFence(b);
        }
        --count_;
        prefixDirty_ = true;
    }
    garbage_ += keyOf(recno).size() + 2;
    keyOffset_[recno - 1] = NoKey;
    ++version_;
    if (garbage_ > arena_.size() / 2 && garbage_ > 4096)
        compactArena();
}

void MemIndex::update(quint32 recno, std::string_view newKey, bool live)
{
    if (contains(recno)) {
        if (live && keyOf(recno) == newKey)
            return;
        remove(recno);
    }
    if (!live)
        return;
    if (def_.unique) {
        // A unique tag keeps the first record of a key; a later one stays out of it.
        const quint32 o = lowerBound(newKey, 0);
        if (o < count_ && keyOf(at(o)) == newKey)
            return;
    }
    storeKey(recno, newKey);
    insertSorted(recno);
    ++version_;
}

void MemIndex::compactArena()
{
    std::string fresh;
    fresh.reserve(arena_.size() - garbage_);
    for (size_t i = 0; i < keyOffset_.size(); ++i) {
        if (keyOffset_[i] == NoKey)
            continue;
        const std::string_view k = keyOf(quint32(i + 1));
        const quint32 off = quint32(fresh.size());
        fresh.push_back(char(k.size() & 0xFF));
        fresh.push_back(char(k.size() >> 8));
        fresh.append(k.data(), k.size());
        keyOffset_[i] = off;
    }
    arena_.swap(fresh);
    garbage_ = 0;
}

size_t MemIndex::memoryUsed() const
{
    size_t n = arena_.capacity() + keyOffset_.capacity() * 4 + prefix_.capacity() * 4 + fence_.capacity() * 8;
    for (const auto& b : blocks_)
        n += b.capacity() * 4;
    return n;
}

}  // namespace db
