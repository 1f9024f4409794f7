#include "ucteka/core/volumeoutput.h"

#include "ucteka/core/archivekey.h"

#include <cerrno>

namespace core {

namespace {
constexpr qint64 kStoredChunk = SealedHeader::kChunk + ArchiveKey::kChunkOverhead;
}

VolumeOutput::VolumeOutput(const QString& path, const ArchiveKey* key) : file_(path), key_(key)
{
}

qint64 VolumeOutput::capacity(qint64 fileBytes, bool sealed)
{
    if (!sealed)
        return fileBytes;
    // Full chunks, then a last one that always exists (it may be empty).
    const qint64 payload = fileBytes - SealedHeader::Size;
    if (payload < ArchiveKey::kChunkOverhead)
        return 0;
    const qint64 full = payload / kStoredChunk;
    const qint64 rest = payload % kStoredChunk;
    if (rest >= ArchiveKey::kChunkOverhead)
        return full * SealedHeader::kChunk + rest - ArchiveKey::kChunkOverhead;
    return full > 0 ? full * SealedHeader::kChunk : 0;
}

bool VolumeOutput::fail()
{
    if (systemError_ == 0)
        systemError_ = errno;
    file_.cancelWriting();
    return false;
}

bool VolumeOutput::open(int headSize)
{
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly))
        return fail();
    headSize_ = headSize;
    if (key_) {
        header_ = SealedHeader::forKey(*key_);
        if (header_.volumeId.isEmpty() || file_.write(header_.bytes()) != SealedHeader::Size)
            return fail();
    }
    const QByteArray reserved(headSize, '\0');
    return write(reserved.constData(), headSize);
}

bool VolumeOutput::put(const char* data, qint64 length)
{
    errno = 0;
    if (file_.write(data, length) != length)
        return fail();
    return true;
}

bool VolumeOutput::sealChunk(const QByteArray& plain, quint64 index, bool last, qint64 at)
{
    const QByteArray sealed = key_->seal(header_.chunkAad(index, last), plain.constData(), int(plain.size()));
    if (sealed.isEmpty())
        return fail();
    if (at >= 0 && !file_.seek(at))
        return fail();
    return put(sealed.constData(), sealed.size());
}

bool VolumeOutput::write(const char* data, qint64 length)
{
    size_ += length;
    if (!key_)
        return put(data, length);
    while (length > 0) {
        if (tail_.size() == SealedHeader::kChunk) {
            // A full chunk with more to come: the first waits for the head, its room kept.
            if (chunks_ == 0) {
                first_ = tail_;
                const QByteArray room(kStoredChunk, '\0');
                if (!put(room.constData(), room.size()))
                    return false;
            } else if (!sealChunk(tail_, chunks_, false, -1)) {
                return false;
            }
            ++chunks_;
            tail_.clear();
        }
        const qint64 n = qMin<qint64>(length, SealedHeader::kChunk - tail_.size());
        tail_.append(data, n);
        data += n;
        length -= n;
    }
    return true;
}

bool VolumeOutput::commit(const QByteArray& head)
{
    if (head.size() != headSize_)
        return fail();
    if (!key_) {
        if (!file_.seek(0) || !put(head.constData(), head.size()))
            return fail();
    } else if (chunks_ == 0) {
        tail_.replace(0, head.size(), head);
        if (!sealChunk(tail_, 0, true, -1))
            return false;
    } else {
        first_.replace(0, head.size(), head);
        if (!sealChunk(tail_, chunks_, true, -1) || !sealChunk(first_, 0, false, SealedHeader::Size))
            return false;
    }
    errno = 0;
    if (!file_.commit()) {
        if (systemError_ == 0)
            systemError_ = errno;
        return false;
    }
    return true;
}

}  // namespace core
