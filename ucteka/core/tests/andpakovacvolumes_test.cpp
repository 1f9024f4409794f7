#include "ucteka/core/andpakovac.h"

#include "archivefixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

using core::TAndPakovac;

namespace {

constexpr qint64 kVolume = 12000;   // two full blocks a volume

// Two files that do not compress, packed into volumes of 12000 bytes.
struct VolumeSet : archivetest::Folders {
    QByteArray a = archivetest::noise(30000, 7), b = archivetest::noise(12000, 8);
    QStringList files;
    QString password;
    explicit VolumeSet(const QString& pw = {}) : password(pw)
    {
        files << put(QStringLiteral("UCTY.DBF"), a) << put(QStringLiteral("pic.bmp"), b);
    }
    TAndPakovac volumePacker(qint64 volumeSize) const
    {
        TAndPakovac p = packer(files);
        p.VelkostDiskety = volumeSize;
        p.Heslo = password;
        return p;
    }
    QStringList volumes() const { return QDir(arch).entryList(QDir::Files, QDir::Name); }
    QString volume(const char* name) const { return QDir(arch).filePath(QString::fromLatin1(name)); }
    // Packs into volumes; the disks asked for go to asked.
    void pack(QList<int>& asked)
    {
        TAndPakovac p = volumePacker(kVolume);
        p.PriDalsejDiskete = [&](bool&, int disk) { asked << disk; };
        ASSERT_EQ(p.SPak(), 0) << p.UserMessage().toStdString();
    }
    void flip(const char* name, qint64 offset) const
    {
        QFile f(volume(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        const char c = f.read(1)[0];
        f.seek(offset);
        f.write(QByteArray(1, char(c ^ 0x55)));
    }
};

}  // namespace

TEST(AndPakovacVolumes, SplitsIntoVolumesAndJoinsThemBack)
{
    for (const QString& password : {QString(), QStringLiteral("heslo")}) {
        SCOPED_TRACE(password.toStdString());
        VolumeSet s(password);
        QList<int> asked;
        s.pack(asked);
        const QStringList vols = s.volumes();
        ASSERT_GE(vols.size(), 5);
        EXPECT_EQ(vols.first(), QStringLiteral("zelkdata.P02"));
        EXPECT_EQ(vols.last(), QStringLiteral("zelkdata.VUR"));
        for (const QString& v : vols)
            EXPECT_LE(QFileInfo(QDir(s.arch).filePath(v)).size(), kVolume) << v.toStdString();
        QList<int> expected;
        for (int d = 2; d <= vols.size(); ++d)
            expected << d;
        EXPECT_EQ(asked, expected);   // asked before each next disk, never for the first

        TAndPakovac u = s.volumePacker(0);
        QList<int> unpackAsked;
        u.PriDalsejDiskete = [&](bool&, int disk) { unpackAsked << disk; };
        ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
        EXPECT_EQ(unpackAsked, expected);
        EXPECT_EQ(s.tmp.read(QStringLiteral("out/UCTY.DBF")), s.a);
        EXPECT_EQ(s.tmp.read(QStringLiteral("out/pic.bmp")), s.b);
        EXPECT_EQ(u.VerziaDat(), QStringLiteral("Beta 1.0"));
    }
}

TEST(AndPakovacVolumes, ArchiveThatFitsStaysOneFile)
{
    VolumeSet s;
    TAndPakovac p = s.volumePacker(1'000'000);
    ASSERT_EQ(p.SPak(), 0);
    EXPECT_EQ(s.volumes(), QStringList{QStringLiteral("zelkdata.VUR")});
    EXPECT_EQ(s.archiveBytes()[32], 0);   // no further disk
}

TEST(AndPakovacVolumes, BadVolumesLeaveTheTargetUntouched)
{
    struct Case {
        const char* what;
        QString password;
        std::function<void(VolumeSet&)> spoil;
        int result;
        bool asksAgain;   // a disk that cannot be opened or whose header is wrong
    };
    const Case cases[] = {
        {"missing volume", {}, [](VolumeSet& s) { QFile::remove(s.volume("zelkdata.P03")); }, 1, true},
        {"damaged block", {}, [](VolumeSet& s) { s.flip("zelkdata.P02", 3000); }, 6, false},
        {"damaged sealed volume", QStringLiteral("heslo"), [](VolumeSet& s) { s.flip("zelkdata.P02", 3000); }, 6, true},
        {"wrong disk",
         {},
         [](VolumeSet& s) {
             QFile::remove(s.volume("zelkdata.P02"));
             QFile::copy(s.volume("zelkdata.P03"), s.volume("zelkdata.P02"));
         },
         6,
         true},
        {"cut volume", {}, [](VolumeSet& s) { QFile::resize(s.volume("zelkdata.P04"), 3000); }, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeSet s(c.password);
        QList<int> asked;
        s.pack(asked);
        c.spoil(s);

        // Without a handler the failure ends the unpacking at once.
        TAndPakovac u = s.volumePacker(0);
        EXPECT_EQ(u.SUnPak(), c.result);
        EXPECT_EQ(u.PakoErrMsg(), TAndPakovac::ResultText(c.result));
        EXPECT_TRUE(u.UserMessage().contains(QStringLiteral("zelkdata.P0"))) << u.UserMessage().toStdString();
        EXPECT_TRUE(s.outEntries().isEmpty());

        // With one, a disk that does not open as the right one is asked for again with the
        // failure shown (no gives 255); damage inside a volume ends the unpacking.
        TAndPakovac v = s.volumePacker(0);
        QList<int> failures;
        v.PriDalsejDiskete = [&](bool& go, int) {
            if (v.PakoResult() != 0) {
                failures << v.PakoResult();
                EXPECT_FALSE(v.PakoErrMsg().isEmpty());
                go = false;
            }
        };
        EXPECT_EQ(v.SUnPak(), c.asksAgain ? 255 : c.result);
        EXPECT_EQ(failures, c.asksAgain ? QList<int>{c.result} : QList<int>{});
        EXPECT_TRUE(s.outEntries().isEmpty());
    }
}

TEST(AndPakovacVolumes, RightDiskAfterAWrongOneIsAccepted)
{
    for (const QString& password : {QString(), QStringLiteral("heslo")}) {
        SCOPED_TRACE(password.toStdString());
        VolumeSet s(password);
        QList<int> asked;
        s.pack(asked);
        const QString p2 = s.volume("zelkdata.P02");
        const QString kept = s.tmp.file("P02.good");
        ASSERT_TRUE(QFile::rename(p2, kept));
        TAndPakovac u = s.volumePacker(0);
        int tries = 0;
        u.PriDalsejDiskete = [&](bool&, int disk) {
            if (disk == 2 && u.PakoResult() == 1 && tries++ == 0)
                QFile::rename(kept, p2);   // the user puts in the right disk
        };
        ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
        EXPECT_EQ(tries, 1);
        EXPECT_EQ(s.tmp.read(QStringLiteral("out/UCTY.DBF")), s.a);
    }
}

// On a removable drive a disk that fails is asked for again and its volume written anew,
// the coding taken up where the previous disk ended.
TEST(AndPakovacVolumes, AFailedDiskIsWrittenAgain)
{
    VolumeSet s;
    TAndPakovac p = s.volumePacker(kVolume);
    p.IsRemovableDrive = [](const QString&) { return true; };
    p.PakCielExistuje = [](ui::ModalResult& a, const QString&) { a = ui::ModalResult::Yes; };
    QDir().mkpath(s.volume("zelkdata.P03"));   // cannot be written while it is a folder
    QList<int> failures;
    p.PriDalsejDiskete = [&](bool&, int disk) {
        if (p.PakoResult() != 0) {
            failures << p.PakoResult();
            EXPECT_EQ(disk, 3);
            QDir(s.volume("zelkdata.P03")).removeRecursively();
        }
    };
    ASSERT_EQ(p.SPak(), 0) << p.UserMessage().toStdString();
    EXPECT_EQ(failures, QList<int>{2});

    TAndPakovac u = s.volumePacker(0);
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(s.tmp.read(QStringLiteral("out/UCTY.DBF")), s.a);
    EXPECT_EQ(s.tmp.read(QStringLiteral("out/pic.bmp")), s.b);
}

TEST(AndPakovacVolumes, PackingRefusals)
{
    {
        // A cancelled next disk keeps the volumes written so far and writes no more.
        VolumeSet s;
        TAndPakovac p = s.volumePacker(kVolume);
        p.PriDalsejDiskete = [](bool& go, int disk) { go = disk < 3; };
        EXPECT_EQ(p.SPak(), 255);
        EXPECT_EQ(s.volumes(), QStringList({QStringLiteral("zelkdata.P02"), QStringLiteral("zelkdata.VUR")}));
    }
    {
        // An existing later volume that may not be overwritten stops the set there.
        VolumeSet s;
        const QByteArray old("old volume");
        s.tmp.write(QStringLiteral("arch/zelkdata.P03"), old);
        TAndPakovac p = s.volumePacker(kVolume);
        EXPECT_EQ(p.SPak(), 255);
        EXPECT_EQ(s.tmp.read(QStringLiteral("arch/zelkdata.P03")), old);
    }
    // Volumes too small for a block, or needing more than 99 disks: nothing written.
    for (qint64 size : {qint64(40), qint64(6000), qint64(7000)}) {
        VolumeSet s;
        if (size == 7000)
            s.files << s.put(QStringLiteral("big.bin"), QByteArray(5'000'000, 'x'));
        TAndPakovac p = s.volumePacker(size);
        EXPECT_EQ(p.SPak(), 112) << size;
        EXPECT_EQ(p.PakoErrMsg(), QStringLiteral("Nedostatok miesta na disku."));
        EXPECT_TRUE(s.volumes().isEmpty());
    }
}

// Earlier versions cut a ZIP into volumes with an "APVOL1" header of their own.
TEST(AndPakovacVolumes, ReadsVolumesOfEarlierVersions)
{
    VolumeSet s;
    TAndPakovac u = s.volumePacker(0);
    archivetest::writeZip(u.ArchivePath(), {{"UCTY.DBF", s.a}, {"pic.bmp", s.b}});
    archivetest::cutIntoOldVolumes(u.ArchivePath(), u, 9000);
    ASSERT_EQ(s.volumes().size(), 5);
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(s.tmp.read(QStringLiteral("out/UCTY.DBF")), s.a);

    // A length near the top of the signed range must not overflow when it is checked.
    for (const qint64 length : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() - 20}) {
        QFile f(s.volume("zelkdata.P02"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray h = f.read(40);
        qToLittleEndian<qint64>(length, h.data() + 16);
        f.seek(0);
        f.write(h);
        f.close();
        TAndPakovac v = s.volumePacker(0);
        EXPECT_EQ(v.SUnPak(), 6);
    }
}
