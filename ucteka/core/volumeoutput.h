#pragma once
// One archive file (one disk) being written, plain or sealed under an archive key. The file
// appears under its name only at commit(), so a failed or cancelled volume leaves whatever
// was there before. The first bytes (the archive header) are known only at the end: they
// are reserved at open() and filled in by commit().

#include "ucteka/core/sealedheader.h"

#include <QSaveFile>
#include <QString>

namespace core {

class ArchiveKey;

class VolumeOutput {
public:
    VolumeOutput(const QString& path, const ArchiveKey* key);

    bool open(int headSize);
    bool write(const char* data, qint64 length);
    bool commit(const QByteArray& head);
    // Bytes of the archive written so far, the reserved head included.
    qint64 size() const { return size_; }
    // errno of the failure (0 when the system gave none).
    int systemError() const { return systemError_; }

    // The most archive bytes a file of fileBytes can hold.
    static qint64 capacity(qint64 fileBytes, bool sealed);

private:
    bool put(const char* data, qint64 length);
    bool sealChunk(const QByteArray& plain, quint64 index, bool last, qint64 at);
    bool fail();

    QSaveFile file_;
    const ArchiveKey* key_;
    SealedHeader header_;
    int headSize_ = 0;
    qint64 size_ = 0;
    int systemError_ = 0;
    QByteArray first_;      // sealed: the first chunk stays here until the head is known
    QByteArray tail_;       // sealed: the chunk being filled
    quint64 chunks_ = 0;    // sealed: chunks started before tail_
};

}  // namespace core
