#pragma once
// One archive file (one disk) being read, plain or sealed. A sealed volume hands out only
// bytes whose chunk passed its check.

#include "ucteka/core/sealedheader.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace core {

class ArchiveKey;

class VolumeInput {
public:
    enum Status { Ok, CannotOpen, ShortRead, Damaged, WrongPassword };
    // The key for a sealed volume's header; null when the password does not fit it.
    using KeyFor = std::function<const ArchiveKey*(const SealedHeader&)>;

    Status open(const QString& path, const KeyFor& keyFor);
    // Reads exactly length bytes, or says why not.
    Status read(char* out, qint64 length);
    qint64 size() const { return size_; }
    qint64 pos() const { return pos_; }
    bool atEnd() const { return pos_ >= size_; }
    bool sealed() const { return key_ != nullptr; }
    const SealedHeader& header() const { return header_; }

private:
    Status nextChunk();

    QFile file_;
    const ArchiveKey* key_ = nullptr;
    SealedHeader header_;
    qint64 size_ = 0;
    qint64 pos_ = 0;
    QByteArray chunk_;
    qint64 chunkPos_ = 0;
    quint64 chunkIndex_ = 0;
};

}  // namespace core
