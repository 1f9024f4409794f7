#include "shellfixture.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/startupoptions.h"

#include <gtest/gtest.h>

using shell::StartupOptions;

TEST(StartupOptionsTest, OptionsAreReadInAnyCaseAndPosition)
{
    const StartupOptions o = StartupOptions::parse({"fir:3", "cz", "Date:15.3.2026", "lah", "test"});
    EXPECT_TRUE(o.czech());
    EXPECT_EQ(o.countryCode(), 1);
    EXPECT_EQ(o.firm, 3);
    EXPECT_EQ(o.date, QDate(2026, 3, 15));
    EXPECT_TRUE(o.developerMode);
    EXPECT_TRUE(o.toolBarHidden);
    EXPECT_TRUE(o.testMode);

    const StartupOptions d = StartupOptions::parse({});
    EXPECT_FALSE(d.czech());
    EXPECT_EQ(d.countryCode(), 2);
    EXPECT_EQ(d.firm, -1);
    EXPECT_FALSE(d.date.isValid());
    EXPECT_FALSE(d.developerMode);

    EXPECT_EQ(StartupOptions::parse({"DATE:1.2.26"}).date, QDate(2026, 2, 1));
    EXPECT_FALSE(StartupOptions::parse({"DATE:bad"}).date.isValid());
    EXPECT_EQ(StartupOptions::parse({"FIR:x"}).firm, -1);
}

// A wrong option is named, left out, and the rest still counts; "--help" lists them all.
TEST(StartupOptionsTest, WrongOptionsAreNamedAndHelpListsTheOptions)
{
    struct Case {
        const char* arg;
        const char* problem;   // a part of the sentence; empty: no problem
    };
    const Case cases[] = {
        {"DATE:31.2.2026", "Dátum v parametri „DATE:31.2.2026“ nie je platný"},
        {"date:garbage", "Dátum v parametri „date:garbage“"},
        {"DATE:", "Dátum v parametri „DATE:“"},
        {"FIR:x", "Číslo firmy v parametri „FIR:x“ nie je platné."},
        {"FIR:-2", "Číslo firmy v parametri „FIR:-2“"},
        {"nonsense", "Neznámy parameter „nonsense“ bol vynechaný."},
        {"FIR:0", ""},
        {"/ekasalog", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        const StartupOptions o = StartupOptions::parse({QString::fromUtf8(c.arg), QStringLiteral("CZ")});
        EXPECT_TRUE(o.czech());
        if (*c.problem) {
            ASSERT_EQ(o.problems.size(), 1);
            EXPECT_TRUE(o.problems.first().startsWith(QString::fromUtf8(c.problem))) << o.problems.first().toStdString();
        } else {
            EXPECT_TRUE(o.problems.isEmpty());
        }
    }
    EXPECT_TRUE(StartupOptions::asksForHelp({"SK", "--help"}));
    EXPECT_TRUE(StartupOptions::asksForHelp({"/?"}));
    EXPECT_FALSE(StartupOptions::asksForHelp({"SK"}));
    const QString help = StartupOptions::helpText();
    for (const char* option : {"SK", "CZ", "DATE:", "FIR:", "LA ", "LAH", "TEST", "AD ", "/EKASALOG", "--help"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

using ShellFixtureTest = shelltest::ShellFixture;

TEST_F(ShellFixtureTest, OpensTheDemoFirmAsTheAdministrator)
{
    EXPECT_EQ(dm().AktFirma, 1);
    EXPECT_EQ(ctx().userId(), 1);
    EXPECT_TRUE(ctx().administrator());
    EXPECT_FALSE(ctx().singleEntry());
    EXPECT_FALSE(ctx().rightsMode());
    reopen(common::CountryVariant::Czech, QStringLiteral("J"));
    EXPECT_EQ(dm().AktFirma, 2);
    EXPECT_TRUE(ctx().singleEntry());
    EXPECT_TRUE(ctx().czech());
}
