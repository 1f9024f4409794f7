#pragma once
// Reading the engine's own cache files: fixed-size fields at byte offsets, and a 64-bit
// checksum of bytes (four independent lanes of multiply-and-rotate over 8-byte words, so that
// checking a file of tens of megabytes costs about as much as reading it). The checksum
// finds damage (cut files, zeroed or changed bytes), not tampering.

#include <QtGlobal>

#include <cstring>

namespace db {

template <typename T>
T fieldAt(const char* p, size_t off)
{
    T v;
    std::memcpy(&v, p + off, sizeof v);
    return v;
}

template <typename T>
void putFieldAt(char* p, size_t off, T v)
{
    std::memcpy(p + off, &v, sizeof v);
}

inline quint64 checksum64(const void* data, size_t size, quint64 seed = 0)
{
    constexpr quint64 P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full;
    auto round = [](quint64 acc, quint64 w) {
        acc += w * P2;
        acc = (acc << 31) | (acc >> 33);
        return acc * P1;
    };
    const auto* p = static_cast<const unsigned char*>(data);
    quint64 a = seed + P1, b = seed + P2, c = seed, d = seed - P1;
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        quint64 w[4];
        std::memcpy(w, p + i, 32);
        a = round(a, w[0]);
        b = round(b, w[1]);
        c = round(c, w[2]);
        d = round(d, w[3]);
    }
    quint64 h = ((a << 1) | (a >> 63)) + ((b << 7) | (b >> 57)) + ((c << 12) | (c >> 52)) + ((d << 18) | (d >> 46));
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        h = round(h, w);
    }
    quint64 last = 0;
    std::memcpy(&last, p + i, size - i);
    h = round(h ^ size, last);
    h ^= h >> 29;
    h *= P1;
    return h ^ (h >> 32);
}

}  // namespace db
