#pragma once
// The header in front of every volume of a password-protected archive. Each volume is sealed
// on its own: the archive's bytes follow in AES-256-GCM chunks, each bound to this header,
// its index and whether it is the last, so no chunk can be changed, dropped, reordered or
// moved to another volume unnoticed.

#include <QByteArray>
#include <QtGlobal>

namespace core {

class ArchiveKey;

struct SealedHeader {
    static constexpr int Size = 64;
    static constexpr int kChunk = 64 * 1024;   // plaintext bytes of a full chunk
    static constexpr int kMagicSize = 8;

    quint32 iterations = 0;
    QByteArray salt;
    QByteArray verifier;
    QByteArray volumeId;   // random per volume
    quint32 chunk = kChunk;

    // A header for a new volume under the key.
    static SealedHeader forKey(const ArchiveKey& key);
    static bool startsSealed(const QByteArray& firstBytes);

    QByteArray bytes() const;
    static bool parse(const QByteArray& raw, SealedHeader& out);
    QByteArray chunkAad(quint64 index, bool last) const;
};

}  // namespace core
