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
