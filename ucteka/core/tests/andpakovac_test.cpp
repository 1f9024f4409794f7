#include "ucteka/core/andpakovac.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <zip.h>

using core::TAndPakovac;
using ui::ModalResult;

namespace {

QByteArray sample(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (int i = 0; i < size; ++i)
        b[i] = char("abcde\n"[g.bounded(6)]);
    return b;
}

struct Fixture {
    testsupport::TempFolder tmp;
    QString src, arch, out;
    Fixture()
    {
        src = tmp.file(QStringLiteral("src"));
        arch = tmp.file(QStringLiteral("arch"));
        out = tmp.file(QStringLiteral("out"));
        QDir().mkpath(src);
        QDir().mkpath(arch);
    }
    QString put(const QString& name, const QByteArray& data) const
    {
        return tmp.write(QStringLiteral("src/") + name, data);
    }
    TAndPakovac packer(const QStringList& files) const
    {
        TAndPakovac p;
        p.setAdresarArchSuboru(arch);
        p.setCielovyAdresarUnPak(out);
        p.setArchivnySubor(QStringLiteral("zelkdata.vur"));
        p.ZdrojoveSubory = files;
        return p;
    }
};

}  // namespace

TEST(AndPakovac, PacksAndUnpacksWhatStandardUnzipReads)
{
    Fixture f;
    const QByteArray a = sample(4000 * 3, 1), b(5000, 'x'), empty;
    const QStringList files{f.put(QStringLiteral("FAKVY.DBF"), a), f.put(QStringLiteral("one.txt"), b),
                            f.put(QStringLiteral("empty.dat"), empty)};
    TAndPakovac p = f.packer(files);
    p.setVerziaDat(QStringLiteral("Verzia 12345678901"));
    QStringList named;
    QList<int> ratios;
    double last = -1;
    p.MenoSpracSuboru = [&](const QString& n) { named << n; };
    p.PriZmeneKoeficientu = [&](int r) { ratios << r; };
    p.PriZmenePercenta = [&](double pc) { last = pc; };
    ASSERT_EQ(p.SPak(), 0) << p.PakoErrMsg().toStdString();
    EXPECT_EQ(p.PakoErrMsg(), QStringLiteral("Operácia prebehla bez chyby."));
    EXPECT_EQ(named, files);
    ASSERT_EQ(ratios.size(), 3);
    EXPECT_GT(ratios[1], 90);
    EXPECT_EQ(last, 100.0);

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), p.ArchivePath()});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().constData();

    TAndPakovac u = f.packer({});
    u.setVerziaDat(QStringLiteral("x"));
    ASSERT_EQ(u.SUnPak(), 0) << u.PakoErrMsg().toStdString();
    EXPECT_EQ(u.VerziaDat(), QStringLiteral("Verzia 12345678"));
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/FAKVY.DBF")), a);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/one.txt")), b);
    EXPECT_TRUE(QFile::exists(f.tmp.file(QStringLiteral("out/empty.dat"))));
    EXPECT_EQ(QDir(f.out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
}

TEST(AndPakovac, ArgumentsAndRefusals)
{
    Fixture f;
    TAndPakovac p = f.packer({});
    EXPECT_EQ(p.SPak(), -1);
    EXPECT_EQ(p.PakoErrMsg(), QStringLiteral("Neboli zadané žiadne súbory pre archiváciu."));
    p.ZdrojoveSubory = {f.tmp.file(QStringLiteral("src/missing"))};
    EXPECT_EQ(p.SPak(), 1);
    p.setVerziaDat(QString());
    EXPECT_EQ(p.SPak(), 100);
    EXPECT_FALSE(QFile::exists(p.ArchivePath()));

    // File names: a VUR ending in any case stays, anything else gets ".VUR".
    p.setArchivnySubor(QStringLiteral("zaloha.Vur"));
    EXPECT_EQ(p.ArchivnySubor(), QStringLiteral("zaloha.Vur"));
    p.setArchivnySubor(QStringLiteral("zaloha.zip"));
    EXPECT_EQ(p.ArchivnySubor(), QStringLiteral("zaloha.zip.VUR"));
    p.setAdresarArchSuboru(QStringLiteral("/tmp/x"));
    EXPECT_EQ(p.AdresarArchSuboru(), QStringLiteral("/tmp/x/"));

    // An existing archive without an answer stays untouched.
    TAndPakovac q = f.packer({f.put(QStringLiteral("a.txt"), "abc")});
    f.tmp.write(QStringLiteral("arch/zelkdata.vur"), "OLD");
    EXPECT_EQ(q.SPak(), 255);
    EXPECT_EQ(q.PakoErrMsg(), QString());
    EXPECT_EQ(f.tmp.read(QStringLiteral("arch/zelkdata.vur")), QByteArray("OLD"));
    // A cancel half way through also keeps the old archive.
    q.PakCielExistuje = [](ModalResult& a, const QString&) { a = ModalResult::Yes; };
    q.PriKlaveseEsc = [](bool& go) { go = false; };
    EXPECT_EQ(q.SPak(), 255);
    EXPECT_EQ(f.tmp.read(QStringLiteral("arch/zelkdata.vur")), QByteArray("OLD"));
    q.PriKlaveseEsc = nullptr;
    EXPECT_EQ(q.SPak(), 0);
}

TEST(AndPakovac, BadArchivesLeaveTheTargetUntouched)
{
    Fixture f;
    const QByteArray big = sample(20000, 7);
    TAndPakovac p = f.packer({f.put(QStringLiteral("a.dbf"), big), f.put(QStringLiteral("b.dbf"), big)});
    ASSERT_EQ(p.SPak(), 0);
    QDir().mkpath(f.out);
    f.tmp.write(QStringLiteral("out/a.dbf"), "MINE");

    // Refusing to overwrite ends with 255 and changes nothing.
    TAndPakovac u = f.packer({});
    EXPECT_EQ(u.SUnPak(), 255);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/a.dbf")), QByteArray("MINE"));
    EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("out/b.dbf"))));

    // A damaged byte in the second entry's data: checksum error, nothing written.
    QByteArray bytes = f.tmp.read(QStringLiteral("arch/zelkdata.VUR"));
    if (bytes.isEmpty())
        bytes = f.tmp.read(QStringLiteral("arch/zelkdata.vur"));
    const qsizetype second = bytes.indexOf("b.dbf", 40);
    ASSERT_GT(second, 0);
    QByteArray damaged = bytes;
    damaged[second + 200] = char(damaged[second + 200] ^ 0x55);
    f.tmp.write(QStringLiteral("arch/zelkdata.vur"), damaged);
    u.UnPakCielExistuje = [](ModalResult& a, const QString&) { a = ModalResult::All; };
    EXPECT_EQ(u.SUnPak(), 6);
    EXPECT_EQ(u.PakoErrMsg(), QStringLiteral("Vstupný súbor je poškodený - chybný kontrolný súčet."));
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/a.dbf")), QByteArray("MINE"));
    EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("out/b.dbf"))));
    EXPECT_EQ(QDir(f.out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);

    // Not an archive at all; a missing archive.
    f.tmp.write(QStringLiteral("arch/zelkdata.vur"), QByteArray(500, 'z'));
    EXPECT_EQ(u.SUnPak(), 6);
    QFile::remove(f.tmp.file(QStringLiteral("arch/zelkdata.vur")));
    EXPECT_EQ(u.SUnPak(), 1);
}

TEST(AndPakovac, PasswordProtectedArchive)
{
    Fixture f;
    const QByteArray data = sample(9000, 3);
    TAndPakovac p = f.packer({f.put(QStringLiteral("a.dbf"), data)});
    p.Heslo = QStringLiteral("tajné");
    ASSERT_EQ(p.SPak(), 0);
    EXPECT_FALSE(f.tmp.read(QStringLiteral("arch/zelkdata.vur")).contains(data.left(200)));

    TAndPakovac u = f.packer({});
    EXPECT_EQ(u.SUnPak(), 7);
    u.Heslo = QStringLiteral("zlé");
    EXPECT_EQ(u.SUnPak(), 7);
    EXPECT_EQ(u.PakoErrMsg(), QStringLiteral("Nesprávne heslo archívu."));
    EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("out/a.dbf"))));
    u.Heslo = QStringLiteral("tajné");
    ASSERT_EQ(u.SUnPak(), 0);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/a.dbf")), data);
}

TEST(AndPakovac, EntriesThatLeaveTheTargetFolderAreRefused)
{
    Fixture f;
    for (const char* name : {"../evil.txt", "/tmp/evil.txt", "a/../../evil.txt"}) {
        const QByteArray path = QFile::encodeName(f.tmp.file(QStringLiteral("arch/zelkdata.vur")));
        QFile::remove(QString::fromLocal8Bit(path));
        zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        ASSERT_NE(z, nullptr);
        zip_file_add(z, "ok.txt", zip_source_buffer(z, "ok", 2, 0), 0);
        zip_file_add(z, name, zip_source_buffer(z, "pwned", 5, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
        TAndPakovac u = f.packer({});
        EXPECT_EQ(u.SUnPak(), 6) << name;
        EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("evil.txt"))));
        EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("out/ok.txt"))));
    }
}
