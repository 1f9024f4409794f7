#include "ucteka/core/andpakovac.h"
#include "ucteka/core/huffmancode.h"

#include "archivefixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

using archivetest::Folders;
using core::TAndPakovac;
using ui::ModalResult;

namespace {

quint32 byteSum(const QByteArray& b)
{
    quint32 s = 0;
    for (const char c : b)
        s += quint8(c);
    return s;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QString bitsOf(const core::HuffmanCode::Code& c)
{
    QString s;
    for (int i = c.length - 1; i >= 0; --i)
        s += QLatin1Char((c.bits >> i) & 1 ? '1' : '0');
    return s;
}

}  // namespace

TEST(AndPakovac, RoundTripOfSeveralFiles)
{
    Folders f;
    const QByteArray blocks = archivetest::letters(4000 * 3, 1);   // ends with a read of 0 bytes
    const QByteArray oneValue(50000, 'x');
    const QByteArray noise = archivetest::noise(300'000, 2);
    const QStringList files{f.put(QStringLiteral("FAKVY.DBF"), blocks), f.put(QStringLiteral("one.txt"), oneValue),
                            f.put(QStringLiteral("empty.dat"), {}), f.put(QStringLiteral("Obrázok.bmp"), noise)};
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
    ASSERT_EQ(ratios.size(), 4);
    EXPECT_GT(ratios[0], 50);
    EXPECT_GT(ratios[1], 80);   // one bit a byte
    EXPECT_EQ(ratios[2], 0);
    EXPECT_LE(ratios[3], 0);    // noise does not shrink
    EXPECT_GE(ratios[3], -2);
    EXPECT_EQ(last, 100.0);
    EXPECT_EQ(QDir(f.arch).entryList(QDir::Files), QStringList{QStringLiteral("zelkdata.VUR")});

    TAndPakovac u = f.packer();
    u.setVerziaDat(QStringLiteral("x"));
    QStringList unpacked;
    u.MenoSpracSuboru = [&](const QString& n) { unpacked << n; };
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(u.VerziaDat(), QStringLiteral("Verzia 12345678"));
    EXPECT_EQ(unpacked, QStringList({"FAKVY.DBF", "one.txt", "empty.dat", "Obrázok.bmp"}));
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/FAKVY.DBF")), blocks);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/one.txt")), oneValue);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/Obrázok.bmp")), noise);
    EXPECT_TRUE(QFile::exists(f.tmp.file(QStringLiteral("out/empty.dat"))));
    EXPECT_EQ(f.outEntries(), QStringList({"FAKVY.DBF", "Obrázok.bmp", "empty.dat", "one.txt"}));
}

// A small file written by hand from the format's description: both headers with their sums,
// and one block holding the code of "aab" (a = 1, b = 0) in a word filled from the top.
TEST(AndPakovac, WritesTheFormatByteForByte)
{
    Folders f;
    TAndPakovac p = f.packer({f.put(QStringLiteral("a.txt"), "aab")});
    ASSERT_EQ(p.SPak(), 0);

    QByteArray h1(40, '\0');
    h1[0] = 1;
    h1.replace(1, 5, "AP1.1");
    h1.replace(6, 10, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toLatin1());
    h1.replace(16, 8, "Beta 1.0");
    h1[31] = 1;
    h1.replace(36, 4, le32(byteSum(h1.left(36))));

    QByteArray h2(1144, '\0');
    h2.replace(24, 4, le32(3));
    h2.replace(28, 4, le32(40 + 1144 + 6));
    h2[32] = 5;
    h2.replace(33, 5, "a.txt");
    h2.replace(116 + 4 * 'a', 4, le32(2));
    h2.replace(116 + 4 * 'b', 4, le32(1));
    h2.replace(1140, 4, le32(byteSum(h2.left(1140))));

    const QByteArray block("\x00\xC0\xC0\x00\x00\x00", 6);
    EXPECT_EQ(f.archiveBytes().toHex(), (h1 + h2 + block).toHex());

    // The reader also takes entries stored uncompressed; their block sums are not read.
    QByteArray stored = h1 + h2 + QByteArray("aab\0\xFF\xFF\xFF\xFF", 8);
    stored[0] = 0;
    stored.replace(36, 4, le32(byteSum(stored.left(36))));
    stored.replace(40 + 28, 4, le32(40 + 1144 + 8));
    f.setArchiveBytes(stored);
    TAndPakovac u = f.packer();
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/a.txt")), QByteArray("aab"));
}

TEST(AndPakovac, CodeConstruction)
{
    struct Case {
        const char* what;
        QList<QPair<int, quint32>> counts;
        QList<QPair<int, const char*>> codes;
    };
    const Case cases[] = {
        {"one value gets 0 as partner", {{'x', 5}}, {{'x', "1"}, {0, "0"}}},
        {"value 0 alone gets 1", {{0, 3}}, {{0, "1"}, {1, "0"}}},
        {"equal counts keep byte order", {{'a', 1}, {'b', 1}, {'c', 1}, {'d', 1}},
         {{'a', "01"}, {'b', "00"}, {'c', "11"}, {'d', "10"}}},
        {"a merge goes after equal counts", {{'a', 5}, {'b', 2}, {'c', 1}, {'d', 1}},
         {{'a', "1"}, {'b', "01"}, {'c', "001"}, {'d', "000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::TTabPocetnosti counts{};
        for (const auto& [v, n] : c.counts)
            counts[size_t(v)] = n;
        const core::HuffmanCode code(counts);
        for (const auto& [v, bits] : c.codes)
            EXPECT_EQ(bitsOf(code.code(quint8(v))), QString::fromLatin1(bits)) << v;
    }
    EXPECT_TRUE(core::HuffmanCode(core::TTabPocetnosti{}).empty());
}

// Counts in the Fibonacci series give the longest codes a file can have; they go past 24 bits.
TEST(AndPakovac, CodesLongerThan24Bits)
{
    QByteArray data;
    quint32 a = 1, b = 1;
    for (int v = 0; v < 28; ++v) {
        data.append(QByteArray(int(a), char('A' + v)));
        const quint32 next = a + b;
        a = b;
        b = next;
    }
    std::shuffle(data.begin(), data.end(), *QRandomGenerator::global());
    core::TTabPocetnosti counts{};
    for (const char c : data)
        ++counts[quint8(c)];
    EXPECT_GT(core::HuffmanCode(counts).code('A').length, 24);

    Folders f;
    TAndPakovac p = f.packer({f.put(QStringLiteral("fib.bin"), data)});
    ASSERT_EQ(p.SPak(), 0);
    TAndPakovac u = f.packer();
    ASSERT_EQ(u.SUnPak(), 0);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/fib.bin")), data);
}

// The block transformations see every block at its position: what packing turns, unpacking
// turns back.
TEST(AndPakovac, BlockTransformationsAndCancel)
{
    Folders f;
    const QByteArray data = archivetest::letters(10000, 6);
    const auto scramble = [](char* buffer, int length, qint64 position) {
        for (int i = 0; i < length; ++i)
            buffer[i] = char(buffer[i] ^ char((position + i) * 31));
    };
    TAndPakovac p = f.packer({f.put(QStringLiteral("t.dbf"), data)});
    p.TransformaciaVstupu = scramble;
    ASSERT_EQ(p.SPak(), 0);

    TAndPakovac u = f.packer();
    QList<qint64> positions;
    u.TransformaciaVystupu = [&](char* buffer, int length, qint64 position) {
        positions << position;
        scramble(buffer, length, position);
    };
    int blocks = 0;
    u.PriKlaveseEsc = [&](bool& go) { go = ++blocks < 2; };
    EXPECT_EQ(u.SUnPak(), 255);
    EXPECT_TRUE(f.outEntries().isEmpty());
    u.PriKlaveseEsc = nullptr;
    positions.clear();
    ASSERT_EQ(u.SUnPak(), 0);
    EXPECT_EQ(positions, QList<qint64>({0, 4000, 8000}));
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/t.dbf")), data);
}

TEST(AndPakovac, ArgumentsAndRefusals)
{
    Folders f;
    TAndPakovac p = f.packer();
    EXPECT_EQ(p.SPak(), -1);
    EXPECT_EQ(p.PakoErrMsg(), QStringLiteral("Neboli zadané žiadne súbory pre archiváciu."));
    p.ZdrojoveSubory = {f.tmp.file(QStringLiteral("src/missing"))};
    EXPECT_EQ(p.SPak(), 1);
    EXPECT_TRUE(p.UserMessage().contains(QStringLiteral("missing")));
    p.setVerziaDat(QString());
    EXPECT_EQ(p.SPak(), 100);
    EXPECT_FALSE(QFile::exists(p.ArchivePath()));

    // Names the format cannot hold are refused before anything is written.
    for (const QString& name : {QString(81, QLatin1Char('n')), QStringLiteral("中文.txt")}) {
        TAndPakovac q = f.packer({f.put(name, "data")});
        EXPECT_EQ(q.SPak(), 11);
        EXPECT_TRUE(q.PakoErrMsg().contains(name)) << q.PakoErrMsg().toStdString();
        EXPECT_TRUE(q.PakoErrMsg().contains(QStringLiteral("zelkdata.VUR")));
        EXPECT_FALSE(QFile::exists(q.ArchivePath()));
    }

    // File names: a VUR ending in any case stays, anything else gets ".VUR".
    p.setArchivnySubor(QStringLiteral("zaloha.Vur"));
    EXPECT_EQ(p.ArchivnySubor(), QStringLiteral("zaloha.Vur"));
    p.setArchivnySubor(QStringLiteral("zaloha.zip"));
    EXPECT_EQ(p.ArchivnySubor(), QStringLiteral("zaloha.zip.VUR"));
    p.setAdresarArchSuboru(QStringLiteral("/tmp/x"));
    EXPECT_EQ(p.AdresarArchSuboru(), QStringLiteral("/tmp/x/"));

    // An existing archive without an answer stays untouched, and so after a cancel.
    TAndPakovac q = f.packer({f.put(QStringLiteral("a.txt"), archivetest::letters(20000, 4))});
    f.setArchiveBytes("OLD");
    EXPECT_EQ(q.SPak(), 255);
    EXPECT_EQ(q.PakoErrMsg(), QString());
    EXPECT_EQ(f.archiveBytes(), QByteArray("OLD"));
    q.PakCielExistuje = [](ModalResult& a, const QString&) { a = ModalResult::Yes; };
    int blocks = 0;
    q.PriKlaveseEsc = [&](bool& go) { go = ++blocks < 4; };
    EXPECT_EQ(q.SPak(), 255);
    EXPECT_EQ(f.archiveBytes(), QByteArray("OLD"));
    q.PriKlaveseEsc = nullptr;
    EXPECT_EQ(q.SPak(), 0);
}

TEST(AndPakovac, DamagedArchivesLeaveTheTargetUntouched)
{
    Folders f;
    const QByteArray a = archivetest::letters(20000, 7);
    TAndPakovac p = f.packer({f.put(QStringLiteral("a.dbf"), a), f.put(QStringLiteral("b.dbf"), a)});
    ASSERT_EQ(p.SPak(), 0);
    const QByteArray good = f.archiveBytes();
    QDir().mkpath(f.out);
    f.tmp.write(QStringLiteral("out/a.dbf"), "MINE");

    // Refusing to overwrite ends with 255 and changes nothing.
    TAndPakovac u = f.packer();
    EXPECT_EQ(u.SUnPak(), 255);
    EXPECT_EQ(f.outEntries(), QStringList{QStringLiteral("a.dbf")});
    u.UnPakCielExistuje = [](ModalResult& r, const QString&) { r = ModalResult::All; };

    const qsizetype second = good.indexOf("b.dbf", 40) - 33;   // the second file header
    ASSERT_GT(second, 0);
    struct Case {
        const char* what;
        qsizetype offset;
        int result;
    };
    const Case cases[] = {
        {"a block of the second file", second + 1144 + 100, 6},
        {"the second file header", second + 500, 6},
        {"the archive header", 20, 6},
        {"cut short", -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        if (c.offset < 0)
            bad.chop(50);
        else
            bad[c.offset] = char(bad[c.offset] ^ 0x55);
        f.setArchiveBytes(bad);
        EXPECT_EQ(u.SUnPak(), c.result);
        EXPECT_EQ(u.PakoErrMsg(), TAndPakovac::ResultText(c.result));
        EXPECT_TRUE(u.UserMessage().contains(QStringLiteral("zelkdata.VUR"))) << u.UserMessage().toStdString();
        EXPECT_EQ(f.tmp.read(QStringLiteral("out/a.dbf")), QByteArray("MINE"));
        EXPECT_EQ(f.outEntries(), QStringList{QStringLiteral("a.dbf")});
    }

    // Accepted, a damaged block is decoded anyway.
    QByteArray bad = good;
    bad[second + 1144 + 100] = char(bad[second + 1144 + 100] ^ 0x55);
    f.setArchiveBytes(bad);
    int asked = 0;
    u.PriChybeCheckSum = [&](bool& goOn) {
        ++asked;
        goOn = true;
    };
    EXPECT_EQ(u.SUnPak(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/a.dbf")), a);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/b.dbf")).size(), a.size());

    // Not an archive at all; a missing archive.
    f.setArchiveBytes(QByteArray(500, 'z'));
    EXPECT_EQ(u.SUnPak(), 6);
    QFile::remove(f.tmp.file(QStringLiteral("arch/zelkdata.VUR")));
    EXPECT_EQ(u.SUnPak(), 1);
}

TEST(AndPakovac, PasswordProtectedArchive)
{
    Folders f;
    const QByteArray data = archivetest::letters(90000, 3);
    TAndPakovac p = f.packer({f.put(QStringLiteral("TAJNE.DBF"), data)});
    p.Heslo = QStringLiteral("tajné");
    ASSERT_EQ(p.SPak(), 0);
    const QByteArray sealed = f.archiveBytes();
    EXPECT_FALSE(sealed.contains("TAJNE"));   // names, sizes and counts are hidden too
    EXPECT_FALSE(sealed.contains("AP1.1"));

    TAndPakovac u = f.packer();
    EXPECT_EQ(u.SUnPak(), 7);
    u.Heslo = QStringLiteral("zlé");
    EXPECT_EQ(u.SUnPak(), 7);
    EXPECT_EQ(u.PakoErrMsg(), QStringLiteral("Heslo k archívu „%1“ nie je zadané alebo nie je správne.").arg(u.ArchivePath()));
    EXPECT_TRUE(f.outEntries().isEmpty());

    // With the right password a changed byte is damage, not a wrong password.
    u.Heslo = QStringLiteral("tajné");
    QByteArray bad = sealed;
    bad[sealed.size() / 2] = char(bad[sealed.size() / 2] ^ 1);
    f.setArchiveBytes(bad);
    EXPECT_EQ(u.SUnPak(), 6);
    f.setArchiveBytes(sealed.left(sealed.size() - 100));
    EXPECT_EQ(u.SUnPak(), 6);
    EXPECT_TRUE(f.outEntries().isEmpty());

    f.setArchiveBytes(sealed);
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/TAJNE.DBF")), data);
}

// Archives of earlier versions were ZIP files, AES-256 under a password.
TEST(AndPakovac, ReadsArchivesOfEarlierVersions)
{
    Folders f;
    const QByteArray a = archivetest::letters(9000, 5);
    TAndPakovac u = f.packer();
    archivetest::writeZip(u.ArchivePath(), {{"UCTY.DBF", a}, {"one.txt", "1"}});
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/UCTY.DBF")), a);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/one.txt")), QByteArray("1"));

    archivetest::writeZip(u.ArchivePath(), {{"TAJNE.DBF", a}}, "tajné");
    EXPECT_EQ(u.SUnPak(), 7);
    u.Heslo = QStringLiteral("tajné");
    ASSERT_EQ(u.SUnPak(), 0);
    EXPECT_EQ(f.tmp.read(QStringLiteral("out/TAJNE.DBF")), a);
}

TEST(AndPakovac, EntriesThatLeaveTheTargetFolderAreRefused)
{
    Folders f;
    TAndPakovac u = f.packer();
    for (const char* name : {"../evil.txt", "/tmp/evil.txt", "a/../../evil.txt"}) {
        archivetest::writeZip(u.ArchivePath(), {{"ok.txt", "ok"}, {name, "pwned"}});
        EXPECT_EQ(u.SUnPak(), 6) << name;
        EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("evil.txt"))));
        EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("out/ok.txt"))));
    }
    // The same in the program's own format: a stored name is a bare file name.
    QFile::remove(u.ArchivePath());
    TAndPakovac p = f.packer({f.put(QStringLiteral("xxevil.txt"), "pwned")});
    ASSERT_EQ(p.SPak(), 0);
    QByteArray bytes = f.archiveBytes();
    bytes.replace(40 + 33, 10, "../evil.tx");
    quint32 sum = 0;
    for (int i = 0; i < 1140; ++i)
        sum += quint8(bytes[40 + i]);
    bytes.replace(40 + 1140, 4, le32(sum));
    f.setArchiveBytes(bytes);
    EXPECT_EQ(u.SUnPak(), 6);
    EXPECT_FALSE(QFile::exists(f.tmp.file(QStringLiteral("evil.tx"))));
}
