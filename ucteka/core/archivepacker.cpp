#include "ucteka/core/archivepacker.h"

#include "common/datecfgitem.h"
#include "db/codec.h"
#include "ucteka/core/andpakovac.h"
#include "ucteka/core/volumeoutput.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>

#include <cerrno>
#include <cmath>

namespace core {

namespace {

// Positions and sizes in the headers are 32-bit; keep them clear of the sign bit.
constexpr qint64 kMaxVolume = 0x7FFFFFFF;
constexpr qint64 kMaxFile = 0x7FFFFFFF;
// A volume of a fixed size must take a full block besides both headers, or a set could
// never end.
constexpr qint64 kMinVolume = THlava1::Size + 2 * THlava2::Size + archive::kFullBlock;

const db::Codec& cp1250()
{
    return db::Codec::get(db::CodePage::Cp1250);
}

bool storableName(const QString& name, QByteArray& bytes)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name)
        if (!cp1250().canEncode(c))
            return false;
    bytes = cp1250().encode(name);
    return bytes.size() <= archive::kMaxName;
}

}  // namespace

ArchivePacker::ArchivePacker(TAndPakovac& owner) : o_(owner), words_(archive::kBlockWords)
{
}

ArchivePacker::~ArchivePacker() = default;

int ArchivePacker::checkSources()
{
    for (const QString& path : o_.ZdrojoveSubory) {
        const QFileInfo info(path);
        FilePlan plan;
        plan.path = path;
        if (!storableName(info.fileName(), plan.name) || info.size() > kMaxFile)
            return o_.finish(TAndPakovac::rcNotStorable, o_.ArchivePath(), path);
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return o_.finish(TAndPakovac::rcInputOpen, o_.ArchivePath(), path);
        plans_.push_back(std::move(plan));
    }
    return TAndPakovac::rcOk;
}

// A set of volumes of a fixed size is refused whole when a volume cannot take a block, or
// when even the best coding (one bit a byte) needs more disks than the names allow.
int ArchivePacker::checkVolumeSize()
{
    if (o_.VelkostDiskety <= 0)
        return TAndPakovac::rcOk;
    const qint64 capacity = VolumeOutput::capacity(qMin(o_.VelkostDiskety, kMaxVolume), key_.has_value());
    if (capacity < kMinVolume)
        return TAndPakovac::rcDiskFull;
    if (removable_)
        return TAndPakovac::rcOk;
    qint64 least = 0;
    for (const FilePlan& f : plans_)
        least += (QFileInfo(f.path).size() + 7) / 8;
    const qint64 perDisk = capacity - THlava1::Size - THlava2::Size;
    return (least + perDisk - 1) / perDisk > TAndPakovac::MaxDisks ? int(TAndPakovac::rcDiskFull) : int(TAndPakovac::rcOk);
}

qint64 ArchivePacker::volumeCapacity(const QString& path) const
{
    qint64 bytes = o_.VelkostDiskety > 0 ? qMin(o_.VelkostDiskety, kMaxVolume) : kMaxVolume;
    if (removable_) {
        const QStorageInfo info(QFileInfo(path).absolutePath());
        if (info.isValid())
            bytes = qMin(bytes, info.bytesAvailable());
    }
    return VolumeOutput::capacity(bytes, key_.has_value());
}

int ArchivePacker::writeError(const VolumeOutput& out, int otherwise) const
{
    const int e = out.systemError();
    if (e == ENOSPC || e == EDQUOT)
        return TAndPakovac::rcDiskFull;
    if (removable_ && (e == EROFS || e == EACCES || e == EPERM))
        return TAndPakovac::rcWriteProtected;
    return otherwise;
}

ArchivePacker::Mark ArchivePacker::mark() const
{
    return {file_, block_, encoder_ ? encoder_->state() : resumeFrom_};
}

void ArchivePacker::restore(const Mark& m)
{
    file_ = m.file;
    block_ = m.block;
    encoder_.reset();
    resumeFrom_ = m.encoder;
}

// The counting pass of the current file (once), and its encoder.
int ArchivePacker::startFile()
{
    FilePlan& f = plans_[size_t(file_)];
    if (!f.code) {
        if (o_.MenoSpracSuboru)
            o_.MenoSpracSuboru(f.path);
        QFile in(f.path);
        if (!in.open(QIODevice::ReadOnly))
            return TAndPakovac::rcInputOpen;
        const double expected = double(qMax<qint64>(1, in.size()));
        std::vector<char> buffer(archive::kInputBlock);
        f.counts.fill(0);
        qint64 position = 0;
        for (;;) {
            if (!o_.askContinue())
                return TAndPakovac::rcCancelled;
            const qint64 n = in.read(buffer.data(), archive::kInputBlock);
            if (n < 0)
                return TAndPakovac::rcRead;
            if (n == 0)
                break;
            if (o_.TransformaciaVstupu)
                o_.TransformaciaVstupu(buffer.data(), int(n), position);
            for (qint64 i = 0; i < n; ++i)
                ++f.counts[quint8(buffer[size_t(i)])];
            position += n;
            if (position > kMaxFile)
                return TAndPakovac::rcNotStorable;
            if (o_.PriZmenePercenta)
                o_.PriZmenePercenta(qMin(15.0, 15.0 * double(position) / expected));
        }
        f.size = position;
        f.code.emplace(f.counts);
        f.words = f.size == 0 ? 0 : qint64(f.code->codedBits(f.counts) / 16 + 1);
        fileWritten_ = 0;
    }
    if (!encoder_ && f.size > 0) {
        auto blockRead = [this](char* buffer, int length, qint64 position) {
            if (!o_.askContinue())
                return false;
            if (o_.TransformaciaVstupu)
                o_.TransformaciaVstupu(buffer, length, position);
            return true;
        };
        encoder_ = std::make_unique<HuffmanEncoder>(f.path, f.size, *f.code, blockRead);
        const HuffmanEncoder::Status st = encoder_->open(resumeFrom_);
        resumeFrom_ = {};
        if (st != HuffmanEncoder::Ok)
            return st == HuffmanEncoder::Cancelled ? TAndPakovac::rcCancelled : TAndPakovac::rcRead;
    }
    return TAndPakovac::rcOk;
}

int ArchivePacker::writeBlock(VolumeOutput& out, FilePlan& f)
{
    const int count = f.blockWords(block_);
    const HuffmanEncoder::Status st = encoder_->words(words_.data(), count);
    if (st != HuffmanEncoder::Ok)
        return st == HuffmanEncoder::Cancelled ? TAndPakovac::rcCancelled : TAndPakovac::rcRead;
    QByteArray block(2 * count + 4, Qt::Uninitialized);
    quint32 sum = 0;
    for (int i = 0; i < count; ++i) {
        const quint16 w = words_[size_t(i)];
        qToLittleEndian<quint16>(w, block.data() + 2 * i);
        sum += (w & 0xFFu) + (w >> 8);
    }
    qToLittleEndian<quint32>(sum, block.data() + 2 * count);
    if (!out.write(block.constData(), block.size()))
        return writeError(out, TAndPakovac::rcWrite);
    fileWritten_ += block.size();
    ++block_;
    if (o_.PriZmenePercenta)
        o_.PriZmenePercenta(15.0 + 85.0 * double(encoder_->coded()) / double(f.size));
    return TAndPakovac::rcOk;
}

int ArchivePacker::endFile(FilePlan& f)
{
    if (encoder_ && !encoder_->finished())
        return TAndPakovac::rcRead;   // the file changed after it was counted
    if (o_.PriZmenePercenta)
        o_.PriZmenePercenta(100.0);
    if (o_.PriZmeneKoeficientu)
        o_.PriZmeneKoeficientu(f.size > 0 ? int(std::lround((1.0 - double(fileWritten_) / double(f.size)) * 100.0)) : 0);
    encoder_.reset();
    ++file_;
    block_ = 0;
    return TAndPakovac::rcOk;
}

// Writes volume disk from the current file and block on. A block goes to this volume only
// when room for the next file's header stays after it.
int ArchivePacker::writeDisk(int disk, const QString& path, qint64 capacity, bool& more)
{
    VolumeOutput out(path, key_ ? &*key_ : nullptr);
    if (!out.open(THlava1::Size))
        return writeError(out, TAndPakovac::rcOutputOpen);
    bool progress = false;
    more = false;
    while (file_ < int(plans_.size())) {
        if (capacity - out.size() < THlava2::Size) {
            more = true;
            break;
        }
        const int started = startFile();
        if (started != TAndPakovac::rcOk)
            return started;
        FilePlan& f = plans_[size_t(file_)];
        qint64 end = out.size() + THlava2::Size;
        qint64 last = block_;
        for (; last < f.blocks(); ++last) {
            const qint64 bytes = 2 * f.blockWords(last) + 4;
            if (capacity - end < bytes + THlava2::Size)
                break;
            end += bytes;
        }
        THlava2 header;
        header.OrigVelkostH2 = quint32(f.size);
        header.koniec = quint32(end);
        header.meno = f.name;
        header.pocetnosti = f.counts;
        const QByteArray h = header.bytes();
        if (!out.write(h.constData(), h.size()))
            return writeError(out, TAndPakovac::rcWrite);
        fileWritten_ += h.size();
        while (block_ < last) {
            const int r = writeBlock(out, f);
            if (r != TAndPakovac::rcOk)
                return r;
            progress = true;
        }
        if (block_ < f.blocks()) {
            more = true;
            break;
        }
        const int r = endFile(f);
        if (r != TAndPakovac::rcOk)
            return r;
        progress = true;
    }
    if (!progress && disk > 1)
        return TAndPakovac::rcDiskFull;   // this disk cannot take the next block
    THlava1 head;
    head.datum = datum_;
    head.verziaDat = verzia_;
    head.disk = disk;
    head.JeDalsiDiskH1 = more;
    if (!out.commit(head.bytes()))
        return writeError(out, TAndPakovac::rcWrite);
    return TAndPakovac::rcOk;
}

int ArchivePacker::run()
{
    removable_ = o_.removable();
    const QString archive = o_.ArchivePath();
    bool overwriteAll = false;
    if (QFileInfo::exists(archive) && !o_.askOverwrite(o_.PakCielExistuje, archive, overwriteAll))
        return o_.finish(TAndPakovac::rcCancelled);
    const int checked = checkSources();
    if (checked != TAndPakovac::rcOk)
        return checked;
    if (!o_.Heslo.isEmpty()) {
        key_ = ArchiveKey::create(o_.Heslo.toUtf8());
        if (!key_)
            return o_.finish(TAndPakovac::rcUnknown, archive);
    }
    const int sized = checkVolumeSize();
    if (sized != TAndPakovac::rcOk)
        return o_.finish(sized, archive);
    datum_ = cp1250().encode(QDate::currentDate().toString(common::TDateCfgItem::shortDateFormat()).left(10));
    verzia_ = cp1250().encode(o_.VerziaDat()).left(15);

    int disk = 1;
    int previous = TAndPakovac::rcOk;
    QString failedPath;
    for (;;) {
        const QString path = o_.VolumePath(disk);
        if (disk > 1) {
            if (!o_.askNextDisk(disk, previous, failedPath))
                return previous != TAndPakovac::rcOk && !o_.PriDalsejDiskete ? o_.finish(previous, failedPath)
                                                                              : o_.finish(TAndPakovac::rcCancelled);
            if (QFileInfo::exists(path) && !o_.askOverwrite(o_.PakCielExistuje, path, overwriteAll))
                return o_.finish(TAndPakovac::rcCancelled);
        }
        // On a removable disk the archive it replaces would take the room the new one needs.
        if (removable_ && QFileInfo::exists(path))
            QFile::remove(path);
        const qint64 capacity = volumeCapacity(path);
        const Mark start = mark();
        bool more = false;
        int r = capacity < THlava1::Size + THlava2::Size ? int(TAndPakovac::rcDiskFull) : writeDisk(disk, path, capacity, more);
        if (r == TAndPakovac::rcOk && more && disk >= TAndPakovac::MaxDisks)
            r = TAndPakovac::rcDiskFull;
        if (r == TAndPakovac::rcOk) {
            if (!more)
                return o_.finish(TAndPakovac::rcOk);
            ++disk;
            previous = TAndPakovac::rcOk;
            continue;
        }
        const QString entry = file_ < int(plans_.size()) ? plans_[size_t(file_)].path : QString();
        if (r == TAndPakovac::rcCancelled)
            return o_.finish(r);
        if (r == TAndPakovac::rcInputOpen || r == TAndPakovac::rcRead || r == TAndPakovac::rcNotStorable)
            return o_.finish(r, archive, entry);
        if (disk == 1 || !removable_)
            return o_.finish(r, path);
        // Another disk is asked for, and this volume is written again from its start.
        previous = r;
        failedPath = path;
        restore(start);
    }
}

}  // namespace core
