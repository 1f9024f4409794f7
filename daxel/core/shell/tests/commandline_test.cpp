// The command line: keys as case-free prefixes, the last one winning, and what makes a
// start fail.
#include "daxel/core/shell/commandline.h"
#include "tests/support/tempfolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace daxel;

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    QStringList base() const
    {
        return {QStringLiteral("DBDIR=") + dir.path(), QStringLiteral("CFGDIR=") + dir.path(), QStringLiteral("USER=Ján"),
                QStringLiteral("BKHWND=0"), QStringLiteral("BKTYPE=D")};
    }
    testsupport::TempFolder dir;
};

TEST_F(CommandLineTest, FindParamMatchesPrefixesWithoutCaseAndTakesTheLast)
{
    QString value;
    EXPECT_TRUE(FindParam({QStringLiteral("user=a"), QStringLiteral("USER=b")}, QStringLiteral("USER="), value));
    EXPECT_EQ(value, QStringLiteral("b"));
    EXPECT_FALSE(FindParam({QStringLiteral("USERX=a")}, QStringLiteral("USER="), value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(CommandLineTest, StartSettings)
{
    struct Case {
        QStringList extra;
        bool ok;
        int kind;
        int country;
        bool pw;
    };
    const Case cases[] = {
        {{}, true, 2, 0, false},
        {{QStringLiteral("bktype=s")}, true, 1, 0, false},
        {{QStringLiteral("BKTYPE=t"), QStringLiteral("COUNTRY=sk")}, true, 3, 1, false},
        {{QStringLiteral("COUNTRY=CZ")}, true, 2, 0, false},
        {{QStringLiteral("BKTYPE=X")}, false, 0, 0, false},
        {{QStringLiteral("BKHWND=12a")}, false, 2, 0, false},      // not a decimal token: missing
        {{QStringLiteral("PW=")}, true, 2, 0, true},                // empty password still selects Firebird
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(base() + c.extra);
        SCOPED_TRACE(c.extra.join(u' ').toStdString());
        EXPECT_EQ(line.ok(), c.ok);
        EXPECT_EQ(line.settings.BookkeepingKind, c.kind);
        EXPECT_EQ(line.settings.CountryVariant, c.country);
        EXPECT_EQ(line.settings.PwMode, c.pw);
    }
    const CommandLine line = ParseCommandLine(base());
    EXPECT_EQ(line.UserName, QStringLiteral("Ján"));
    EXPECT_EQ(line.settings.HostWindow, QStringLiteral("0"));
    EXPECT_FALSE(line.settings.NoFirmFolder);
}

TEST_F(CommandLineTest, MissingKeysAndFolders)
{
    for (const char* dropped : {"DBDIR=", "CFGDIR=", "USER=", "BKHWND=", "BKTYPE="}) {
        QStringList args = base();
        args.removeIf([&](const QString& a) { return a.startsWith(QLatin1String(dropped)); });
        const CommandLine line = ParseCommandLine(args);
        EXPECT_FALSE(line.ok()) << dropped;
        EXPECT_EQ(StartupWarnings(line), QStringList(QStringLiteral("Chybné spustenie programu."))) << dropped;
    }
    const CommandLine missing =
        ParseCommandLine(base() << QStringLiteral("DBDIR=/nie/je") << QStringLiteral("FBDIR=/ani/tu"));
    EXPECT_EQ(StartupWarnings(missing), QStringList({QStringLiteral("Adresár /nie/je nebol nájdený !"),
                                                     QStringLiteral("Adresár /ani/tu nebol nájdený !")}));
    // In the Firebird mode the data location is a database name, not checked.
    EXPECT_TRUE(ParseCommandLine(base() << QStringLiteral("DBDIR=srv:/db/DATA0001.FDB") << QStringLiteral("PW=x")).ok());

    const CommandLine dot = ParseCommandLine(base() << QStringLiteral("DBDIR=."));
    EXPECT_TRUE(dot.ok());
    EXPECT_TRUE(dot.settings.NoFirmFolder);
    EXPECT_EQ(dot.DataDir, QDir::currentPath());
}

}  // namespace
