#pragma once
// Codes one file word by word: each byte's code goes into the bit stream first bit first,
// and the stream leaves as 16-bit words filled from the most significant bit. After the
// last byte the pending bits are padded with zeros to one more word, always written.
// The encoder can return to a state it reported, so a volume that failed can be written
// again from its start.

#include "ucteka/core/archiveheaders.h"

#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace core {

class HuffmanCode;

class HuffmanEncoder {
public:
    struct State {
        qint64 blockStart = 0;   // file offset of the input block being coded
        int blockPos = 0;        // bytes of it already coded
        quint64 bits = 0;        // pending bits, right-aligned
        int pending = 0;
        bool padded = false;     // the last word went out
    };
    // Called after each input block is read; false cancels.
    using BlockRead = std::function<bool(char* buffer, int length, qint64 position)>;
    enum Status { Ok, ReadError, Cancelled };

    HuffmanEncoder(const QString& path, qint64 size, const HuffmanCode& code, BlockRead blockRead);

    Status open(const State& from);
    // Fills out with count words. A file that no longer matches its counts is a read error.
    Status words(quint16* out, int count);
    // Bytes of the file coded so far.
    qint64 coded() const { return state_.blockStart + state_.blockPos; }
    const State& state() const { return state_; }
    // Every byte coded and the last word out.
    bool finished() const { return state_.padded; }

private:
    Status readBlock();

    QFile file_;
    qint64 size_;
    const HuffmanCode& code_;
    BlockRead blockRead_;
    State state_;
    std::vector<char> block_;
    int blockLength_ = 0;
};

}  // namespace core
