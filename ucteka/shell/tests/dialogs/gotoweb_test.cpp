#include "ucteka/shell/dialogs/gotoweb.h"

#include "tests/support/fakeoutsideprograms.h"

#include <gtest/gtest.h>

using shell::TGoToWeb;

namespace {

// Replaces the program finder for one test; the starts go to the fake outside programs.
class FinderDouble {
public:
    explicit FinderDouble(bool installed) : old_(TGoToWeb::finder)
    {
        TGoToWeb::finder = [installed](const QString& p) { return installed ? QStringLiteral("/usr/bin/") + p : QString(); };
    }
    ~FinderDouble() { TGoToWeb::finder = old_; }

private:
    TGoToWeb::Finder old_;
};

}  // namespace

TEST(TGoToWeb, AddressIsOneArgumentWhateverItHolds)
{
    const QString odd[] = {QStringLiteral("https://example.sk/a b?x=1&y=$(rm -rf ~);`id`"),
                           QStringLiteral("/home/účtovník/doklady/faktúra \"1\".pdf"), QStringLiteral("file:///tmp/a'b")};
    for (const QString& url : odd)
        EXPECT_EQ(TGoToWeb::browserArguments(url), QStringList{url});
    // Would be read as an option of the opener.
    EXPECT_TRUE(TGoToWeb::browserArguments(QStringLiteral("--help")).isEmpty());
    EXPECT_TRUE(TGoToWeb::browserArguments(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TGoToWeb::browserArguments(QStringLiteral("http://a\nb")).isEmpty());
}

TEST(TGoToWeb, MailtoEncodesAddressAndSubject)
{
    EXPECT_EQ(TGoToWeb::mailtoUrl(QStringLiteral("podpora@zelk.sk"), QString()),
              QStringLiteral("mailto:podpora@zelk.sk?subject="));
    EXPECT_EQ(TGoToWeb::mailtoUrl(QStringLiteral("a@b.sk"), QStringLiteral("Otázka & cena?")),
              QStringLiteral("mailto:a@b.sk?subject=Ot%C3%A1zka%20%26%20cena%3F"));
    // A "?" or "&" in the address cannot add a recipient of its own.
    EXPECT_EQ(TGoToWeb::mailtoUrl(QStringLiteral("a@b.sk?bcc=x@y.sk"), QString()),
              QStringLiteral("mailto:a@b.sk%3Fbcc%3Dx@y.sk?subject="));
    EXPECT_TRUE(TGoToWeb::mailArguments(QStringLiteral("-x@y"), QString()).isEmpty());
}

TEST(TGoToWeb, StartsDesktopOpenersOrReportsNone)
{
    {
        FinderDouble finder(true);
        testsupport::FakeOutsidePrograms launcher;
        TGoToWeb web;
        EXPECT_TRUE(web.IsAnyBrowser());
        web.setUrl(QStringLiteral("https://example.sk/?q=a b"));
        EXPECT_TRUE(web.Execute());
        web.setEMail(QStringLiteral("a@b.sk"));
        web.setEMailSubject(QStringLiteral("Dotaz"));
        EXPECT_TRUE(web.SendEMail());
        ASSERT_EQ(launcher.started().size(), 2u);
        EXPECT_EQ(launcher.started()[0].program, QStringLiteral("/usr/bin/xdg-open"));
        EXPECT_EQ(launcher.started()[0].arguments, QStringList{QStringLiteral("https://example.sk/?q=a b")});
        EXPECT_EQ(launcher.started()[1].program, QStringLiteral("/usr/bin/xdg-email"));
        EXPECT_EQ(launcher.started()[1].arguments, QStringList{QStringLiteral("mailto:a@b.sk?subject=Dotaz")});
    }
    {
        FinderDouble finder(false);
        testsupport::FakeOutsidePrograms launcher;
        TGoToWeb web;
        EXPECT_FALSE(web.IsAnyBrowser());
        EXPECT_FALSE(web.Execute());
        EXPECT_FALSE(web.SendEMail());
        EXPECT_TRUE(launcher.started().empty());
    }
}
