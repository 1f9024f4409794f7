// What the program itself writes at start: run as a separate process, with the umask of an
// ordinary session.

#include "tests/support/filemode.h"
#include "tests/support/tempfolder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#ifdef UCTEKA_PROGRAM

TEST(ProgramStart, TheDemoInstallationIsTheGroupsAndClosedToOthers)
{
    testsupport::TempFolder tmp;
    const QString demo = tmp.file(QStringLiteral("demo"));
    const mode_t before = ::umask(022);
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), tmp.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.file(QStringLiteral("config")));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(UCTEKA_PROGRAM), {QStringLiteral("--create-demo"), demo});
    ::umask(before);
    ASSERT_TRUE(program.waitForFinished(120000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAll().toStdString();

    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("/DATASPOL/ucteka.key")).isFile());
    int files = 0, folders = 0;
    QDirIterator it(demo, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const mode_t mode = testsupport::fileMode(path);
        if (it.fileInfo().isDir()) {
            ++folders;
            EXPECT_EQ(mode, 0770u) << qPrintable(path) << " " << std::oct << mode;
        } else {
            ++files;
            EXPECT_EQ(mode, 0660u) << qPrintable(path) << " " << std::oct << mode;
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_GT(folders, 4);
}

#endif
