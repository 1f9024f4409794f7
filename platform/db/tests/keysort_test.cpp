// The integer-chunk sort must give exactly the order of comparing whole keys: keys that tie
// on their first sixteen or thirty-two bytes, keys that are prefixes of others, zero bytes
// that look like the padding, in either direction.
#include "db/keysort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace db;

namespace {

TEST(KeySort, OrdersLikeWholeKeysThenRecordNumbers)
{
    std::mt19937 rng(11);
    std::vector<std::string> keys(1);   // keys[recno]; record 0 is not used
    for (int i = 0; i < 6000; ++i) {
        // Long runs of equal bytes and lengths around the 16-byte steps, with 0 and 0xFF.
        std::string k(size_t(rng() % 40), '\x07');
        for (char& c : k)
            if (rng() % 6 == 0)
                c = "\x00\x07\x08\xFF"[rng() % 4];
        keys.push_back(k);
    }
    // Then as many records again over a dozen keys, as an account or a date column has.
    for (int i = 0; i < 6000; ++i)
        keys.push_back(std::string(size_t(14 + i % 4), '5') + char('0' + i % 3));
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        KeySort sort(descending);
        for (quint32 r = 1; r < keys.size(); ++r)
            sort.add(r, keys[r]);
        sort.sort([&](quint32 r) { return std::string_view(keys[r]); });
        std::vector<quint32> expected;
        for (quint32 r = 1; r < keys.size(); ++r)
            expected.push_back(r);
        std::stable_sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
            return descending ? keys[a] > keys[b] : keys[a] < keys[b];
        });
        ASSERT_EQ(sort.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(sort.at(i), expected[i]) << "at " << i;
    }
}

}  // namespace
