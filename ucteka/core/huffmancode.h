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

    // Decoding: start at root(); each bit leads to an inner node (>= 0) or to a value,
    // returned as -(value + 1).
    static constexpr int root() { return 0; }
    int step(int node, int bit) const { return nodes_[size_t(node)][size_t(bit)]; }

private:
    std::array<Code, 256> codes_{};
    std::vector<std::array<int, 2>> nodes_;   // the root is the last merge, stored first
};

}  // namespace core
