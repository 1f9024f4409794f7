#include "ucteka/core/sealedheader.h"

#include "ucteka/core/archivekey.h"

#include <QtEndian>

#include <cstring>

namespace core {

namespace {
constexpr char kMagic[SealedHeader::kMagicSize + 1] = "APCRYPT1";
constexpr int kVolumeIdSize = 16;
}  // namespace

SealedHeader SealedHeader::forKey(const ArchiveKey& key)
{
    SealedHeader h;
    h.iterations = key.iterations();
    h.salt = key.salt();
    h.verifier = key.verifier();
    h.volumeId = ArchiveKey::randomBytes(kVolumeIdSize);
    return h;
}

bool SealedHeader::startsSealed(const QByteArray& firstBytes)
{
    return firstBytes.startsWith(QByteArray(kMagic, kMagicSize));
}

QByteArray SealedHeader::bytes() const
{
    QByteArray h(Size, '\0');
    std::memcpy(h.data(), kMagic, kMagicSize);
    qToLittleEndian<quint32>(iterations, h.data() + 8);
    std::memcpy(h.data() + 12, salt.constData(), size_t(qMin<qsizetype>(salt.size(), ArchiveKey::kSaltSize)));
    std::memcpy(h.data() + 28, verifier.constData(), size_t(qMin<qsizetype>(verifier.size(), ArchiveKey::kVerifierSize)));
    std::memcpy(h.data() + 44, volumeId.constData(), size_t(qMin<qsizetype>(volumeId.size(), kVolumeIdSize)));
    qToLittleEndian<quint32>(chunk, h.data() + 60);
    return h;
}

bool SealedHeader::parse(const QByteArray& raw, SealedHeader& out)
{
    if (raw.size() != Size || !startsSealed(raw))
        return false;
    out.iterations = qFromLittleEndian<quint32>(raw.constData() + 8);
    out.salt = raw.mid(12, ArchiveKey::kSaltSize);
    out.verifier = raw.mid(28, ArchiveKey::kVerifierSize);
    out.volumeId = raw.mid(44, kVolumeIdSize);
    out.chunk = qFromLittleEndian<quint32>(raw.constData() + 60);
    return out.chunk == quint32(kChunk);
}

QByteArray SealedHeader::chunkAad(quint64 index, bool last) const
{
    QByteArray aad = bytes();
    char tail[9];
    qToLittleEndian<quint64>(index, tail);
    tail[8] = char(last ? 1 : 0);
    aad.append(tail, sizeof tail);
    return aad;
}

}  // namespace core
