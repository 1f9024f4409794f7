#include "ucteka/core/huffmanencoder.h"

#include "ucteka/core/huffmancode.h"

namespace core {

HuffmanEncoder::HuffmanEncoder(const QString& path, qint64 size, const HuffmanCode& code, BlockRead blockRead)
    : file_(path), size_(size), code_(code), blockRead_(std::move(blockRead)), block_(archive::kInputBlock)
{
}

HuffmanEncoder::Status HuffmanEncoder::readBlock()
{
    blockLength_ = 0;
    const qint64 want = qMin<qint64>(archive::kInputBlock, size_ - state_.blockStart);
    if (want <= 0)
        return Ok;
    if (!file_.seek(state_.blockStart) || file_.read(block_.data(), want) != want)
        return ReadError;
    blockLength_ = int(want);
    if (blockRead_ && !blockRead_(block_.data(), blockLength_, state_.blockStart))
        return Cancelled;
    return Ok;
}

HuffmanEncoder::Status HuffmanEncoder::open(const State& from)
{
    if (!file_.isOpen() && !file_.open(QIODevice::ReadOnly))
        return ReadError;
    state_ = from;
    return readBlock();
}

HuffmanEncoder::Status HuffmanEncoder::words(quint16* out, int count)
{
    State& s = state_;
    int made = 0;
    while (made < count) {
        if (s.pending >= 16) {
            out[made++] = quint16(s.bits >> (s.pending - 16));
            s.pending -= 16;
            s.bits &= (quint64(1) << s.pending) - 1;
            continue;
        }
        if (s.blockPos == blockLength_) {
            if (s.blockStart + blockLength_ < size_) {
                s.blockStart += blockLength_;
                s.blockPos = 0;
                const Status st = readBlock();
                if (st != Ok)
                    return st;
                continue;
            }
            if (s.padded)
                return ReadError;   // more words asked for than the counts give
            out[made++] = quint16(s.bits << (16 - s.pending));
            s.bits = 0;
            s.pending = 0;
            s.padded = true;
            continue;
        }
        const HuffmanCode::Code& c = code_.code(quint8(block_[size_t(s.blockPos++)]));
        if (c.length == 0)
            return ReadError;   // a byte the counting pass did not see: the file changed
        s.bits = (s.bits << c.length) | c.bits;
        s.pending += c.length;
    }
    return Ok;
}

}  // namespace core
