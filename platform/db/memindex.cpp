#include "memindex.h"

#include "dbffile.h"
#include "keysort.h"

#include <algorithm>
#include <cstring>

namespace db {

MemIndex::MemIndex(const IndexDef& def, KeyEncoder encoder) : def_(def), encoder_(std::move(encoder))
{
    keys_ = arena_.data();
}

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

MemIndex::Bytes16 MemIndex::first16(std::string_view k)
{
    Bytes16 b;
    for (size_t i = 0; i < 8; ++i)
        b.hi = (b.hi << 8) | (i < k.size() ? quint8(k[i]) : 0u);
    for (size_t i = 8; i < 16; ++i)
        b.lo = (b.lo << 8) | (i < k.size() ? quint8(k[i]) : 0u);
    return b;
}

quint32 MemIndex::headOf(std::string_view key, size_t shared) const
{
    quint32 h = 0;
    for (size_t i = shared; i < shared + 4; ++i)
        h = (h << 8) | (i < key.size() ? quint8(key[i]) : 0u);
    return def_.descending ? ~h : h;
}

int MemIndex::compareBlock(std::string_view key, const Bytes16& keyBytes, quint32 recno, size_t block) const
{
    // Most steps of a search are decided by the fence alone, without reaching the arena.
    const Bytes16& f = fence_[block];
    if (!(keyBytes == f)) {
        const int c = keyBytes < f ? -1 : 1;
        return def_.descending ? -c : c;
    }
    return compareKey(key, recno, blockAt(block).recnos.back());
}

void MemIndex::refreshFence(size_t block) { fence_[block] = first16(keyOf(blockAt(block).recnos.back())); }

// The first block whose last entry is not below (key, recno); blocks_.size() when none.
size_t MemIndex::findBlock(std::string_view key, const Bytes16& keyBytes, quint32 recno) const
{
    size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareBlock(key, keyBytes, recno, mid) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The first position in the block whose (key, recno) is not below the one given.
size_t MemIndex::searchBlock(size_t block, std::string_view key, const Bytes16& keyBytes, quint32 recno) const
{
    const Block& blk = blockAt(block);
    const size_t shared = blk.shared;
    const bool desc = def_.descending;
    // The block's shared bytes are the first bytes of its fence (shared <= 12). A key that
    // does not begin with them lies before or after the whole block.
    if (shared > 0) {
        const auto top = [shared](const Bytes16& b) {
            const unsigned __int128 v = (static_cast<unsigned __int128>(b.hi) << 64) | b.lo;
            return v >> (128 - 8 * shared);
        };
        const auto k = top(keyBytes), f = top(fence_[block]);
        if (k != f || key.size() < shared) {
            // Below: a smaller key, or a shorter one the shared bytes begin with.
            const bool below = k < f || (k == f && key.size() < shared);
            return below != desc ? 0 : blk.recnos.size();
        }
    }
    const quint32 h = headOf(key, shared);
    const auto begin = blk.heads.begin();
    const auto lo = std::lower_bound(begin, blk.heads.end(), h);
    const auto hi = std::upper_bound(lo, blk.heads.end(), h);
    // A key that ends within its head is a prefix of every key with the same head, so
    // (key, 0) comes before all of them in an ascending tag.
    if (!desc && recno == 0 && key.size() <= shared + 4)
        return size_t(lo - begin);
    size_t a = size_t(lo - begin), b = size_t(hi - begin);
    while (a < b) {
        const size_t mid = (a + b) / 2;
        if (compareKey(key, recno, blk.recnos[mid]) > 0)
            a = mid + 1;
        else
            b = mid;
    }
    return a;
}

// The key goes into the block but does not begin with all of its shared bytes: the block
// shares fewer, and every head is read again.
void MemIndex::shareLess(Block& blk, std::string_view key)
{
    const std::string_view p = keyOf(blk.recnos.front()).substr(0, blk.shared);
    size_t n = 0;
    while (n < p.size() && n < key.size() && p[n] == key[n])
        ++n;
    if (n == blk.shared)
        return;
    blk.shared = quint16(n);
    for (size_t i = 0; i < blk.recnos.size(); ++i)
        blk.heads[i] = headOf(keyOf(blk.recnos[i]), n);
}

// Loaded keys are read where they were loaded from until the first change copies them.
void MemIndex::ownKeys()
{
    if (!hold_)
        return;
    if (arena_.data() != keys_)
        arena_.assign(keys_, loadedSize_);
    if (keyOffset_.data() != offs_)
        keyOffset_.assign(offs_, offs_ + nOffs_);
    syncOffsets();
    hold_.reset();
    keys_ = arena_.data();
}

void MemIndex::takeBlock(Block& blk)
{
    blk.recnos.assign(blk.fromRecnos, blk.fromRecnos + blk.fromLength);
    blk.heads.assign(blk.fromHeads, blk.fromHeads + blk.fromLength);
    blk.fromRecnos = blk.fromHeads = nullptr;
    blk.fromLength = 0;
}

void MemIndex::storeKey(quint32 recno, std::string_view key)
{
    ownKeys();
    if (keyOffset_.size() < recno)
        keyOffset_.resize(recno, NoKey);
    const size_t len = std::min<size_t>(key.size(), 0xFFFF);
    if (keyOffset_[recno - 1] != NoKey)
        garbage_ += keyOf(recno).size() + 2;
    keyOffset_[recno - 1] = quint32(arena_.size());
    syncOffsets();
    arena_.push_back(char(len & 0xFF));
    arena_.push_back(char(len >> 8));
    arena_.append(key.data(), len);
    keys_ = arena_.data();
}

void MemIndex::build(DbfFile& file)
{
    const quint32 n = file.recordCount();
    hold_.reset();
    arena_.clear();
    keys_ = arena_.data();
    garbage_ = 0;
    keyOffset_.assign(n, NoKey);
    syncOffsets();
    blockHold_.reset();
    blocks_.clear();
    fence_.clear();
    count_ = 0;
    ++version_;
    {   // the sort's memory is given back before the arena is trimmed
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
        // Blocks half full, their shared bytes, heads and fences from the keys' first bytes,
        // made as the sorted records come (no arena reads).
        const size_t fill = BlockSize / 2;
        blocks_.reserve(sorted.size() / fill + 1);
        fence_.reserve(sorted.size() / fill + 1);
        Block blk;
        std::vector<KeySort::Leading> lead;   // of the block's records
        auto close = [&] {
            const KeySort::Leading& a = lead.front();
            const KeySort::Leading& z = lead.back();
            const unsigned __int128 x = ((static_cast<unsigned __int128>(a.hi) << 64) | a.lo)
                                        ^ ((static_cast<unsigned __int128>(z.hi) << 64) | z.lo);
            size_t shared = 16;
            if (x != 0)
                shared = size_t(x >> 64 ? __builtin_clzll(quint64(x >> 64)) : 64 + __builtin_clzll(quint64(x))) / 8;
            shared = std::min<size_t>({shared, a.length, z.length, 12});
            blk.shared = quint16(shared);
            blk.heads.reserve(lead.size());
            for (const KeySort::Leading& l : lead) {
                const unsigned __int128 v = (static_cast<unsigned __int128>(l.hi) << 64) | l.lo;
                const quint32 h = quint32(v >> (96 - 8 * shared));
                blk.heads.push_back(def_.descending ? ~h : h);
            }
            count_ += quint32(blk.recnos.size());
            blocks_.push_back(std::move(blk));
            fence_.push_back({z.hi, z.lo});
            blk = Block();
            lead.clear();
        };
        quint32 last = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const quint32 r = sorted.at(i);
            // Only the first record of each key stays in a unique tag.
            if (def_.unique && last && keyOf(last) == keyOf(r)) {
                garbage_ += keyOf(r).size() + 2;
                keyOffset_[r - 1] = NoKey;
                continue;
            }
            last = r;
            if (blk.recnos.empty())
                blk.recnos.reserve(fill);
            blk.recnos.push_back(r);
            lead.push_back(sorted.leading(i));
            if (blk.recnos.size() == fill)
                close();
        }
        if (!blk.recnos.empty())
            close();
    }
    // The arena grew by doubling; give back what the keys do not use.
    if (arena_.capacity() > arena_.size() + arena_.size() / 8)
        arena_.shrink_to_fit();
    keys_ = arena_.data();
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
        sum += quint32(blockLength(i));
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
    return blockAt(b).recnos[o];
}

quint32 MemIndex::lowerBound(std::string_view key, quint32 recno) const
{
    fixPrefix();
    const Bytes16 kb = first16(key);
    const size_t b = findBlock(key, kb, recno);
    if (b == blocks_.size())
        return count_;
    return prefix_[b] + quint32(searchBlock(b, key, kb, recno));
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
        if (notPast(blockAt(mid).recnos.back()))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == blocks_.size())
        return count_;
    const auto& blk = blockAt(lo).recnos;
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
        const size_t shared = std::min<size_t>(key.size(), 12);
        blocks_.push_back({{recno}, {headOf(key, shared)}, quint16(shared)});
        fence_.push_back(first16(key));
        count_ = 1;
        prefixDirty_ = true;
        return;
    }
    const Bytes16 kb = first16(key);
    size_t b = findBlock(key, kb, recno);
    if (b == blocks_.size())
        b = blocks_.size() - 1;
    Block& blk = ownBlock(b);
    shareLess(blk, key);
    const size_t pos = searchBlock(b, key, kb, recno);
    blk.recnos.insert(blk.recnos.begin() + ptrdiff_t(pos), recno);
    blk.heads.insert(blk.heads.begin() + ptrdiff_t(pos), headOf(key, blk.shared));
    if (blk.recnos.size() >= BlockSize) {
        // The halves share at least what the whole did.
        Block tail;
        tail.recnos.assign(blk.recnos.begin() + BlockSize / 2, blk.recnos.end());
        tail.heads.assign(blk.heads.begin() + BlockSize / 2, blk.heads.end());
        tail.shared = blk.shared;
        blk.recnos.resize(BlockSize / 2);
        blk.heads.resize(BlockSize / 2);
        blocks_.insert(blocks_.begin() + ptrdiff_t(b) + 1, std::move(tail));
        fence_.insert(fence_.begin() + ptrdiff_t(b) + 1, Bytes16{});
        refreshFence(b + 1);
    }
    refreshFence(b);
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
        Block& blk = ownBlock(b);
        blk.recnos.erase(blk.recnos.begin() + off);
        blk.heads.erase(blk.heads.begin() + off);
        if (blk.recnos.empty()) {
            blocks_.erase(blocks_.begin() + b);
            fence_.erase(fence_.begin() + b);
        } else {
            refreshFence(b);
        }
        --count_;
        prefixDirty_ = true;
    }
    garbage_ += keyOf(recno).size() + 2;
    ownKeys();
    keyOffset_[recno - 1] = NoKey;
    ++version_;
    if (garbage_ > (hold_ ? loadedSize_ : arena_.size()) / 2 && garbage_ > 4096)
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
    ownKeys();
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
    keys_ = arena_.data();
    syncOffsets();
    garbage_ = 0;
}

// ---------------------------------------------------------------- as bytes

namespace {

constexpr quint32 ImageMagic = 0x31474154;   // "TAG1"

size_t pad8(size_t n) { return (n + 7) & ~size_t(7); }

template <typename T>
void putArray(std::string& out, const T* p, size_t n)
{
    out.append(reinterpret_cast<const char*>(p), n * sizeof(T));
    out.append(pad8(out.size()) - out.size(), '\0');
}

struct ImageHead {
    quint32 magic, records, count, blocks;
    quint64 arena, garbage;
};

}  // namespace

// Layout: the head, then the arrays one after the other, each padded to 8 bytes: key
// offsets per record, block lengths, shared prefix lengths, fences (hi, lo), record numbers
// in order, heads in order, the keys.
void MemIndex::save(std::string& out) const
{
    const size_t arenaSize = hold_ ? loadedSize_ : arena_.size();
    const ImageHead head{ImageMagic, quint32(nOffs_), count_, quint32(blocks_.size()), arenaSize, garbage_};
    out.append(reinterpret_cast<const char*>(&head), sizeof head);
    putArray(out, offs_, nOffs_);
    for (size_t b = 0; b < blocks_.size(); ++b)
        blockAt(b);
    std::vector<quint32> lengths;
    std::vector<quint16> shared;
    for (const Block& b : blocks_) {
        lengths.push_back(quint32(b.recnos.size()));
        shared.push_back(b.shared);
    }
    putArray(out, lengths.data(), lengths.size());
    putArray(out, shared.data(), shared.size());
    for (const Bytes16& f : fence_) {
        out.append(reinterpret_cast<const char*>(&f.hi), 8);
        out.append(reinterpret_cast<const char*>(&f.lo), 8);
    }
    for (const Block& b : blocks_)
        out.append(reinterpret_cast<const char*>(b.recnos.data()), b.recnos.size() * 4);
    out.append(pad8(out.size()) - out.size(), '\0');
    for (const Block& b : blocks_)
        out.append(reinterpret_cast<const char*>(b.heads.data()), b.heads.size() * 4);
    out.append(pad8(out.size()) - out.size(), '\0');
    putArray(out, keys_, arenaSize);
}

bool MemIndex::load(const char* data, size_t size, std::shared_ptr<const void> hold, bool deep)
{
    auto fail = [this] {
        hold_.reset();
        arena_.clear();
        keys_ = arena_.data();
        loadedSize_ = 0;
        keyOffset_.clear();
        syncOffsets();
        blockHold_.reset();
        blocks_.clear();
        fence_.clear();
        count_ = 0;
        garbage_ = 0;
        prefixDirty_ = true;
        ++version_;
        stale = true;
        return false;
    };
    ImageHead head;
    if (size < sizeof head)
        return fail();
    std::memcpy(&head, data, sizeof head);
    if (head.magic != ImageMagic || head.count > head.records || head.blocks > head.count
        || (head.count > 0) != (head.blocks > 0) || head.arena > 0xFFFFFFFFull || head.garbage > head.arena)
        return fail();
    const size_t offsAt = sizeof head, lengthsAt = offsAt + pad8(size_t(head.records) * 4),
                 sharedAt = lengthsAt + pad8(size_t(head.blocks) * 4), fenceAt = sharedAt + pad8(size_t(head.blocks) * 2),
                 recnosAt = fenceAt + size_t(head.blocks) * 16, headsAt = recnosAt + pad8(size_t(head.count) * 4),
                 keysAt = headsAt + pad8(size_t(head.count) * 4), end = keysAt + pad8(size_t(head.arena));
    if (end != size)
        return fail();
    // Bytes kept alive by `hold` are read in place: opening touches only the block table
    // and fences, and a search only the pages it reads.
    const auto* offs = reinterpret_cast<const quint32*>(data + offsAt);
    keyOffset_.clear();
    if (!hold)
        keyOffset_.assign(offs, offs + head.records);
    const auto* lengths = reinterpret_cast<const quint32*>(data + lengthsAt);
    const auto* shared = reinterpret_cast<const quint16*>(data + sharedAt);
    const auto* recnos = reinterpret_cast<const quint32*>(data + recnosAt);
    const auto* heads = reinterpret_cast<const quint32*>(data + headsAt);
    blocks_.assign(head.blocks, Block());
    fence_.resize(head.blocks);
    size_t at = 0;
    for (size_t b = 0; b < head.blocks; ++b) {
        const size_t n = lengths[b];
        if (n == 0 || n >= BlockSize || at + n > head.count || shared[b] > 12)
            return fail();
        Block& blk = blocks_[b];
        blk.shared = shared[b];
        blk.fromLength = quint32(n);
        blk.fromRecnos = recnos + at;
        blk.fromHeads = heads + at;
        if (!hold)
            takeBlock(blk);
        std::memcpy(&fence_[b].hi, data + fenceAt + b * 16, 8);
        std::memcpy(&fence_[b].lo, data + fenceAt + b * 16 + 8, 8);
        at += n;
    }
    if (at != head.count)
        return fail();
    if (deep) {
        for (quint32 i = 0; i < head.records; ++i) {
            const quint32 off = offs[i];
            if (off == NoKey)
                continue;
            if (size_t(off) + 2 > head.arena)
                return fail();
            const auto* p = reinterpret_cast<const unsigned char*>(data + keysAt + off);
            if (size_t(off) + 2 + (size_t(p[0]) | (size_t(p[1]) << 8)) > head.arena)
                return fail();
        }
        for (size_t i = 0; i < head.count; ++i) {
            const quint32 r = recnos[i];
            if (r == 0 || r > head.records || offs[r - 1] == NoKey)
                return fail();
        }
    }
    if (hold) {
        arena_.clear();
        arena_.shrink_to_fit();
        blockHold_ = hold;
        hold_ = std::move(hold);
        offs_ = offs;
        nOffs_ = head.records;
        keys_ = data + keysAt;
        loadedSize_ = size_t(head.arena);
    } else {
        hold_.reset();
        blockHold_.reset();
        syncOffsets();
        arena_.assign(data + keysAt, size_t(head.arena));
        keys_ = arena_.data();
    }
    garbage_ = size_t(head.garbage);
    count_ = head.count;
    prefixDirty_ = true;
    ++version_;
    return true;
}

size_t MemIndex::memoryUsed() const
{
    size_t n = arena_.capacity() + keyOffset_.capacity() * 4 + prefix_.capacity() * 4 + fence_.capacity() * 16;
    for (const Block& b : blocks_)
        n += b.recnos.capacity() * 4 + b.heads.capacity() * 4;
    return n;
}

}  // namespace db
