#include "archivefixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

namespace archivetest {

QByteArray noise(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (int i = 0; i < size; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

QByteArray letters(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (int i = 0; i < size; ++i)
        b[i] = "abcde\n"[g.bounded(6)];
    return b;
}

Folders::Folders()
{
    src = tmp.file(QStringLiteral("src"));
    arch = tmp.file(QStringLiteral("arch"));
    out = tmp.file(QStringLiteral("out"));
    QDir().mkpath(src);
    QDir().mkpath(arch);
}

QString Folders::put(const QString& name, const QByteArray& data) const
{
    return tmp.write(QStringLiteral("src/") + name, data);
}

core::TAndPakovac Folders::packer(const QStringList& files) const
{
    core::TAndPakovac p;
    p.setAdresarArchSuboru(arch);
    p.setCielovyAdresarUnPak(out);
    p.setArchivnySubor(QStringLiteral("zelkdata"));
    p.ZdrojoveSubory = files;
    p.IsRemovableDrive = [](const QString&) { return false; };
    return p;
}

QStringList Folders::outEntries() const
{
    return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray Folders::archiveBytes(const QString& name) const
{
    return tmp.read(QStringLiteral("arch/") + name);
}

void Folders::setArchiveBytes(const QByteArray& bytes, const QString& name) const
{
    tmp.write(QStringLiteral("arch/") + name, bytes);
}

void writeZip(const QString& path, const Entries& entries, const char* password)
{
    QFile::remove(path);
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t i = zip_file_add(z, name.constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
        if (password)
            zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, password);
    }
    ASSERT_EQ(zip_close(z), 0);
}

void cutIntoOldVolumes(const QString& file, const core::TAndPakovac& names, qint64 payload)
{
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray all = in.readAll();
    in.close();
    QFile::remove(file);
    const int disks = int((all.size() + payload - 1) / payload);
    for (int d = 1; d <= disks; ++d) {
        const QByteArray part = all.mid((d - 1) * payload, payload);
        QByteArray h(40, '\0');
        std::memcpy(h.data(), "APVOL1", 6);
        h[6] = char(d);
        h[7] = char(d < disks ? 1 : 0);
        qToLittleEndian<quint64>(0x1234, h.data() + 8);
        qToLittleEndian<qint64>(part.size(), h.data() + 16);
        const QByteArray md5 = QCryptographicHash::hash(part, QCryptographicHash::Md5);
        std::memcpy(h.data() + 24, md5.constData(), 16);
        QFile out(names.VolumePath(d));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(h + part);
    }
}

}  // namespace archivetest
