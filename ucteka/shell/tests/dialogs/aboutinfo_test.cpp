#include "ucteka/shell/dialogs/aboutinfo.h"
#include "ucteka/shell/dialogs/oapform.h"
#include "ucteka/shell/dialogs/uvodform.h"

#include "testapplication.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using shell::AboutInfo;

TEST(AboutInfo, DaysSinceChangeCutToWholeDays)
{
    const QDate today(2024, 6, 15);
    EXPECT_EQ(AboutInfo::DaysSinceChange(QDateTime(today.addDays(-400), QTime(0, 0)), today), 400);
    EXPECT_EQ(AboutInfo::DaysSinceChange(QDateTime(today.addDays(-400), QTime(10, 0)), today), 399);
    EXPECT_TRUE(AboutInfo::isOutdated(400));
    EXPECT_FALSE(AboutInfo::isOutdated(365));
    EXPECT_EQ(AboutInfo::DaysSinceChange(QDateTime(today.addDays(-1), QTime(15, 30)), today), 0);
}

TEST(AboutInfo, LanguageNamesAndOsLine)
{
    EXPECT_EQ(AboutInfo::LanguageNameOfLcid(QStringLiteral(" 1051 ")), QStringLiteral("Slovak - Slovakia"));
    EXPECT_EQ(AboutInfo::LanguageNameOfLcid(QStringLiteral("1063")), QStringLiteral("Lithuanian - Lithuanian"));
    EXPECT_EQ(AboutInfo::LanguageNameOfLcid(QStringLiteral("9999")), QString());
    EXPECT_EQ(AboutInfo::LanguageNameOfLcid(QStringLiteral("abc")), QString());
    shell::TOS os;
    os.Name = QStringLiteral("Debian ");
    os.Architecture = QStringLiteral("x86_64 ");
    os.Language = AboutInfo::LanguageNameOfLcid(QStringLiteral("1051"));
    EXPECT_EQ(AboutInfo::OSDescription(os), QStringLiteral("Debian x86_64 (Slovak - Slovakia)"));
    os.Language = AboutInfo::LanguageNameOfLcid(QStringLiteral("9999"));
    EXPECT_TRUE(AboutInfo::OSDescription(os).endsWith(QStringLiteral("()")));
}

TEST(TOApForm, FillsLabelsAndSplashHasNoButton)
{
    uitest::application();
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Ucteka"));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 6, 15).addDays(-400), QTime(0, 0)), QFileDevice::FileModificationTime));
    f.close();

    shell::TOApForm::Facts facts;
    facts.version = QStringLiteral("24.10");
    facts.programFile = program;
    facts.programFolder = dir.path() + u'/';
    facts.firm = 0;
    facts.today = QDate(2024, 6, 15);
    facts.os = QStringLiteral("Debian x86_64 (Slovak - Slovakia)");

    shell::TOApForm about(facts);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programe"));
    EXPECT_EQ(about.lblVerzia->text(), QStringLiteral("24.10"));
    EXPECT_EQ(about.lblDni->text(), QStringLiteral("400"));
    EXPECT_TRUE(about.lblDni->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(about.lblFirma->text().isEmpty());   // no firm open: no number, no error
    EXPECT_EQ(about.lblOS->text(), QStringLiteral("OS : Debian x86_64 (Slovak - Slovakia)"));
    ASSERT_NE(about.findChild<QPushButton*>(QStringLiteral("btnZavriet")), nullptr);

    facts.firm = 3;
    shell::TUvodForm splash(facts);
    EXPECT_EQ(splash.findChild<QPushButton*>(QStringLiteral("btnZavriet")), nullptr);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.lblFirma->text(), QStringLiteral("3"));
}
