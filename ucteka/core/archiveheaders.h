#pragma once
// The two headers of a ".VUR" archive file. THlava1 opens every archive file (one per disk),
// THlava2 precedes the data blocks of every packed file. Integers are 32-bit little-endian,
// texts Windows-1250; each header ends with the sum of its other bytes.

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace core {

// How often each byte value occurs in a file before packing.
using TTabPocetnosti = std::array<quint32, 256>;

namespace archive {
constexpr int kInputBlock = 4000;                  // bytes read from a file at a time
constexpr int kBlockWords = 2000;                  // coded words in a full data block
constexpr int kFullBlock = 2 * kBlockWords + 4;    // the words and their checksum
constexpr int kMaxName = 80;
}  // namespace archive

struct THlava1 {
    static constexpr int Size = 40;

    bool Pakovane = true;      // entries Huffman-coded with checksums; false: stored
    QByteArray datum;          // packing date, at most 10 bytes
    QByteArray verziaDat;      // at most 15 bytes
    int disk = 1;
    bool JeDalsiDiskH1 = false;

    QByteArray bytes() const;
    // False when raw is no archive header at all (size, signature, the packed flag);
    // checksumOk tells whether its sum agrees.
    static bool parse(const QByteArray& raw, THlava1& out, bool& checksumOk);
};

struct THlava2 {
    static constexpr int Size = 1144;

    quint32 OrigVelkostH2 = 0;
    quint32 koniec = 0;        // position in this archive file just after the entry's last block
    QByteArray meno;           // the file's name without folder, at most 80 bytes
    TTabPocetnosti pocetnosti{};

    QByteArray bytes() const;
    // False only when raw has the wrong size.
    static bool parse(const QByteArray& raw, THlava2& out, bool& checksumOk);
};

}  // namespace core
