// Unpacking into a firm's folder: all files or none, never through a link, never more than
// the size allowed.

#include "ucteka/core/andpakovac.h"

#include "archivefixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using archivetest::Folders;
using core::TAndPakovac;
using ui::ModalResult;

namespace {

struct Target : Folders {
    Target()
    {
        QDir().mkpath(out);
        tmp.write(QStringLiteral("out/A.DBF"), "OLD");
    }
    TAndPakovac unpacker() const
    {
        TAndPakovac u = packer();
        u.UnPakCielExistuje = [](ModalResult& r, const QString&) { r = ModalResult::All; };
        return u;
    }
    void zip(const archivetest::Entries& entries) const { archivetest::writeZip(packer().ArchivePath(), entries); }
    void pack(const QList<QPair<QString, QByteArray>>& files) const
    {
        QStringList paths;
        for (const auto& [name, data] : files)
            paths << put(name, data);
        TAndPakovac p = packer(paths);
        ASSERT_EQ(p.SPak(), 0);
    }
    bool untouched() const { return tmp.read(QStringLiteral("out/A.DBF")) == "OLD"; }
};

}  // namespace

TEST(ArchiveRestore, ANameNeededAsFileAndFolderChangesNothing)
{
    struct Case {
        const char* what;
        archivetest::Entries entries;
        std::function<void(Target&)> prepare;
        QString reported;
    };
    const Case cases[] = {
        {"the archive has A.DBF and A.DBF/x", {{"A.DBF", "new"}, {"A.DBF/x", "x"}}, [](Target&) {}, "A.DBF"},
        {"a folder in the target where a file goes",
         {{"A.DBF", "new"}, {"B.DBF", "b"}},
         [](Target& t) { QDir().mkpath(t.tmp.file(QStringLiteral("out/B.DBF/keep"))); },
         "B.DBF"},
        {"a file in the target where a folder goes",
         {{"A.DBF", "new"}, {"sub/x", "x"}},
         [](Target& t) { t.tmp.write(QStringLiteral("out/sub"), "file"); },
         "sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        c.prepare(t);
        const QStringList before = t.outEntries();
        t.zip(c.entries);
        TAndPakovac u = t.unpacker();
        EXPECT_EQ(u.SUnPak(), 10);
        EXPECT_TRUE(u.PakoErrMsg().contains(QStringLiteral("„%1“").arg(c.reported))) << u.PakoErrMsg().toStdString();
        EXPECT_TRUE(u.PakoErrMsg().contains(u.ArchivePath()));
        EXPECT_TRUE(t.untouched());
        EXPECT_EQ(t.outEntries(), before);
    }
}

TEST(ArchiveRestore, NothingIsWrittenThroughALink)
{
    struct Case {
        const char* what;
        bool ownFormat;
        const char* link;       // in the target folder
        const char* pointsTo;   // outside it
        const char* entry;
    };
    const Case cases[] = {
        {"a linked file", false, "B.DBF", "outside.dbf", "B.DBF"},
        {"a linked file, own format", true, "B.DBF", "outside.dbf", "B.DBF"},
        {"a linked file of another case", true, "b.dbf", "outside.dbf", "B.DBF"},
        {"a linked folder", false, "sub", "outside", "sub/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const QString outside = t.tmp.file(QString::fromLatin1(c.pointsTo));
        if (QString::fromLatin1(c.entry).contains(QLatin1Char('/')))
            QDir().mkpath(outside);
        else
            t.tmp.write(QString::fromLatin1(c.pointsTo), "SAFE");
        ASSERT_TRUE(QFile::link(outside, t.tmp.file(QStringLiteral("out/") + QString::fromLatin1(c.link))));
        if (c.ownFormat)
            t.pack({{QStringLiteral("A.DBF"), "new"}, {QString::fromLatin1(c.entry), "pwned"}});
        else
            t.zip({{"A.DBF", "new"}, {c.entry, "pwned"}});
        TAndPakovac u = t.unpacker();
        EXPECT_EQ(u.SUnPak(), 9);
        EXPECT_TRUE(u.PakoErrMsg().contains(QString::fromLatin1(c.link))) << u.PakoErrMsg().toStdString();
        EXPECT_TRUE(t.untouched());
        if (QFileInfo(outside).isDir())
            EXPECT_TRUE(QDir(outside).isEmpty());
        else
            EXPECT_EQ(t.tmp.read(QString::fromLatin1(c.pointsTo)), QByteArray("SAFE"));
        EXPECT_TRUE(QFileInfo(t.tmp.file(QStringLiteral("out/") + QString::fromLatin1(c.link))).isSymLink());
    }
}

// A small archive that unpacks to far more than the limit is refused before it is written.
TEST(ArchiveRestore, UnpackedSizeIsLimited)
{
    {
        Target t;
        t.zip({{"A.DBF", "new"}, {"zeros.bin", QByteArray(8 << 20, '\0')}});
        EXPECT_LT(QFileInfo(t.packer().ArchivePath()).size(), 100'000);
        TAndPakovac u = t.unpacker();
        u.MaxUnpackedSize = 4 << 20;
        EXPECT_EQ(u.SUnPak(), 8);
        EXPECT_EQ(u.PakoErrMsg(),
                  QStringLiteral("Rozbalený obsah archívu „%1“ by presiahol povolených 4 MB. Archív sa nerozbalil.").arg(u.ArchivePath()));
        EXPECT_TRUE(t.untouched());
        EXPECT_EQ(t.outEntries(), QStringList{QStringLiteral("A.DBF")});
    }
    {
        Target t;
        t.pack({{QStringLiteral("A.DBF"), "new"}, {QStringLiteral("b.bin"), QByteArray(3 << 20, 'b')},
                {QStringLiteral("c.bin"), QByteArray(3 << 20, 'c')}});
        TAndPakovac u = t.unpacker();
        u.MaxUnpackedSize = 4 << 20;
        EXPECT_EQ(u.SUnPak(), 8);
        EXPECT_TRUE(t.untouched());
        EXPECT_EQ(t.outEntries(), QStringList{QStringLiteral("A.DBF")});
        u.MaxUnpackedSize = 7 << 20;
        EXPECT_EQ(u.SUnPak(), 0);
    }
}

// A file that cannot be put in place after others were: those go back as they were.
TEST(ArchiveRestore, AFailureWhileReplacingPutsEverythingBack)
{
    Target t;
    t.tmp.write(QStringLiteral("out/C.DBF"), "OLD C");
    t.zip({{"A.DBF", "new"}, {"C.DBF", "new C"}, {QByteArray(300, 'n'), "too long a name"}});
    TAndPakovac u = t.unpacker();
    EXPECT_EQ(u.SUnPak(), 4);
    EXPECT_TRUE(t.untouched());
    EXPECT_EQ(t.tmp.read(QStringLiteral("out/C.DBF")), QByteArray("OLD C"));
    EXPECT_EQ(t.outEntries(), QStringList({QStringLiteral("A.DBF"), QStringLiteral("C.DBF")}));
}

// The table engine opens files without regard to case: a restored table replaces the old
// one whatever case its name had, instead of lying beside it.
TEST(ArchiveRestore, ReplacesAFileWhoseNameDiffersInCase)
{
    Target t;
    t.tmp.write(QStringLiteral("out/fakvy.dbf"), "old");
    t.pack({{QStringLiteral("FAKVY.DBF"), "new"}});
    TAndPakovac u = t.unpacker();
    QStringList asked;
    u.UnPakCielExistuje = [&](ModalResult& r, const QString& name) {
        asked << name;
        r = ModalResult::Yes;
    };
    ASSERT_EQ(u.SUnPak(), 0) << u.UserMessage().toStdString();
    EXPECT_EQ(asked, QStringList{QStringLiteral("FAKVY.DBF")});
    EXPECT_EQ(t.outEntries(), QStringList({QStringLiteral("A.DBF"), QStringLiteral("FAKVY.DBF")}));
    EXPECT_EQ(t.tmp.read(QStringLiteral("out/FAKVY.DBF")), QByteArray("new"));
}
