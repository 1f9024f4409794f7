#include "ucteka/core/andpakovac.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <zip.h>

using core::TAndPakovac;

namespace {

QByteArray noise(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (int i = 0; i < size; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

// Two files that do not compress, packed into volumes of 400 bytes.
struct VolumeSet {
    testsupport::TempFolder tmp;
    QString arch, out;
    QByteArray a = noise(1500, 7), b = noise(700, 8);
    QStringList files;
    VolumeSet()
    {
        arch = tmp.file(QStringLiteral("arch"));
        out = tmp.file(QStringLiteral("out"));
        QDir().mkpath(arch);
        files << tmp.write(QStringLiteral("src/UCTY.DBF"), a) << tmp.write(QStringLiteral("src/pic.bmp"), b);
    }
    TAndPakovac packer(qint64 volumeSize) const
    {
        TAndPakovac p;
        p.setAdresarArchSuboru(arch);
        p.setCielovyAdresarUnPak(out);
        p.setArchivnySubor(QStringLiteral("zelkdata.vur"));
        p.ZdrojoveSubory = files;
        p.VelkostDiskety = volumeSize;
        p.IsRemovableDrive = [](const QString&) { return false; };
        return p;
    }
    QStringList volumes() const { return QDir(arch).entryList(QDir::Files, QDir::Name); }
    bool outEmpty() const { return QDir(out).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    // Packs into volumes; the disks asked for go to asked.
    void pack(QList<int>& asked)
    {
        TAndPakovac p = packer(400);
        p.PriDalsejDiskete = [&](bool&, int disk) { asked << disk; };
        ASSERT_EQ(p.SPak(), 0) << p.PakoErrMsg().toStdString();
    }
};

}  // namespace

TEST(AndPakovacVolumes, SplitsIntoVolumesAndJoinsThemBack)
{
    VolumeSet s;
    QList<int> asked;
    s.pack(asked);
    const QStringList vols = s.volumes();
    ASSERT_GE(vols.size(), 6);
    EXPECT_EQ(vols.first(), QStringLiteral("zelkdata.P02"));
    EXPECT_EQ(vols.last(), QStringLiteral("zelkdata.vur"));
    for (const QString& v : vols)
        EXPECT_LE(QFileInfo(QDir(s.arch).filePath(v)).size(), 400) << v.toStdString();
    QList<int> expected;
    for (int d = 2; d <= vols.size(); ++d)
        expected << d;
    EXPECT_EQ(asked, expected);   // asked before each next disk, never for the first

    TAndPakovac u = s.packer(0);
    QList<int> unpackAsked;
    u.PriDalsejDiskete = [&](bool&, int disk) { unpackAsked << disk; };
    ASSERT_EQ(u.SUnPak(), 0) << u.PakoErrMsg().toStdString();
    EXPECT_EQ(unpackAsked, expected);
    EXPECT_EQ(s.tmp.read(QStringLiteral("out/UCTY.DBF")), s.a);
    EXPECT_EQ(s.tmp.read(QStringLiteral("out/pic.bmp")), s.b);
    EXPECT_EQ(u.VerziaDat(), QStringLiteral("Beta 1.0"));
}

TEST(AndPakovacVolumes, ArchiveThatFitsStaysOnePlainZip)
{
    VolumeSet s;
    TAndPakovac p = s.packer(1'000'000);
    ASSERT_EQ(p.SPak(), 0);
    EXPECT_EQ(s.volumes(), QStringList{QStringLiteral("zelkdata.vur")});
    zip_t* z = zip_open(QFile::encodeName(p.ArchivePath()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), 2);
    zip_discard(z);
}

TEST(AndPakovacVolumes, BadVolumesLeaveTheTargetUntouched)
{
    struct Case {
        const char* what;
        std::function<void(VolumeSet&)> spoil;
        int result;
    };
    const Case cases[] = {
        {"missing volume", [](VolumeSet& s) { QFile::remove(QDir(s.arch).filePath("zelkdata.P03")); }, 1},
        {"damaged volume",
         [](VolumeSet& s) {
             QFile f(QDir(s.arch).filePath("zelkdata.P02"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(100);
             const char c = f.read(1)[0];
             f.seek(100);
             f.write(QByteArray(1, char(c ^ 0x55)));
         },
         6},
        {"wrong disk",
         [](VolumeSet& s) {
             const QString p2 = QDir(s.arch).filePath("zelkdata.P02");
             QFile::remove(p2);
             QFile::copy(QDir(s.arch).filePath("zelkdata.P03"), p2);
         },
         6},
        {"cut volume", [](VolumeSet& s) { QFile::resize(QDir(s.arch).filePath("zelkdata.P04"), 30); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeSet s;
        QList<int> asked;
        s.pack(asked);
        c.spoil(s);

        // Without a handler the failure ends the unpacking at once.
        TAndPakovac u = s.packer(0);
        EXPECT_EQ(u.SUnPak(), c.result);
        EXPECT_EQ(u.PakoErrMsg(), TAndPakovac::ResultText(c.result));
        EXPECT_TRUE(s.outEmpty());

        // With one, the disk is asked for again with the failure shown; no gives 255.
        TAndPakovac v = s.packer(0);
        QList<int> failures;
        v.PriDalsejDiskete = [&](bool& go, int) {
            if (v.PakoResult() != 0) {
                failures << v.PakoResult();
                EXPECT_FALSE(v.PakoErrMsg().isEmpty());
                go = false;
            }
        };
        EXPECT_EQ(v.SUnPak(), 255);
        EXPECT_EQ(failures, QList<int>{c.result});
        EXPECT_TRUE(s.outEmpty());
    }
}

TEST(AndPakovacVolumes, RightDiskAfterAWrongOneIsAccepted)
{
    VolumeSet s;
    QList<int> asked;
    s.pack(asked);
    const QString p2 = QDir(s.arch).filePath("zelkdata.P02");
    const QString kept = s.tmp.file("P02.good");
    ASSERT_TRUE(QFile::rename(p2, kept));
    TAndPakovac u = s.packer(0);
    int tries = 0;
    u.PriDalsejDiskete = [&](bool&, int disk) {
        if (disk == 2 && u.PakoResult() == 1 && tries++ == 0)
            QFile::rename(kept, p2);   // the user puts in the right disk
    };
    ASSERT_EQ(u.SUnPak(), 0) << u.PakoErrMsg().toStdString();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(s.tmp.read(QStringLiteral("out/UCTY.DBF")), s.a);
}

TEST(AndPakovacVolumes, PackingRefusals)
{
    {
        // A cancelled next disk keeps the volumes written so far and writes no more.
        VolumeSet s;
        TAndPakovac p = s.packer(400);
        p.PriDalsejDiskete = [](bool& go, int disk) { go = disk < 3; };
        EXPECT_EQ(p.SPak(), 255);
        EXPECT_EQ(s.volumes(), QStringList({QStringLiteral("zelkdata.P02"), QStringLiteral("zelkdata.vur")}));
    }
    {
        // An existing later volume that may not be overwritten stops the set there.
        VolumeSet s;
        const QByteArray old("old volume");
        s.tmp.write(QStringLiteral("arch/zelkdata.P03"), old);
        TAndPakovac p = s.packer(400);
        EXPECT_EQ(p.SPak(), 255);
        EXPECT_EQ(s.tmp.read(QStringLiteral("arch/zelkdata.P03")), old);
    }
    // Volumes too small for their header, or needing more than 99 disks: nothing written.
    for (qint64 size : {qint64(TAndPakovac::VolumeHeaderSize), qint64(TAndPakovac::VolumeHeaderSize + 10)}) {
        VolumeSet s;
        TAndPakovac p = s.packer(size);
        EXPECT_EQ(p.SPak(), 112) << size;
        EXPECT_EQ(p.PakoErrMsg(), QStringLiteral("Nedostatok miesta na disku."));
        EXPECT_TRUE(s.volumes().isEmpty());
    }
}
