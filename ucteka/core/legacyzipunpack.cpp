// Archives written by earlier versions of the program: ZIP (AES-256 entries under a
// password), cut into volumes with an "APVOL1" header when they did not fit one. They are
// only read now, into the same staging folder as the program's own archives.

#include "ucteka/core/andpakovac.h"
#include "ucteka/core/unpackstaging.h"

#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace core {

namespace {

constexpr int kBlock = 4000;
constexpr char kVolumeMagic[] = "APVOL1";
constexpr int kMagicLen = 6;
constexpr int kVolumeHeaderSize = 40;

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
struct VolumeHeader {
    int disk = 0;
    bool more = false;
    quint64 setId = 0;
    qint64 length = 0;
    QByteArray digest;

    static bool parse(const QByteArray& h, VolumeHeader& out)
    {
        if (h.size() != kVolumeHeaderSize || std::memcmp(h.constData(), kVolumeMagic, kMagicLen) != 0)
            return false;
        out.disk = quint8(h[6]);
        out.more = h[7] != 0;
        out.setId = qFromLittleEndian<quint64>(h.constData() + 8);
        out.length = qFromLittleEndian<qint64>(h.constData() + 16);
        out.digest = h.mid(24, 16);
        return out.length >= 0;
    }
};

// Appends the payload of one volume to out after checking that it is the expected disk of
// the set and that its bytes are intact. Returns rcWrite only when out itself fails.
int appendVolume(const QString& path, int disk, quint64& setId, bool& more, QFile& out)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return TAndPakovac::rcInputOpen;
    const QByteArray raw = in.read(kVolumeHeaderSize);
    if (raw.size() != kVolumeHeaderSize)
        return TAndPakovac::rcRead;
    VolumeHeader h;
    // The length is compared with what the file holds, never added to: it comes from the file.
    if (!VolumeHeader::parse(raw, h) || h.disk != disk || (disk > 1 && h.setId != setId)
        || h.length != in.size() - kVolumeHeaderSize)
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

int TAndPakovac::unpackLegacyZip(const QString& archive)
{
    QString zipPath = archive;
    QTemporaryDir work;
    {
        QFile f(archive);
        if (f.open(QIODevice::ReadOnly) && f.read(kMagicLen) == QByteArray(kVolumeMagic, kMagicLen)) {
            // The volumes are joined aside, so the target folder sees nothing of a broken set.
            if (!work.isValid())
                return finish(rcOutputOpen, archive);
            zipPath = work.filePath(QStringLiteral("archive.zip"));
            QFile out(zipPath);
            if (!out.open(QIODevice::ReadWrite | QIODevice::Truncate))
                return finish(rcOutputOpen, archive);
            quint64 setId = 0;
            int previous = rcOk;
            QString failed;
            for (int disk = 1;;) {
                if (disk > 1 && !askNextDisk(disk, previous, failed))
                    return previous != rcOk && !PriDalsejDiskete ? finish(previous, failed) : finish(rcCancelled);
                bool more = false;
                const int r = appendVolume(VolumePath(disk), disk, setId, more, out);
                if (r == rcWrite || (r != rcOk && disk == 1))
                    return finish(r, VolumePath(disk));
                if (r != rcOk) {
                    previous = r;
                    failed = VolumePath(disk);
                    continue;
                }
                previous = rcOk;
                if (!more)
                    break;
                if (disk >= MaxDisks)
                    return finish(rcChecksum, VolumePath(disk));
                ++disk;
            }
            if (!out.flush())
                return finish(rcWrite, archive);
        }
    }

    int zerr = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!za) {
        if (zerr == ZIP_ER_NOENT || zerr == ZIP_ER_OPEN)
            return finish(rcInputOpen, archive);
        if (zerr == ZIP_ER_READ || zerr == ZIP_ER_SEEK)
            return finish(rcRead, archive);
        if (zerr == ZIP_ER_MEMORY)
            return finish(rcMemory, archive);
        return finish(rcChecksum, archive);
    }
    int commentLen = 0;
    if (const char* c = zip_get_archive_comment(za.get(), &commentLen, ZIP_FL_ENC_GUESS))
        verziaDat_ = QString::fromUtf8(c, commentLen).left(15);
    if (!Heslo.isEmpty())
        zip_set_default_password(za.get(), Heslo.toUtf8().constData());

    UnpackStaging staging;
    if (!staging.begin(cielovyAdresarUnPak_))
        return finish(rcOutputOpen, archive);

    // The sizes the archive declares are checked before anything is unpacked, and what is
    // actually unpacked may not exceed them.
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    qint64 declared = 0;
    std::vector<qint64> sizes(size_t(qMax<zip_int64_t>(count, 0)), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return finish(rcChecksum, archive);
        sizes[size_t(i)] = qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(MaxUnpackedSize) + 1));
        declared += sizes[size_t(i)];
        if (declared > MaxUnpackedSize)
            return finish(rcTooLarge, archive);
    }

    bool overwriteAll = false;
    std::vector<char> buffer(kBlock);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            return finish(rcChecksum, archive);
        const QString name = QString::fromUtf8(rawName);
        if (name.endsWith(QLatin1Char('/')))
            continue;   // folder entries carry no data
        if (!safeEntryName(name))
            return finish(rcChecksum, archive);
        const UnpackStaging::Check place = staging.checkPlace(name);
        if (place.problem != UnpackStaging::None)
            return finish(place.problem == UnpackStaging::Link ? rcLinkInTarget : rcFileOrFolder, archive, place.path);
        if (!staging.existing(name).isEmpty() && !askOverwrite(UnPakCielExistuje, name, overwriteAll))
            return finish(rcCancelled);
        if (MenoSpracSuboru)
            MenoSpracSuboru(name);

        std::unique_ptr<zip_file_t, ZipFileCloser> zf(zip_fopen_index(za.get(), zip_uint64_t(i), 0));
        if (!zf)
            return finish(resultOfZipError(zip_error_code_zip(zip_get_error(za.get()))), archive, name);
        QFile out(staging.add(name));
        if (!out.open(QIODevice::WriteOnly))
            return finish(rcOutputOpen, archive, name);
        const qint64 size = sizes[size_t(i)];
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
                return finish(resultOfZipError(ze), archive, name);
            }
            if (n == 0)
                break;
            if (position + n > size)
                return finish(rcChecksum, archive, name);
            if (TransformaciaVystupu)
                TransformaciaVystupu(buffer.data(), int(n), position);
            errno = 0;
            if (out.write(buffer.data(), n) != n)
                return finish(errno == ENOSPC || errno == EDQUOT ? rcDiskFull : rcWrite, archive, name);
            position += n;
            if (PriZmenePercenta && size > 0)
                PriZmenePercenta(100.0 * double(position) / double(size));
        }
        if (!out.flush())
            return finish(rcWrite, archive, name);
        out.close();
    }

    const UnpackStaging::Check check = staging.checkAll();
    if (check.problem != UnpackStaging::None)
        return finish(check.problem == UnpackStaging::Link ? rcLinkInTarget : rcFileOrFolder, archive, check.path);
    if (!staging.commit())
        return finish(rcWrite, archive);
    if (PriZmenePercenta)
        PriZmenePercenta(100.0);
    return finish(rcOk);
}

}  // namespace core
