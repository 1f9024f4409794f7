#include "ucteka/shell/dialogs/aboutinfo.h"
#include "ucteka/shell/dialogs/oapform.h"
#include "ucteka/shell/dialogs/uvodform.h"
#include "ucteka/shell/programversion.h"

#include "testapplication.h"

#include <QDir>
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

TEST(AboutInfo, TheSystemLanguageIsNeverEmpty)
{
    struct Case {
        QLocale locale;
        int lcid;
        const char* name;
    };
    const Case cases[] = {
        {QLocale(QStringLiteral("sk_SK")), 1051, "Slovak - Slovakia"},
        {QLocale(QStringLiteral("cs_CZ")), 1029, "Czech - Czech Republic"},
        {QLocale(QStringLiteral("sk")), 1051, "Slovak - Slovakia"},
        {QLocale::c(), 1033, "English - United States"},              // the plain C locale of a console
        {QLocale(QLocale::German, QLocale::Liechtenstein), 0, "German - Liechtenstein"},
        {QLocale(QLocale::Welsh, QLocale::UnitedKingdom), 1106, "Welsh - United Kingdom"},
        {QLocale(QLocale::Zulu, QLocale::SouthAfrica), 0, "Zulu - South Africa"},   // not in the table: Qt's names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        int lcid = -1;
        QString name;
        AboutInfo::LanguageOfLocale(c.locale, lcid, name);
        EXPECT_EQ(lcid, c.lcid);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
    }
}

TEST(TOApForm, ShowsTheVersionOfTheStatusBar)
{
    uitest::application();
    EXPECT_EQ(shell::TOApForm::Facts::fromProgram().version, QString::fromLatin1(shell::ProgramVersionText));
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
    // The folder may wrap after a separator, never inside a folder's name.
    EXPECT_EQ(about.lblCesta->text().remove(QChar(0x200B)), QDir::toNativeSeparators(facts.programFolder));
    EXPECT_EQ(about.lblCesta->text().count(QChar(0x200B)), facts.programFolder.count(u'/'));
    ASSERT_NE(about.findChild<QPushButton*>(QStringLiteral("btnZavriet")), nullptr);

    facts.firm = 3;
    shell::TUvodForm splash(facts);
    EXPECT_EQ(splash.findChild<QPushButton*>(QStringLiteral("btnZavriet")), nullptr);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.lblFirma->text(), QStringLiteral("3"));
}
