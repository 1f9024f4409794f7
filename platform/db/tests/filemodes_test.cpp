// What the engine and the folder helper create is closed to other accounts whatever the
// process's umask, and a copy does not keep a source's wider modes.

#include "db/dbffile.h"
#include "db/filemodes.h"
#include "db/locktable.h"
#include "db/schemacatalog.h"
#include "db/tablefiles.h"
#include "db/templatebuilder.h"

#include "tests/support/filemode.h"
#include "tests/support/tempfolder.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using db::FileModes;

namespace {


// The umask of a process that is not one of the programs, for the test's length.
struct CommonUmask {
    CommonUmask() : old(::umask(022)) {}
    ~CommonUmask() { ::umask(old); }
    mode_t old;
};

}  // namespace

TEST(FileModes, CreatedFoldersTablesAndLockFilesAreClosedToOthers)
{
    CommonUmask umask;
    testsupport::TempFolder tmp;
    const QString folder = tmp.file(QStringLiteral("DATA0001/EET"));
    ASSERT_TRUE(FileModes::makePath(folder));
    EXPECT_TRUE(FileModes::makePath(folder));   // an existing folder is fine

    db::DbfFile::create(tmp.file(QStringLiteral("DATA0001/A.DBF")), {{"NAZOV", 'C', 10, 0}, {"POZN", 'M', 10, 0}},
                        db::CodePage::Cp852);
    db::LockTable lock(tmp.file(QStringLiteral("DATA0001")), QStringLiteral("FirLoc.DB"));
    lock.open();
    FileModes::makePath(tmp.file(QStringLiteral("DATA0003")));
    ::chmod(QFile::encodeName(tmp.file(QStringLiteral("DATA0001/A.DBF"))).constData(), 0644);   // an older template
    EXPECT_EQ(db::TableFiles::copyTable(QStringLiteral("A"), tmp.file(QStringLiteral("DATA0001")),
                                        tmp.file(QStringLiteral("DATA0003")), false),
              2);
    db::TemplateBuilder(db::SchemaCatalog::loadFolder(SCHEMA_DIR)).build(tmp.file(QStringLiteral("program")));

    int seen = 0;
    QDirIterator it(tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++seen;
        const mode_t mode = testsupport::fileMode(path);
        if (path.endsWith(QLatin1String("DATA0001/A.DBF")))
            continue;   // the older template itself
        EXPECT_EQ(mode & 07, 0u) << qPrintable(path) << " " << std::oct << mode;
    }
    EXPECT_GT(seen, 20);
    EXPECT_EQ(testsupport::fileMode(tmp.file(QStringLiteral("DATA0001"))), 0750u);   // 0770 narrowed by the umask

    // The programs' own umask gives the group what the owner has.
    ::umask(FileModes::ProcessUmask);
    ASSERT_TRUE(FileModes::makePath(tmp.file(QStringLiteral("DATA0002"))));
    db::DbfFile::create(tmp.file(QStringLiteral("DATA0002/B.DBF")), {{"NAZOV", 'C', 10, 0}}, db::CodePage::Cp852);
    EXPECT_EQ(testsupport::fileMode(tmp.file(QStringLiteral("DATA0002"))), 0770u);
    EXPECT_EQ(testsupport::fileMode(tmp.file(QStringLiteral("DATA0002/B.DBF"))), 0660u);
}

TEST(FileModes, ACopyTakesTheFileModeNotTheSources)
{
    testsupport::TempFolder tmp;
    const QString source = tmp.write(QStringLiteral("sablona.txt"), "text");
    ::chmod(QFile::encodeName(source).constData(), 0644);
    ASSERT_TRUE(FileModes::copyFile(source, tmp.file(QStringLiteral("kopia.txt"))));
    EXPECT_EQ(testsupport::fileMode(tmp.file(QStringLiteral("kopia.txt"))), 0660u);
    EXPECT_EQ(tmp.read(QStringLiteral("kopia.txt")), QByteArray("text"));
    EXPECT_FALSE(FileModes::copyFile(tmp.file(QStringLiteral("missing")), tmp.file(QStringLiteral("x"))));
}
