#pragma once
// The static Huffman code of one packed file, built from its byte counts the same way on
// both sides: the packer takes the codes, the unpacker walks the tree.

#include "ucteka/core/archiveheaders.h"

#include <array>
#include <vector>

namespace core {

class HuffmanCode {
public:
    struct Code {
        quint64 bits = 0;   // right-aligned; the first bit sent is the most significant
        int length = 0;     // 0: the value does not occur
    };

    explicit HuffmanCode(const TTabPocetnosti& counts);

    // No value occurs (an empty file): there is no code.
    bool empty() const { return nodes_.empty(); }
    const Code& code(quint8 value) const { return codes_[value]; }
    // Bits of the whole file coded.
    quint64 codedBits(const TTabPocetnosti& counts) const;

    // Decoding four bits at a time: from an inner node (the root is 0), a nibble gives
    // the values completed on the way and the inner node where it ends.
    struct Nibble {
        qint16 next = 0;
        quint8 count = 0;
        quint8 values[4] = {};
    };
    static constexpr int root() { return 0; }
    const Nibble& nibble(int node, int bits) const { return nibbles_[size_t(node) * 16 + size_t(bits)]; }

private:
    std::array<Code, 256> codes_{};
    // Children of the inner nodes (bit 0, bit 1): an inner node's index, or -(value + 1).
    // The root is the last merge, stored first.
    std::vector<std::array<int, 2>> nodes_;
    std::vector<Nibble> nibbles_;
};

}  // namespace core
