// The marker of a running program file: in the user's own runtime folder, never through a link.

#include "ucteka/core/runningmarker.h"

#include "tests/support/filemode.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using core::RunningMarker;

namespace {

const QString kProgram = QStringLiteral("/opt/ucteka/Ucteka");

// Sets an environment variable for the test's length.
struct Env {
    Env(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~Env()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    const char* name_;
    QByteArray old_;
    bool had_;
};


}  // namespace

TEST(RunningMarker, LiesInTheRuntimeFolderOrAPrivateOneNeverInTheCommonTemporaryFolder)
{
    testsupport::TempFolder tmp;
    const QString runtime = tmp.file(QStringLiteral("run"));
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    Env xdgRuntime("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    Env xdgCache("XDG_CACHE_HOME", QFile::encodeName(tmp.file(QStringLiteral("cache"))));
    Env tmpdir("TMPDIR", QFile::encodeName(tmp.file(QStringLiteral("common"))));

    EXPECT_EQ(RunningMarker::fileName(kProgram), QStringLiteral("RUNNING_FILE_-opt-ucteka-Ucteka"));
    EXPECT_EQ(RunningMarker::fileName(QString(300, u'a')).size(), 200);
    {
        RunningMarker marker;
        EXPECT_TRUE(marker.take(kProgram));
        EXPECT_TRUE(QFileInfo(QDir(runtime).filePath(RunningMarker::fileName(kProgram))).isFile());
    }

    // A runtime folder others may enter is not the user's own: a private one under the cache.
    ::chmod(QFile::encodeName(runtime).constData(), 0777);
    const QString own = RunningMarker::folder();
    EXPECT_EQ(own, tmp.file(QStringLiteral("cache/Zelk/Ucteka/run")));
    EXPECT_EQ(testsupport::fileMode(own), 0700u);
    Env noRuntime("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_EQ(RunningMarker::folder(), own);
    RunningMarker marker;
    EXPECT_TRUE(marker.take(kProgram));
    EXPECT_TRUE(QFileInfo(QDir(own).filePath(RunningMarker::fileName(kProgram))).isFile());
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("common"))));
}

TEST(RunningMarker, APlantedLinkIsNotFollowed)
{
    testsupport::TempFolder tmp;
    const QString runtime = tmp.file(QStringLiteral("run"));
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    Env xdgRuntime("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString victim = tmp.file(QStringLiteral("victim"));
    ASSERT_TRUE(QFile::link(victim, QDir(runtime).filePath(RunningMarker::fileName(kProgram))));

    RunningMarker marker;
    EXPECT_FALSE(marker.take(kProgram));
    EXPECT_FALSE(QFileInfo::exists(victim));
}
