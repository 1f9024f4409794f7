#include "db/dberror.h"
#include "db/locktable.h"
#include "db/tablefiles.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace db;
using dbtest::PeerProcess;

namespace {

// A dBase header of 65 bytes with the given count and record length, then dataBytes bytes.
QByteArray dbf(qint32 count, quint16 recordLength, int dataBytes, quint16 headerLength = 65)
{
    QByteArray b = QByteArray(65, '\0') + QByteArray(dataBytes, ' ');
    b[0] = 0x03;
    qToLittleEndian<qint32>(count, b.data() + 4);
    qToLittleEndian<quint16>(headerLength, b.data() + 8);
    qToLittleEndian<quint16>(recordLength, b.data() + 10);
    b[64] = 0x0D;
    return b;
}

qint32 countOf(const QByteArray& b)
{
    return qFromLittleEndian<qint32>(b.constData() + 4);
}

QStringList names(const QStringList& paths)
{
    QStringList n;
    for (const QString& p : paths)
        n << QFileInfo(p).fileName();
    return n;
}

TEST(TableFiles, FilesOfATableAreMatchedWithoutCase)
{
    testsupport::TempFolder dir;
    for (const char* n : {"FakVy.DBF", "fakvy.MDX", "FAKVY.dbt", "FakVyLoc.DB", "FakVy", "Adres.dbf"})
        dir.write(QString::fromLatin1(n), "x");
    const QStringList expected{QStringLiteral("FAKVY.dbt"), QStringLiteral("FakVy.DBF"), QStringLiteral("fakvy.MDX")};
    for (const char* table : {"fakvy.dbf", "FakVy", "FakVy.old.DBF"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(names(TableFiles::filesOf(dir.path(), QString::fromLatin1(table))), expected);
    }
}

TEST(TableFiles, CopyKeepsTheTargetsSpellingAndSkipsFilesInUse)
{
    testsupport::TempFolder from, to;
    from.write(QStringLiteral("FakVy.DBF"), "new table");
    from.write(QStringLiteral("FakVy.MDX"), "new index");
    to.write(QStringLiteral("fakvy.dbf"), "old table");

    EXPECT_EQ(TableFiles::copyTable(QStringLiteral("FAKVY"), from.path(), to.path(), false), 1);
    EXPECT_EQ(to.read(QStringLiteral("fakvy.dbf")), "old table");
    EXPECT_EQ(to.read(QStringLiteral("FakVy.MDX")), "new index");

    {
        PeerProcess user({QStringLiteral("open"), to.file(QStringLiteral("fakvy.dbf")), QStringLiteral("shared")});
        ASSERT_EQ(user.reply(), QStringLiteral("locked"));
        EXPECT_EQ(TableFiles::copyTable(QStringLiteral("FakVy.DBF"), from.path(), to.path(), true), 1);
        EXPECT_EQ(to.read(QStringLiteral("fakvy.dbf")), "old table");   // open elsewhere: left alone
    }
    EXPECT_EQ(TableFiles::copyTable(QStringLiteral("FakVy.DBF"), from.path(), to.path(), true), 2);
    EXPECT_EQ(to.read(QStringLiteral("fakvy.dbf")), "new table");
    EXPECT_EQ(QDir(to.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              (QStringList{QStringLiteral("fakvy.dbf"), QStringLiteral("FakVy.MDX")}));
}

TEST(TableFiles, RemoveAndInUseTestRespectOtherOpeners)
{
    testsupport::TempFolder dir;
    const QString path = dir.write(QStringLiteral("FirLoc.DB"), "");
    const QString spelled = dir.file(QStringLiteral("FIRLOC.DB"));

    EXPECT_FALSE(TableFiles::isFileLocked(spelled));
    {
        PeerProcess user({QStringLiteral("open"), path, QStringLiteral("shared")});
        ASSERT_EQ(user.reply(), QStringLiteral("locked"));
        EXPECT_TRUE(TableFiles::isFileLocked(spelled));
        EXPECT_FALSE(TableFiles::removeIfUnused(spelled));
        EXPECT_TRUE(QFile::exists(path));
    }
    {
        LockTable own(dir.path(), QStringLiteral("FirLoc.DB"));   // this program's own opener counts too
        own.open();
        EXPECT_TRUE(TableFiles::isFileLocked(path));
        EXPECT_FALSE(TableFiles::removeIfUnused(path));
    }
    EXPECT_TRUE(TableFiles::removeIfUnused(spelled));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(TableFiles::removeIfUnused(path));   // nothing left to remove
    EXPECT_FALSE(TableFiles::isFileLocked(path));
}

TEST(TableFiles, IndexFlagAndLanguageDriver)
{
    testsupport::TempFolder dir;
    const QString table = dir.write(QStringLiteral("FakVy.DBF"), dbf(0, 10, 1));
    dir.write(QStringLiteral("fakvy.mdx"), QByteArray(64, '\0'));

    TableFiles::setLanguageDriver(dir.file(QStringLiteral("fakvy")));
    EXPECT_EQ(quint8(dir.read(QStringLiteral("FakVy.DBF"))[29]), 0x87);
    EXPECT_EQ(quint8(dir.read(QStringLiteral("fakvy.mdx"))[31]), 0x87);

    dir.write(QStringLiteral("FAKVY.CDX"), "x");
    TableFiles::setIndexFlag(dir.file(QStringLiteral("fakvy.mdx")), 1);   // any extension names the table
    EXPECT_EQ(dir.read(QStringLiteral("FakVy.DBF"))[28], 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("FakVy.DBF")});

    TableFiles::setLanguageDriver(table, 0x64);   // without an index only the table changes
    EXPECT_EQ(quint8(dir.read(QStringLiteral("FakVy.DBF"))[29]), 0x64);

    const QByteArray stub(20, 'x');
    dir.write(QStringLiteral("Kratky.dbf"), stub);
    EXPECT_THROW(TableFiles::setIndexFlag(dir.file(QStringLiteral("Kratky.dbf")), 0), DbError);
    EXPECT_EQ(dir.read(QStringLiteral("Kratky.dbf")), stub);
    try {
        TableFiles::setIndexFlag(dir.file(QStringLiteral("Chyba.dbf")), 0);
        FAIL() << "a missing table";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Io);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Chyba.dbf")));
    }
}

TEST(TableFiles, RecordCountRepair)
{
    struct Case {
        qint32 count;
        int dataBytes;   // record length 10
        bool changed;
        qint32 after;
    };
    const Case cases[] = {
        {5, 51, false, 5},    // the end-of-file mark
        {5, 53, false, 5},    // 3 bytes over is still kept
        {5, 47, false, 5},    // and 3 bytes short
        {5, 54, true, 5},     // 4 over: recomputed from the size
        {5, 46, true, 4},     // 4 short: the last record is incomplete
        {2, 51, true, 5},
        {-1, 50, true, 5},
        {7, 0, true, 0},
    };
    testsupport::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, " << c.dataBytes << " data bytes");
        const QByteArray before = dbf(c.count, 10, c.dataBytes);
        dir.write(QStringLiteral("T.DBF"), before);
        EXPECT_EQ(TableFiles::repairRecordCount(dir.file(QStringLiteral("t.dbf"))), c.changed);
        const QByteArray after = dir.read(QStringLiteral("T.DBF"));
        EXPECT_EQ(countOf(after), c.after);
        EXPECT_EQ(after.mid(8), before.mid(8));   // only the count is ever written
        EXPECT_EQ(after.left(4), before.left(4));
    }
}

TEST(TableFiles, RecordCountRepairRefusesADamagedHeader)
{
    const QByteArray damaged[] = {
        dbf(5, 0, 51),          // record length 0: nothing to divide by
        dbf(5, 10, 51, 500),    // header longer than the file
        dbf(5, 10, 51, 12),     // header shorter than its fixed part
        dbf(5, 10, 0).left(20),
    };
    testsupport::TempFolder dir;
    for (const QByteArray& bytes : damaged) {
        dir.write(QStringLiteral("Poskodena.dbf"), bytes);
        try {
            TableFiles::repairRecordCount(dir.file(QStringLiteral("Poskodena.dbf")));
            ADD_FAILURE() << "repaired a damaged header";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::DamagedFile);
            EXPECT_TRUE(e.message().contains(QStringLiteral("Poskodena.dbf"))) << e.what();
        }
        EXPECT_EQ(dir.read(QStringLiteral("Poskodena.dbf")), bytes);
    }
}

TEST(TableFiles, TempTableNamesAreUniqueAndReserved)
{
    testsupport::TempFolder dir;
    const QRegularExpression form(QStringLiteral("^Fak[0-9A-F]{1,4}\\.dbf$"));
    const QString first = TableFiles::tempTableName(dir.path(), QStringLiteral("Faktura"));
    const QString second = TableFiles::tempTableName(dir.path(), QStringLiteral("Faktura"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
    const QString tmp = first.chopped(4) + QStringLiteral(".tmp");
    EXPECT_TRUE(QFileInfo(dir.file(tmp)).exists());
    EXPECT_EQ(QFileInfo(dir.file(tmp)).size(), 0);
    EXPECT_FALSE(QFile::exists(dir.file(first)));
    const QString shortPrefix = TableFiles::tempTableName(dir.path(), QStringLiteral("Fa"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Fa[0-9A-F]{1,4}\\.dbf$")).match(shortPrefix).hasMatch()) << shortPrefix.toStdString();
}

}  // namespace
