#include "ucteka/core/andpakovac.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace core {

namespace {

constexpr int kBlock = 4000;

QString withSeparator(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

bool defaultRemovable(const QString& folder)
{
    const QString abs = QFileInfo(folder).absoluteFilePath();
    return abs.startsWith(QStringLiteral("/media/")) || abs.startsWith(QStringLiteral("/run/media/"));
}

// A stored name may come from anywhere: it must stay inside the target folder.
bool safeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (p == QLatin1String("..") || p == QLatin1String("."))
            return false;
    return !parts.isEmpty();
}

// Volume header: magic, disk number, another-follows flag, set id, payload length, MD5 of
// the payload.
constexpr char kVolumeMagic[] = "APVOL1";
constexpr int kMagicLen = 6;

struct VolumeHeader {
    int disk = 0;
    bool more = false;
    quint64 setId = 0;
    qint64 length = 0;
    QByteArray digest;

    QByteArray bytes() const
    {
        QByteArray h(TAndPakovac::VolumeHeaderSize, '\0');
        std::memcpy(h.data(), kVolumeMagic, kMagicLen);
        h[6] = char(disk);
        h[7] = char(more ? 1 : 0);
        qToLittleEndian<quint64>(setId, h.data() + 8);
        qToLittleEndian<qint64>(length, h.data() + 16);
        std::memcpy(h.data() + 24, digest.constData(), size_t(qMin<qsizetype>(digest.size(), 16)));
        return h;
    }
    static bool parse(const QByteArray& h, VolumeHeader& out)
    {
        if (h.size() != TAndPakovac::VolumeHeaderSize || std::memcmp(h.constData(), kVolumeMagic, kMagicLen) != 0)
            return false;
        out.disk = quint8(h[6]);
        out.more = h[7] != 0;
        out.setId = qFromLittleEndian<quint64>(h.constData() + 8);
        out.length = qFromLittleEndian<qint64>(h.constData() + 16);
        out.digest = h.mid(24, 16);
        return out.length >= 0;
    }
};

// Writes one volume: header, then len bytes of zip from offset. QSaveFile leaves no partial
// file behind when anything fails.
int writeVolume(const QString& path, VolumeHeader header, QFile& zip, qint64 offset, bool removable)
{
    QSaveFile out(path);
    auto failed = [&](int otherwise) {
        const int e = errno;
        if (out.error() == QFileDevice::ResourceError || e == ENOSPC || e == EDQUOT)
            return int(TAndPakovac::rcDiskFull);
        if (removable && (e == EROFS || out.error() == QFileDevice::PermissionsError))
            return int(TAndPakovac::rcWriteProtected);
        return otherwise;
    };
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return failed(TAndPakovac::rcOutputOpen);
    if (out.write(header.bytes()) != TAndPakovac::VolumeHeaderSize)
        return failed(TAndPakovac::rcWrite);
    if (!zip.seek(offset))
        return TAndPakovac::rcRead;
    QCryptographicHash md5(QCryptographicHash::Md5);
    std::vector<char> buf(64 * 1024);
    for (qint64 left = header.length; left > 0;) {
        const qint64 n = zip.read(buf.data(), qMin<qint64>(left, qint64(buf.size())));
        if (n <= 0)
            return TAndPakovac::rcRead;
        md5.addData(QByteArrayView(buf.data(), n));
        if (out.write(buf.data(), n) != n)
            return failed(TAndPakovac::rcWrite);
        left -= n;
    }
    header.digest = md5.result();
    if (!out.seek(0) || out.write(header.bytes()) != TAndPakovac::VolumeHeaderSize)
        return failed(TAndPakovac::rcWrite);
    if (!out.commit())
        return failed(TAndPakovac::rcWrite);
    return TAndPakovac::rcOk;
}

// Appends the payload of one volume to out after checking that it is the expected disk of
// the set and that its bytes are intact. Returns rcWrite only when out itself fails.
int appendVolume(const QString& path, int disk, quint64& setId, bool& more, QFile& out)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return TAndPakovac::rcInputOpen;
    const QByteArray raw = in.read(TAndPakovac::VolumeHeaderSize);
    if (raw.size() != TAndPakovac::VolumeHeaderSize)
        return TAndPakovac::rcRead;
    VolumeHeader h;
    if (!VolumeHeader::parse(raw, h) || h.disk != disk || (disk > 1 && h.setId != setId)
        || in.size() != TAndPakovac::VolumeHeaderSize + h.length)
        return TAndPakovac::rcChecksum;
    QCryptographicHash md5(QCryptographicHash::Md5);
    const qint64 start = out.pos();
    std::vector<char> buf(64 * 1024);
    for (qint64 left = h.length; left > 0;) {
        const qint64 n = in.read(buf.data(), qMin<qint64>(left, qint64(buf.size())));
        if (n <= 0)
            return TAndPakovac::rcRead;
        md5.addData(QByteArrayView(buf.data(), n));
        if (out.write(buf.data(), n) != n)
            return TAndPakovac::rcWrite;
        left -= n;
    }
    if (md5.result() != h.digest) {
        out.resize(start);
        out.seek(start);
        return TAndPakovac::rcChecksum;
    }
    if (disk == 1)
        setId = h.setId;
    more = h.more;
    return TAndPakovac::rcOk;
}

}  // namespace

// Feeds one source file to libzip block by block, so that the events see every block and a
// cancellation stops the write before the archive replaces anything.
struct PakSource {
    TAndPakovac* owner = nullptr;
    QString path;
    QFile file;
    qint64 position = 0;
    qint64* doneBytes = nullptr;
    qint64 totalBytes = 0;
    int* failure = nullptr;
    zip_error_t error;

    static zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* s = static_cast<PakSource*>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s->file.setFileName(s->path);
            if (!s->file.open(QIODevice::ReadOnly)) {
                *s->failure = TAndPakovac::rcInputOpen;
                zip_error_set(&s->error, ZIP_ER_OPEN, 0);
                return -1;
            }
            s->position = 0;
            if (s->owner->MenoSpracSuboru)
                s->owner->MenoSpracSuboru(s->path);
            return 0;
        case ZIP_SOURCE_READ: {
            if (!s->owner->askContinue()) {
                *s->failure = TAndPakovac::rcCancelled;
                zip_error_set(&s->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            const qint64 want = qMin<qint64>(qint64(len), kBlock);
            const qint64 n = s->file.read(static_cast<char*>(data), want);
            if (n < 0) {
                *s->failure = TAndPakovac::rcRead;
                zip_error_set(&s->error, ZIP_ER_READ, EIO);
                return -1;
            }
            if (n > 0 && s->owner->TransformaciaVstupu)
                s->owner->TransformaciaVstupu(static_cast<char*>(data), int(n), s->position);
            s->position += n;
            *s->doneBytes += n;
            if (s->owner->PriZmenePercenta && s->totalBytes > 0)
                s->owner->PriZmenePercenta(100.0 * double(*s->doneBytes) / double(s->totalBytes));
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            s->file.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            const QFileInfo info(s->path);
            st->size = zip_uint64_t(info.size());
            st->mtime = time_t(info.lastModified().toSecsSinceEpoch());
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

TAndPakovac::TAndPakovac()
{
    setArchivnySubor(QStringLiteral("zelkdata.vur"));
}

void TAndPakovac::setAdresarArchSuboru(const QString& folder) { adresarArchSuboru_ = withSeparator(folder); }
void TAndPakovac::setCielovyAdresarUnPak(const QString& folder) { cielovyAdresarUnPak_ = withSeparator(folder); }

void TAndPakovac::setArchivnySubor(const QString& name)
{
    archivnySubor_ = name;
    if (name.right(3).compare(QLatin1String("VUR"), Qt::CaseInsensitive) != 0)
        archivnySubor_ += QStringLiteral(".VUR");
}

void TAndPakovac::setVerziaDat(const QString& version) { verziaDat_ = version.left(15); }

QString TAndPakovac::VolumePath(int diskNo) const
{
    const QString archive = ArchivePath();
    if (diskNo <= 1)
        return archive;
    return archive.left(archive.size() - 3) + QStringLiteral("P%1").arg(diskNo, 2, 10, QLatin1Char('0'));
}

bool TAndPakovac::askNextDisk(int diskNo, int previousFailure)
{
    pakoResult_ = previousFailure;
    pakoErrMsg_ = ResultText(previousFailure);
    if (!PriDalsejDiskete)
        return previousFailure == rcOk;
    bool go = true;
    PriDalsejDiskete(go, diskNo);
    return go;
}

QString TAndPakovac::ResultText(int result)
{
    switch (result) {
    case 0: return QStringLiteral("Operácia prebehla bez chyby.");
    case 1: return QStringLiteral("Nedá sa otvoriť vstupný súbor.");
    case 2: return QStringLiteral("Nedá sa otvoriť výstupný súbor.");
    case 3: return QStringLiteral("Chyba pri čítaní zo vstupného súboru.");
    case 4: return QStringLiteral("Chyba pri zápise do výstupného súboru.");
    case 5: return QStringLiteral("Nedostatok pamäte.");
    case 6: return QStringLiteral("Vstupný súbor je poškodený - chybný kontrolný súčet.");
    case 7: return QStringLiteral("Nesprávne heslo archívu.");
    case 19: return QStringLiteral("Disketa je chránená proti zápisu.");
    case 100: return QStringLiteral("Neznáma chyba.");
    case 112: return QStringLiteral("Nedostatok miesta na disku.");
    case -1: return QStringLiteral("Neboli zadané žiadne súbory pre archiváciu.");
    default: return {};
    }
}

int TAndPakovac::finish(int result)
{
    pakoResult_ = result;
    pakoErrMsg_ = ResultText(result);
    return result;
}

bool TAndPakovac::askContinue()
{
    bool go = true;
    if (PriKlaveseEsc)
        PriKlaveseEsc(go);
    return go;
}

bool TAndPakovac::askOverwrite(const std::function<void(ui::ModalResult&, const QString&)>& event,
                               const QString& fileName, bool& all)
{
    if (all)
        return true;
    ui::ModalResult answer = ui::ModalResult::No;
    if (event)
        event(answer, fileName);
    if (answer == ui::ModalResult::All || answer == ui::ModalResult::YesToAll)
        all = true;
    return answer == ui::ModalResult::Yes || all;
}

int TAndPakovac::SPak()
{
    if (verziaDat_.isEmpty())
        return finish(rcUnknown);
    if (ZdrojoveSubory.isEmpty())
        return finish(rcNoFiles);
    const QString archive = ArchivePath();
    const bool removable = IsRemovableDrive ? IsRemovableDrive(adresarArchSuboru_) : defaultRemovable(adresarArchSuboru_);

    const bool spanning = VelkostDiskety > 0 || removable;
    if (VelkostDiskety > 0 && VelkostDiskety <= VolumeHeaderSize)
        return finish(rcDiskFull);
    if (QFileInfo::exists(archive)) {
        bool all = false;
        if (!askOverwrite(PakCielExistuje, archive, all))
            return finish(rcCancelled);
    }
    for (const QString& path : ZdrojoveSubory) {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return finish(rcInputOpen);
    }

    // libzip writes into a temporary file beside the archive and renames it only when
    // everything is written, so a failure leaves any earlier archive as it was. An archive
    // that may have to be cut into volumes is built aside first.
    std::unique_ptr<QTemporaryDir> work;
    QString zipPath = archive;
    if (spanning) {
        work = std::make_unique<QTemporaryDir>();
        if (!work->isValid())
            return finish(rcOutputOpen);
        zipPath = work->filePath(QStringLiteral("archive.zip"));
    }
    int zerr = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za)
        return finish(zerr == ZIP_ER_MEMORY ? rcMemory : rcOutputOpen);

    qint64 total = 0;
    for (const QString& path : ZdrojoveSubory)
        total += QFileInfo(path).size();
    qint64 done = 0;
    int failure = 0;
    std::vector<std::unique_ptr<PakSource>> sources;
    const QByteArray password = Heslo.toUtf8();
    const QByteArray comment = verziaDat_.toUtf8();
    zip_set_archive_comment(za, comment.constData(), zip_uint16_t(comment.size()));

    for (const QString& path : ZdrojoveSubory) {
        auto src = std::make_unique<PakSource>();
        src->owner = this;
        src->path = path;
        src->doneBytes = &done;
        src->totalBytes = total;
        src->failure = &failure;
        zip_error_init(&src->error);
        zip_source_t* zs = zip_source_function(za, &PakSource::callback, src.get());
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        const zip_int64_t idx = zs ? zip_file_add(za, name.constData(), zs, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (zs)
                zip_source_free(zs);
            zip_discard(za);
            return finish(rcMemory);
        }
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 9);
        if (!password.isEmpty())
            zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_AES_256, password.constData());
        sources.push_back(std::move(src));
    }

    if (zip_close(za) != 0) {
        const zip_error_t* e = zip_get_error(za);
        const int ze = zip_error_code_zip(e);
        const int sys = zip_error_code_system(e);
        zip_discard(za);
        if (failure)
            return finish(failure);
        if (sys == ENOSPC || sys == EDQUOT)
            return finish(rcDiskFull);
        if (sys == EROFS && removable)
            return finish(rcWriteProtected);
        if (ze == ZIP_ER_MEMORY)
            return finish(rcMemory);
        if (ze == ZIP_ER_TMPOPEN || ze == ZIP_ER_RENAME)
            return finish(rcOutputOpen);
        return finish(rcWrite);
    }

    // Packing ratio per file, from what the archive now holds.
    if (PriZmeneKoeficientu) {
        if (zip_t* check = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, nullptr)) {
            const zip_int64_t n = zip_get_num_entries(check, 0);
            for (zip_int64_t i = 0; i < n; ++i) {
                zip_stat_t st;
                if (zip_stat_index(check, zip_uint64_t(i), 0, &st) == 0 && st.size > 0)
                    PriZmeneKoeficientu(int(std::lround((1.0 - double(st.comp_size) / double(st.size)) * 100.0)));
                else
                    PriZmeneKoeficientu(0);
            }
            zip_discard(check);
        }
    }
    if (spanning) {
        const int r = spanToVolumes(zipPath, removable);
        if (r != rcOk)
            return finish(r);
    }
    if (PriZmenePercenta)
        PriZmenePercenta(100.0);
    return finish(rcOk);
}

int TAndPakovac::spanToVolumes(const QString& zipPath, bool removable)
{
    QFile zip(zipPath);
    if (!zip.open(QIODevice::ReadOnly))
        return rcRead;
    const qint64 total = zip.size();
    // Room for a volume at path: the set size, and on a removable drive its free space (a
    // file it replaces counts as free).
    auto capacity = [&](const QString& path) {
        qint64 cap = VelkostDiskety > 0 ? VelkostDiskety : std::numeric_limits<qint64>::max();
        if (removable) {
            const QStorageInfo info(QFileInfo(path).absolutePath());
            if (info.isValid())
                cap = qMin(cap, info.bytesAvailable() + (QFileInfo::exists(path) ? QFileInfo(path).size() : 0));
        }
        return cap;
    };

    // An archive that fits stays a plain one.
    if (total <= capacity(VolumePath(1))) {
        QSaveFile out(VolumePath(1));
        errno = 0;
        if (!out.open(QIODevice::WriteOnly))
            return rcOutputOpen;
        std::vector<char> buf(64 * 1024);
        for (;;) {
            const qint64 n = zip.read(buf.data(), qint64(buf.size()));
            if (n < 0)
                return rcRead;
            if (n == 0)
                break;
            if (out.write(buf.data(), n) != n)
                return out.error() == QFileDevice::ResourceError ? rcDiskFull : rcWrite;
        }
        if (!out.commit())
            return errno == ENOSPC ? rcDiskFull : (removable && errno == EROFS ? rcWriteProtected : rcWrite);
        return rcOk;
    }
    // A set of fixed volumes that needs more disks than the names allow is refused whole.
    if (VelkostDiskety > 0 && !removable) {
        const qint64 per = VelkostDiskety - VolumeHeaderSize;
        if ((total + per - 1) / per > MaxDisks)
            return rcDiskFull;
    }

    VolumeHeader header;
    header.setId = QRandomGenerator::global()->generate64();
    qint64 offset = 0;
    int disk = 1;
    int previous = rcOk;
    bool all = false;
    for (;;) {
        const QString path = VolumePath(disk);
        if (disk > 1) {
            if (!askNextDisk(disk, previous))
                return previous != rcOk && !PriDalsejDiskete ? previous : int(rcCancelled);
            if (QFileInfo::exists(path) && !askOverwrite(PakCielExistuje, path, all))
                return rcCancelled;
        }
        const qint64 room = capacity(path) - VolumeHeaderSize;
        if (room <= 0) {
            if (disk == 1 || !removable)
                return rcDiskFull;
            previous = rcDiskFull;
            continue;
        }
        header.disk = disk;
        header.length = qMin(room, total - offset);
        header.more = offset + header.length < total;
        if (header.more && disk >= MaxDisks)
            return rcDiskFull;
        const int r = writeVolume(path, header, zip, offset, removable);
        if (r == rcRead || (r != rcOk && disk == 1))
            return r;
        if (r != rcOk) {
            previous = r;   // the next try asks for a disk again
            continue;
        }
        offset += header.length;
        previous = rcOk;
        if (!header.more)
            return rcOk;
        ++disk;
    }
}

int TAndPakovac::joinVolumes(const QString& joinedPath)
{
    QFile out(joinedPath);
    if (!out.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return rcOutputOpen;
    quint64 setId = 0;
    int disk = 1;
    int previous = rcOk;
    for (;;) {
        if (disk > 1 && !askNextDisk(disk, previous))
            return previous != rcOk && !PriDalsejDiskete ? previous : int(rcCancelled);
        bool more = false;
        const int r = appendVolume(VolumePath(disk), disk, setId, more, out);
        if (r == rcWrite || (r != rcOk && disk == 1))
            return r;
        if (r != rcOk) {
            previous = r;
            continue;
        }
        previous = rcOk;
        if (!more)
            return out.flush() ? int(rcOk) : int(rcWrite);
        if (disk >= MaxDisks)
            return rcChecksum;
        ++disk;
    }
}

namespace {

int resultOfZipError(int ze)
{
    switch (ze) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return TAndPakovac::rcPassword;
    case ZIP_ER_MEMORY: return TAndPakovac::rcMemory;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return TAndPakovac::rcRead;
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT: return TAndPakovac::rcInputOpen;
    default: return TAndPakovac::rcChecksum;   // not a ZIP, inconsistent, bad data or CRC
    }
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

int TAndPakovac::SUnPak()
{
    const QString archive = ArchivePath();
    bool spanned = false;
    {
        QFile f(archive);
        spanned = f.open(QIODevice::ReadOnly) && f.read(kMagicLen) == QByteArray(kVolumeMagic, kMagicLen);
    }
    if (!spanned)
        return unpackZip(archive);
    // The volumes are joined aside, so the target folder sees nothing of a broken set.
    QTemporaryDir work;
    if (!work.isValid())
        return finish(rcOutputOpen);
    const QString joined = work.filePath(QStringLiteral("archive.zip"));
    const int r = joinVolumes(joined);
    if (r != rcOk)
        return finish(r);
    return unpackZip(joined);
}

int TAndPakovac::unpackZip(const QString& archive)
{
    int zerr = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!za) {
        if (zerr == ZIP_ER_NOENT || zerr == ZIP_ER_OPEN)
            return finish(rcInputOpen);
        if (zerr == ZIP_ER_READ || zerr == ZIP_ER_SEEK)
            return finish(rcRead);
        if (zerr == ZIP_ER_MEMORY)
            return finish(rcMemory);
        return finish(rcChecksum);
    }
    int commentLen = 0;
    if (const char* c = zip_get_archive_comment(za.get(), &commentLen, ZIP_FL_ENC_GUESS))
        verziaDat_ = QString::fromUtf8(c, commentLen).left(15);
    if (!Heslo.isEmpty())
        zip_set_default_password(za.get(), Heslo.toUtf8().constData());

    const QString target = cielovyAdresarUnPak_.isEmpty() ? QStringLiteral("./") : cielovyAdresarUnPak_;
    if (!QDir().mkpath(target))
        return finish(rcOutputOpen);
    // Everything is extracted and checked aside first; the target folder changes only when
    // the whole archive proved sound.
    QTemporaryDir staging(QDir(target).filePath(QStringLiteral(".unpak-XXXXXX")));
    if (!staging.isValid())
        return finish(rcOutputOpen);

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            total += qint64(st.size);
    }

    struct Staged {
        QString name;
        QString stagedPath;
    };
    std::vector<Staged> staged;
    qint64 written = 0;
    bool overwriteAll = false;
    std::vector<char> buffer(kBlock);

    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            return finish(rcChecksum);
        QString name = QString::fromUtf8(rawName);
        if (name.endsWith(QLatin1Char('/')))
            continue;   // folder entries carry no data
        if (!safeEntryName(name))
            return finish(rcChecksum);
        if (MenoSpracSuboru)
            MenoSpracSuboru(name);
        const QString finalPath = QDir(target).filePath(name);
        if (QFileInfo::exists(finalPath) && !askOverwrite(UnPakCielExistuje, name, overwriteAll))
            return finish(rcCancelled);

        std::unique_ptr<zip_file_t, ZipFileCloser> zf(zip_fopen_index(za.get(), zip_uint64_t(i), 0));
        if (!zf)
            return finish(resultOfZipError(zip_error_code_zip(zip_get_error(za.get()))));
        const QString stagedPath = QDir(staging.path()).filePath(QString::number(i));
        QFile out(stagedPath);
        if (!out.open(QIODevice::WriteOnly))
            return finish(rcOutputOpen);
        qint64 position = 0;
        for (;;) {
            if (!askContinue())
                return finish(rcCancelled);
            const zip_int64_t n = zip_fread(zf.get(), buffer.data(), buffer.size());
            if (n < 0) {
                const int ze = zip_error_code_zip(zip_file_get_error(zf.get()));
                if (ze == ZIP_ER_CRC) {
                    bool goOn = false;
                    if (PriChybeCheckSum)
                        PriChybeCheckSum(goOn);
                    if (goOn)
                        break;   // the data are all read; only their checksum disagrees
                }
                return finish(resultOfZipError(ze));
            }
            if (n == 0)
                break;
            if (TransformaciaVystupu)
                TransformaciaVystupu(buffer.data(), int(n), position);
            if (out.write(buffer.data(), n) != n)
                return finish(out.error() == QFileDevice::ResourceError ? rcDiskFull : rcWrite);
            position += n;
            written += n;
            if (PriZmenePercenta && total > 0)
                PriZmenePercenta(100.0 * double(written) / double(total));
        }
        if (!out.flush()) {
            return finish(rcWrite);
        }
        out.close();
        staged.push_back({name, stagedPath});
    }

    for (const Staged& s : staged) {
        const QString finalPath = QDir(target).filePath(s.name);
        QDir().mkpath(QFileInfo(finalPath).path());
        // rename() replaces an existing file in one step.
        if (std::rename(QFile::encodeName(s.stagedPath).constData(), QFile::encodeName(finalPath).constData()) != 0)
            return finish(rcWrite);
    }
    if (PriZmenePercenta)
        PriZmenePercenta(100.0);
    return finish(rcOk);
}

}  // namespace core
