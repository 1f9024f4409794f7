#pragma once
// One index tag held in memory: the encoded key of every record and the record numbers in
// key order. The order is kept as a list of sorted blocks so that a write moves at most one
// block, and positions by ordinal stay cheap for grids. Deleted records are not in a tag.

#include "keyencoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class DbfFile;

class MemIndex {
public:
    MemIndex(const IndexDef& def, KeyEncoder encoder);

    const IndexDef& def() const { return def_; }
    const KeyEncoder& encoder() const { return encoder_; }
    std::string encodeValues(const std::vector<Value>& values, bool partialText = false) const
    {
        return encoder_.encodeValues(values, partialText);
    }
    quint64 version() const { return version_; }   // changes with every insert or removal

    void build(DbfFile& file);                      // from every live record of the file
    quint32 size() const { return count_; }
    quint32 at(quint32 ordinal) const;              // record number at a 0-based ordinal
    bool contains(quint32 recno) const
    {
        return recno >= 1 && recno <= nOffs_ && offs_[recno - 1] != NoKey;
    }
    // Empty when the record is not in the tag. Inline: every search step reads a key.
    std::string_view keyOf(quint32 recno) const
    {
        if (recno == 0 || recno > nOffs_)
            return {};
        const quint32 off = offs_[recno - 1];
        if (off == NoKey)
            return {};
        const auto* p = reinterpret_cast<const unsigned char*>(keys_ + off);
        return std::string_view(keys_ + off + 2, size_t(p[0]) | (size_t(p[1]) << 8));
    }

    // First ordinal whose (key, recno) is not below (key, recno).
    quint32 lowerBound(std::string_view key, quint32 recno = 0) const;
    // First ordinal whose key does not begin with, and is above, the key given.
    quint32 upperBoundPrefix(std::string_view key) const;
    // Ordinal of a record in the tag, or size() when it is not in it.
    quint32 ordinalOf(quint32 recno) const;

    // Maintenance on writes.
    void update(quint32 recno, std::string_view newKey, bool live);
    void remove(quint32 recno);

    size_t memoryUsed() const;
    bool stale = true;   // to be built before use (new, or the file changed elsewhere)
    quint32 stampAt = 0;    // of a stale tag: the change stamp of the table it shows
    quint64 logEpoch = 0;   // the change log's epoch it can follow; 0: only a rebuild helps

    // The tag as bytes (the tag cache keeps them in a file), and back. load reads the keys
    // where the bytes are, kept alive by `hold`, until the first write copies them; false,
    // and the tag left empty and stale, when the bytes describe no tag. `deep` also checks
    // every key and record number against the bounds (bytes no checksum vouches for).
    void save(std::string& out) const;
    bool load(const char* data, size_t size, std::shared_ptr<const void> hold, bool deep = false);

private:
    // A sorted run of the tag. Every key in it begins with the same `shared` bytes (at most
    // 12), and `heads` holds the next four bytes of each key, big-endian and zero-padded
    // (inverted in a descending tag, so that they ascend along the block either way): a
    // search within a block compares integers in one array and reads keys from the arena
    // only where heads are equal, instead of two scattered reads per step.
    // A loaded block stays in the loaded bytes (`from`) until it is first read: opening a
    // tag then costs its fences, not a copy of every record number.
    struct Block {
        std::vector<quint32> recnos;
        std::vector<quint32> heads;
        quint16 shared = 0;
        quint32 fromLength = 0;
        const quint32* fromRecnos = nullptr;
        const quint32* fromHeads = nullptr;
    };
    const Block& blockAt(size_t b) const
    {
        Block& blk = blocks_[b];
        if (blk.fromRecnos)
            takeBlock(blk);
        return blk;
    }
    Block& ownBlock(size_t b) { return const_cast<Block&>(blockAt(b)); }
    size_t blockLength(size_t b) const
    {
        const Block& blk = blocks_[b];
        return blk.fromRecnos ? blk.fromLength : blk.recnos.size();
    }
    static void takeBlock(Block& blk);
    void syncOffsets()
    {
        offs_ = keyOffset_.data();
        nOffs_ = keyOffset_.size();
    }
    // The first sixteen bytes of a key, big-endian and padded with zeros: when two of them
    // differ, the keys differ in the same direction.
    struct Bytes16 {
        quint64 hi = 0, lo = 0;
        bool operator==(const Bytes16&) const = default;
        bool operator<(const Bytes16& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
    };
    static Bytes16 first16(std::string_view key);
    quint32 headOf(std::string_view key, size_t shared) const;

    int compareKey(std::string_view key, quint32 recno, quint32 b) const;
    int compareBlock(std::string_view key, const Bytes16& keyBytes, quint32 recno, size_t block) const;
    size_t findBlock(std::string_view key, const Bytes16& keyBytes, quint32 recno) const;
    size_t searchBlock(size_t block, std::string_view key, const Bytes16& keyBytes, quint32 recno) const;
    void shareLess(Block& blk, std::string_view key);
    void refreshFence(size_t block);
    void insertSorted(quint32 recno);
    void storeKey(quint32 recno, std::string_view key);
    void locateBlock(quint32 ordinal, size_t& block, quint32& offset) const;
    void fixPrefix() const;
    void compactArena();
    void ownKeys();

    IndexDef def_;
    KeyEncoder encoder_;
    std::string arena_;                  // keys, each preceded by its 2-byte length
    const char* keys_ = nullptr;         // arena_.data(), or the loaded bytes until a write
    std::shared_ptr<const void> hold_;   // keeps the loaded bytes
    size_t loadedSize_ = 0;              // of the keys at keys_ while hold_ is set
    std::shared_ptr<const void> blockHold_;   // keeps the bytes of blocks not yet read
    size_t garbage_ = 0;
    std::vector<quint32> keyOffset_;     // per record (recno - 1); NoKey when not in the tag
    const quint32* offs_ = nullptr;      // keyOffset_.data(), or the loaded bytes until a write
    size_t nOffs_ = 0;
    mutable std::vector<Block> blocks_;
    std::vector<Bytes16> fence_;         // first 16 key bytes of each block's last entry
    mutable std::vector<quint32> prefix_;  // ordinal of each block's first entry
    mutable bool prefixDirty_ = true;
    quint32 count_ = 0;
    quint64 version_ = 0;
    static constexpr quint32 NoKey = 0xFFFFFFFFu;
    static constexpr size_t BlockSize = 1024;
};

}  // namespace db
