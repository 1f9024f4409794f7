#include "ucteka/core/volumeinput.h"

#include "ucteka/core/archivekey.h"

#include <cstring>

namespace core {

namespace {
constexpr qint64 kStoredChunk = SealedHeader::kChunk + ArchiveKey::kChunkOverhead;
}

VolumeInput::Status VolumeInput::open(const QString& path, const KeyFor& keyFor)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly))
        return CannotOpen;
    const QByteArray start = file_.peek(SealedHeader::kMagicSize);
    if (!SealedHeader::startsSealed(start)) {
        size_ = file_.size();
        return Ok;
    }
    if (!SealedHeader::parse(file_.read(SealedHeader::Size), header_))
        return Damaged;
    key_ = keyFor ? keyFor(header_) : nullptr;
    if (!key_)
        return WrongPassword;
    const qint64 payload = file_.size() - SealedHeader::Size;
    const qint64 rest = payload % kStoredChunk;
    if (payload <= 0 || (rest > 0 && rest < ArchiveKey::kChunkOverhead))
        return Damaged;
    size_ = (payload / kStoredChunk) * SealedHeader::kChunk + (rest > 0 ? rest - ArchiveKey::kChunkOverhead : 0);
    return Ok;
}

VolumeInput::Status VolumeInput::nextChunk()
{
    const qint64 left = file_.size() - file_.pos();
    if (left <= 0)
        return ShortRead;
    const bool last = left <= kStoredChunk;
    const QByteArray sealed = file_.read(qMin(left, kStoredChunk));
    if (sealed.size() != qMin(left, kStoredChunk))
        return ShortRead;
    if (!key_->open(header_.chunkAad(chunkIndex_, last), sealed.constData(), int(sealed.size()), chunk_))
        return Damaged;
    ++chunkIndex_;
    chunkPos_ = 0;
    return Ok;
}

VolumeInput::Status VolumeInput::read(char* out, qint64 length)
{
    if (!key_) {
        const qint64 n = file_.read(out, length);
        if (n > 0)
            pos_ += n;
        return n == length ? Ok : ShortRead;
    }
    while (length > 0) {
        if (chunkPos_ >= chunk_.size()) {
            const Status s = nextChunk();
            if (s != Ok)
                return s;
            continue;
        }
        const qint64 n = qMin(length, qint64(chunk_.size()) - chunkPos_);
        std::memcpy(out, chunk_.constData() + chunkPos_, size_t(n));
        chunkPos_ += n;
        pos_ += n;
        out += n;
        length -= n;
    }
    return Ok;
}

}  // namespace core
