#include "ucteka/shell/appexceptiontext.h"
#include "ucteka/shell/mainwindowrules.h"
#include "ucteka/shell/mainwindowtools.h"

#include <gtest/gtest.h>

using shell::MainWindowRules;
using shell::MainWindowTools;

TEST(MainWindowRulesTest, MenusFollowTheProgramTypeAndCountry)
{
    const auto skSingle = MainWindowRules::menuVisibility(false, false, true);
    EXPECT_TRUE(skSingle.isVisible("PenDeMI"));
    EXPECT_FALSE(skSingle.isVisible("UcDeMI"));
    EXPECT_FALSE(skSingle.isVisible("NepenOpMI"));   // non-cash operations only in the Czech variant
    EXPECT_TRUE(skSingle.isVisible("EUROKalkulackaMI"));
    EXPECT_FALSE(skSingle.isVisible("miEET"));
    EXPECT_FALSE(skSingle.isVisible("eKasaMI"));

    const auto czSingle = MainWindowRules::menuVisibility(true, false, true);
    EXPECT_TRUE(czSingle.isVisible("NepenOpMI"));
    EXPECT_TRUE(czSingle.isVisible("bar2/9"));
    EXPECT_TRUE(czSingle.isVisible("miEET"));
    EXPECT_FALSE(czSingle.isVisible("EUROKalkulackaMI"));

    const auto skDouble = MainWindowRules::menuVisibility(false, true, false);
    EXPECT_TRUE(skDouble.isVisible("UcDeMI"));
    EXPECT_TRUE(skDouble.isVisible("bar0/1"));
    EXPECT_FALSE(skDouble.isVisible("PenDeMI"));
    EXPECT_TRUE(skDouble.isVisible("eKasaMI"));
    EXPECT_FALSE(skDouble.isVisible("KnihaJazdMI"));
}

TEST(MainWindowRulesTest, PlacementIsKeptOnTheScreen)
{
    const QSize screen(1920, 1080);
    using S = MainWindowRules::Stored;
    EXPECT_TRUE(MainWindowRules::fromFirmList(S{-1000, 0, 0, 0}, screen).maximised);
    EXPECT_FALSE(MainWindowRules::fromFirmList(S{10, 10, 0, 500}, screen).apply);      // width 0
    EXPECT_FALSE(MainWindowRules::fromFirmList(S{1800, 10, 300, 500}, screen).apply);  // off the screen
    EXPECT_EQ(MainWindowRules::fromFirmList(S{10, 20, 800, 600}, screen).rect, QRect(10, 20, 800, 600));

    const auto user = MainWindowRules::fromUserRecord(S{-700, 5, 800, 600});
    EXPECT_TRUE(user.maximised);
    EXPECT_EQ(user.rect.left(), 0);

    EXPECT_EQ(MainWindowRules::minimumWidth(false, 150, 3, 20), 687);
    EXPECT_EQ(MainWindowRules::minimumWidth(true, 150, 3, 20), 803);

    EXPECT_EQ(MainWindowRules::userPanelText(1, "x", "y"), QString::fromUtf8("Užívateľ č. 1: Správca"));
    EXPECT_EQ(MainWindowRules::userPanelText(3, "Ján", "Novák"), QString::fromUtf8("Užívateľ č. 3: Ján Novák"));
}

TEST(MainWindowRulesTest, EngineMessagesAreTranslated)
{
    struct Case {
        const char* in;
        bool engine;
        int code;
        bool mail;
        const char* out;
    } cases[] = {
        {"Record locked by another user. Table: X", false, 0, false, "Dáta sú uzamknuté iným užívateľom. 1"},
        {"File is locked", false, 0, false, "Dáta sú uzamknuté iným užívateľom. 2"},
        {"Record/Key deleted.", false, 0, false, "Záznam/kľúč je zmazaný"},
        {"Key violation.", true, 99, false, "Duplicitný záznam."},
        {"'31.02.2026' is not a valid date", false, 0, false, "'31.02.2026' nie je platný dátum"},
        {"is not a valid date", false, 0, false, "is not a valid date"},
        {"'x' is not a valid date!", false, 0, false, "'x' is not a valid date!"},
        {"Couldn't perform the edit", true, 10259, false, "Nedá sa uložiť pretože iný uživateľ zmenil stav záznamu."},
        {"Something else", true, 1, false, "Something else"},
        {"Login failed", false, 0, true, "Nastal problém pri odosielaní mailu\r\nLogin failed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::TranslateExceptionMessage({QString::fromUtf8(c.in), c.engine, c.code, c.mail}),
                  QString::fromUtf8(c.out))
            << c.in;
}

TEST(MainWindowRulesTest, VatWarningsEdiAndTools)
{
    EXPECT_EQ(MainWindowTools::vatWarningText(3, 230),
              QString::fromUtf8("Základná sadzba DPH nie je nastavená na aktuálnu hodnotu 23,0% !"));
    EXPECT_EQ(MainWindowTools::vatWarningText(3, 20),
              QString::fromUtf8("Základná sadzba DPH nie je nastavená na aktuálnu hodnotu 20,0% !"));
    EXPECT_TRUE(MainWindowTools::vatWarningOpensSettings(2));
    EXPECT_FALSE(MainWindowTools::vatWarningOpensSettings(3));

    EXPECT_TRUE(MainWindowTools::isEdiMessage("sys+ORDERS:D"));
    EXPECT_FALSE(MainWindowTools::isEdiMessage("XSYS ORDERS"));
    MainWindowTools::EdiCounts c;
    MainWindowTools::countEdiMessage("SYS ORDERS", "", c);
    MainWindowTools::countEdiMessage("SYS APERAK", QString(29, u' ') + "IV", c);
    MainWindowTools::countEdiMessage("SYS APERAK", QString(29, u' ') + "DQ ", c);
    MainWindowTools::countEdiMessage("SYS APERAK", QString(29, u' ') + "XX", c);
    EXPECT_EQ(c.orders, 1);
    EXPECT_EQ(c.invoiceAcks, 1);
    EXPECT_EQ(c.despatchAcks, 1);

    EXPECT_FALSE(MainWindowTools::remoteHelpOutdated(true, 15, 57, false));
    EXPECT_TRUE(MainWindowTools::remoteHelpOutdated(true, 15, 56, false));
    EXPECT_TRUE(MainWindowTools::remoteHelpOutdated(true, 10, 99, true));
    EXPECT_TRUE(MainWindowTools::manualFile("/nonexistent", true).endsWith("ManualJU.pdf"));
    EXPECT_EQ(MainWindowTools::trendoArguments("/p", 3, false).last(), "PROGMODUL=\"PFS\"");
}
