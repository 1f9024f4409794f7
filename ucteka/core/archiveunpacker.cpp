#include "ucteka/core/archiveunpacker.h"

#include "db/codec.h"
#include "ucteka/core/andpakovac.h"

#include <openssl/crypto.h>

#include <QtEndian>

#include <cerrno>

namespace core {

namespace {

const db::Codec& cp1250()
{
    return db::Codec::get(db::CodePage::Cp1250);
}

// A stored name is a bare file name; anything that could reach outside the target folder
// marks a damaged archive.
bool safeName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

int statusResult(VolumeInput::Status s)
{
    switch (s) {
    case VolumeInput::Ok: return TAndPakovac::rcOk;
    case VolumeInput::CannotOpen: return TAndPakovac::rcInputOpen;
    case VolumeInput::ShortRead: return TAndPakovac::rcRead;
    case VolumeInput::WrongPassword: return TAndPakovac::rcPassword;
    case VolumeInput::Damaged: break;
    }
    return TAndPakovac::rcChecksum;
}

bool sameEntry(const THlava2& a, const THlava2& b)
{
    return a.meno == b.meno && a.OrigVelkostH2 == b.OrigVelkostH2 && a.pocetnosti == b.pocetnosti;
}

}  // namespace

ArchiveUnpacker::ArchiveUnpacker(TAndPakovac& owner) : o_(owner)
{
}

ArchiveUnpacker::~ArchiveUnpacker() = default;

const ArchiveKey* ArchiveUnpacker::keyFor(const SealedHeader& header)
{
    const auto fits = [&](const ArchiveKey& k) {
        return header.verifier.size() == ArchiveKey::kVerifierSize
            && CRYPTO_memcmp(header.verifier.constData(), k.verifier().constData(), size_t(ArchiveKey::kVerifierSize)) == 0;
    };
    if (key_ && key_->salt() == header.salt && key_->iterations() == header.iterations)
        return fits(*key_) ? &*key_ : nullptr;
    // Every volume of a set shares the key of the first.
    if (key_ || o_.Heslo.isEmpty())
        return nullptr;
    auto derived = ArchiveKey::derive(o_.Heslo.toUtf8(), header.salt, header.iterations);
    if (!derived || !fits(*derived))
        return nullptr;
    key_ = std::move(derived);
    return &*key_;
}

int ArchiveUnpacker::checksumFailed()
{
    bool goOn = false;
    if (o_.PriChybeCheckSum)
        o_.PriChybeCheckSum(goOn);
    return goOn ? TAndPakovac::rcOk : TAndPakovac::rcChecksum;
}

// Opens volume disk and reads its archive header; a later disk must belong to the same set.
int ArchiveUnpacker::openVolume(int disk, const QString& path)
{
    volume_ = std::make_unique<VolumeInput>();
    const VolumeInput::Status opened = volume_->open(path, [this](const SealedHeader& h) { return keyFor(h); });
    if (opened != VolumeInput::Ok)
        return disk > 1 && opened == VolumeInput::WrongPassword ? int(TAndPakovac::rcChecksum) : statusResult(opened);
    QByteArray raw(THlava1::Size, '\0');
    const VolumeInput::Status st = volume_->read(raw.data(), raw.size());
    if (st != VolumeInput::Ok)
        return statusResult(st);
    bool sumOk = false;
    THlava1 head;
    if (!THlava1::parse(raw, head, sumOk))
        return TAndPakovac::rcChecksum;
    if (head.Pakovane && !sumOk && checksumFailed() != TAndPakovac::rcOk)
        return TAndPakovac::rcChecksum;
    if (disk > 1
        && (head.disk != disk || head.datum != first_.datum || head.verziaDat != first_.verziaDat
            || head.Pakovane != first_.Pakovane || volume_->sealed() != sealed_))
        return TAndPakovac::rcChecksum;   // a disk of another archive, or out of order
    head_ = head;
    return TAndPakovac::rcOk;
}

int ArchiveUnpacker::readHeader(THlava2& header)
{
    QByteArray raw(THlava2::Size, '\0');
    const VolumeInput::Status st = volume_->read(raw.data(), raw.size());
    if (st != VolumeInput::Ok)
        return statusResult(st);
    bool sumOk = false;
    THlava2::parse(raw, header, sumOk);
    if (head_.Pakovane && !sumOk)
        return checksumFailed();
    return TAndPakovac::rcOk;
}

// The next disk, asked for until one fits or the user gives up. A file that continues
// there must be the same file.
int ArchiveUnpacker::nextDisk()
{
    const int disk = disk_ + 1;
    if (disk > TAndPakovac::MaxDisks)
        return o_.finish(TAndPakovac::rcChecksum, path_);
    int previous = TAndPakovac::rcOk;
    QString failed;
    for (;;) {
        if (!o_.askNextDisk(disk, previous, failed))
            return previous != TAndPakovac::rcOk && !o_.PriDalsejDiskete ? o_.finish(previous, failed)
                                                                          : o_.finish(TAndPakovac::rcCancelled);
        const QString path = o_.VolumePath(disk);
        int r = openVolume(disk, path);
        THlava2 header;
        const bool hasHeader = r == TAndPakovac::rcOk && !volume_->atEnd();
        if (hasHeader) {
            r = readHeader(header);
            if (r == TAndPakovac::rcOk && out_ && header.meno == out_->header.meno && !sameEntry(header, out_->header))
                r = TAndPakovac::rcChecksum;
        }
        if (r == TAndPakovac::rcOk) {
            disk_ = disk;
            path_ = path;
            if (hasHeader)
                pending_ = header;
            return TAndPakovac::rcOk;
        }
        previous = r;
        failed = path;
    }
}

int ArchiveUnpacker::startFile(const THlava2& header, const QString& name)
{
    declared_ += header.OrigVelkostH2;
    if (declared_ > o_.MaxUnpackedSize)
        return TAndPakovac::rcTooLarge;
    quint64 counted = 0;
    for (const quint32 c : header.pocetnosti)
        counted += c;
    if (head_.Pakovane && counted != header.OrigVelkostH2)
        return TAndPakovac::rcChecksum;
    const UnpackStaging::Check place = staging_.checkPlace(name);
    if (place.problem != UnpackStaging::None) {
        problemPath_ = place.path;
        return place.problem == UnpackStaging::Link ? TAndPakovac::rcLinkInTarget : TAndPakovac::rcFileOrFolder;
    }
    if (!staging_.existing(name).isEmpty() && !o_.askOverwrite(o_.UnPakCielExistuje, name, overwriteAll_))
        return TAndPakovac::rcCancelled;
    if (o_.MenoSpracSuboru)
        o_.MenoSpracSuboru(name);
    out_ = std::make_unique<Output>();
    out_->name = name;
    out_->header = header;
    if (head_.Pakovane)
        out_->code.emplace(header.pocetnosti);
    out_->buffer.reserve(archive::kInputBlock);
    out_->file.setFileName(staging_.add(name));
    if (!out_->file.open(QIODevice::WriteOnly))
        return TAndPakovac::rcOutputOpen;
    return TAndPakovac::rcOk;
}

int ArchiveUnpacker::flush()
{
    Output& o = *out_;
    if (o.buffer.empty())
        return TAndPakovac::rcOk;
    if (o_.TransformaciaVystupu)
        o_.TransformaciaVystupu(o.buffer.data(), int(o.buffer.size()), o.flushed);
    errno = 0;
    if (o.file.write(o.buffer.data(), qint64(o.buffer.size())) != qint64(o.buffer.size()))
        return errno == ENOSPC || errno == EDQUOT ? TAndPakovac::rcDiskFull : TAndPakovac::rcWrite;
    o.flushed += qint64(o.buffer.size());
    o.buffer.clear();
    return TAndPakovac::rcOk;
}

// Bytes past the stored size come from the padding of the last word and are dropped.
inline void ArchiveUnpacker::put(char byte)
{
    Output& o = *out_;
    if (o.decoded++ >= o.header.OrigVelkostH2)
        return;
    o.buffer.push_back(byte);
    if (o.buffer.size() == size_t(archive::kInputBlock) && failure_ == TAndPakovac::rcOk)
        failure_ = flush();
}

int ArchiveUnpacker::readBlocks(quint32 end)
{
    if (end < volume_->pos())
        return TAndPakovac::rcChecksum;
    std::vector<char> block(archive::kFullBlock);
    while (volume_->pos() < end) {
        const qint64 n = qMin<qint64>(archive::kFullBlock, end - volume_->pos());
        if (n < 4 || (n - 4) % 2 != 0)
            return TAndPakovac::rcChecksum;
        if (!o_.askContinue())
            return TAndPakovac::rcCancelled;
        const VolumeInput::Status st = volume_->read(block.data(), n);
        if (st != VolumeInput::Ok)
            return statusResult(st);
        const qint64 data = n - 4;
        if (!out_->code) {
            for (qint64 i = 0; i < data; ++i)
                put(block[size_t(i)]);
        } else {
            quint32 sum = 0;
            for (qint64 i = 0; i < data; ++i)
                sum += quint8(block[size_t(i)]);
            if (sum != qFromLittleEndian<quint32>(block.data() + data) && checksumFailed() != TAndPakovac::rcOk)
                return TAndPakovac::rcChecksum;
            const HuffmanCode& code = *out_->code;
            if (data > 0 && code.empty())
                return TAndPakovac::rcChecksum;
            int node = out_->node;
            for (qint64 i = 0; i < data; i += 2) {
                const quint16 word = qFromLittleEndian<quint16>(block.data() + i);
                for (int shift = 12; shift >= 0; shift -= 4) {
                    const HuffmanCode::Nibble& n = code.nibble(node, (word >> shift) & 0xF);
                    for (int k = 0; k < n.count; ++k)
                        put(char(n.values[k]));
                    node = n.next;
                }
            }
            out_->node = node;
        }
        if (failure_ != TAndPakovac::rcOk)
            return failure_;
        if (o_.PriZmenePercenta && out_->header.OrigVelkostH2 > 0)
            o_.PriZmenePercenta(100.0 * double(qMin<qint64>(out_->decoded, out_->header.OrigVelkostH2))
                                / double(out_->header.OrigVelkostH2));
    }
    return TAndPakovac::rcOk;
}

int ArchiveUnpacker::finishFile()
{
    if (!out_)
        return TAndPakovac::rcOk;
    const int r = flush();
    if (r != TAndPakovac::rcOk)
        return r;
    if (out_->decoded < out_->header.OrigVelkostH2)
        return TAndPakovac::rcChecksum;   // the data end before the file does
    if (!out_->file.flush())
        return TAndPakovac::rcWrite;
    out_->file.close();
    if (o_.PriZmenePercenta)
        o_.PriZmenePercenta(100.0);
    out_.reset();
    return TAndPakovac::rcOk;
}

int ArchiveUnpacker::run()
{
    path_ = o_.VolumePath(1);
    int r = openVolume(1, path_);
    if (r != TAndPakovac::rcOk)
        return o_.finish(r, path_);
    first_ = head_;
    sealed_ = volume_->sealed();
    o_.verziaDat_ = cp1250().decode(first_.verziaDat.constData(), int(first_.verziaDat.size()));
    if (!staging_.begin(o_.CielovyAdresarUnPak()))
        return o_.finish(TAndPakovac::rcOutputOpen, path_);

    QString name;
    for (;;) {
        bool fromNewDisk = false;
        if (!pending_ && volume_->atEnd()) {
            if (!head_.JeDalsiDiskH1)
                break;
            if (nextDisk() != TAndPakovac::rcOk)
                return o_.PakoResult();
            fromNewDisk = true;
            if (!pending_)
                continue;
        }
        THlava2 header;
        if (pending_) {
            header = *pending_;
            pending_.reset();
        } else if ((r = readHeader(header)) != TAndPakovac::rcOk) {
            return o_.finish(r, path_);
        }
        name = cp1250().decode(header.meno.constData(), int(header.meno.size()));
        if (!safeName(name))
            return o_.finish(TAndPakovac::rcChecksum, path_);
        const bool continues = fromNewDisk && out_ && header.meno == out_->header.meno;
        if (!continues) {
            if ((r = finishFile()) != TAndPakovac::rcOk)
                return o_.finish(r, path_, out_ ? out_->name : name);
            if ((r = startFile(header, name)) != TAndPakovac::rcOk)
                return r == TAndPakovac::rcLinkInTarget || r == TAndPakovac::rcFileOrFolder
                    ? o_.finish(r, path_, problemPath_)
                    : o_.finish(r, path_, name);
        }
        if ((r = readBlocks(header.koniec)) != TAndPakovac::rcOk)
            return o_.finish(r, path_, name);
    }
    if ((r = finishFile()) != TAndPakovac::rcOk)
        return o_.finish(r, path_, name);
    const UnpackStaging::Check check = staging_.checkAll();
    if (check.problem != UnpackStaging::None)
        return o_.finish(check.problem == UnpackStaging::Link ? TAndPakovac::rcLinkInTarget : TAndPakovac::rcFileOrFolder,
                         path_, check.path);
    if (!staging_.commit())
        return o_.finish(TAndPakovac::rcWrite, path_);
    return o_.finish(TAndPakovac::rcOk);
}

}  // namespace core
