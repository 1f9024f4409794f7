#include "ucteka/core/huffmancode.h"

#include <algorithm>
#include <utility>

namespace core {

HuffmanCode::HuffmanCode(const TTabPocetnosti& counts)
{
    struct Entry {
        quint64 count;
        int value;
        int node;   // leaf: -(value + 1); merge: its index in merges
    };
    std::vector<Entry> list;
    for (int v = 0; v < 256; ++v)
        if (counts[size_t(v)] > 0)
            list.push_back({counts[size_t(v)], v, -(v + 1)});
    if (list.empty())
        return;
    // Descending counts; equal counts keep ascending byte value.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });
    if (list.size() == 1) {
        const int other = list[0].value == 0 ? 1 : 0;
        list.push_back({1, other, -(other + 1)});
    }

    std::vector<std::pair<int, int>> pairs;   // (P, Q) byte values in merge order
    std::vector<std::array<int, 2>> merges;   // children: bit 0 -> Q, bit 1 -> P
    while (list.size() > 1) {
        const Entry q = list.back();
        list.pop_back();
        const Entry p = list.back();
        list.pop_back();
        pairs.emplace_back(p.value, q.value);
        merges.push_back({q.node, p.node});
        const Entry merged{p.count + q.count, p.value, int(merges.size()) - 1};
        const auto at = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.count < merged.count; });
        list.insert(at, merged);
    }

    // The last merge is the root; store it first.
    const int m = int(merges.size());
    nodes_.resize(size_t(m));
    for (int i = 0; i < m; ++i)
        for (int bit = 0; bit < 2; ++bit) {
            const int child = merges[size_t(i)][size_t(bit)];
            nodes_[size_t(m - 1 - i)][size_t(bit)] = child < 0 ? child : m - 1 - child;
        }

    nibbles_.resize(size_t(m) * 16);
    for (int node = 0; node < m; ++node)
        for (int bits = 0; bits < 16; ++bits) {
            Nibble& n = nibbles_[size_t(node) * 16 + size_t(bits)];
            int at = node;
            for (int b = 3; b >= 0; --b) {
                at = nodes_[size_t(at)][size_t((bits >> b) & 1)];
                if (at < 0) {
                    n.values[n.count++] = quint8(-(at + 1));
                    at = root();
                }
            }
            n.next = qint16(at);
        }

    // Codes grow from the root outwards. A file below 2 GiB gives codes of at most 45 bits.
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        Code& p = codes_[size_t(it->first)];
        Code& q = codes_[size_t(it->second)];
        q = {p.bits << 1, p.length + 1};
        p = {(p.bits << 1) | 1u, p.length + 1};
    }
}

quint64 HuffmanCode::codedBits(const TTabPocetnosti& counts) const
{
    quint64 bits = 0;
    for (int v = 0; v < 256; ++v)
        bits += quint64(counts[size_t(v)]) * quint64(codes_[size_t(v)].length);
    return bits;
}

}  // namespace core
