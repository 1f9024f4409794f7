#include "ucteka/data/passwordcodec.h"
#include "ucteka/data/dateformatsettings.h"

#include <gtest/gtest.h>

using data::DateFormatSettings;
using data::PasswordCodec;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(PasswordCodec, ScrambledValuesReadBackTrimmedAndCutToTen)
{
    const struct {
        const char* plain;
        const char* read;
    } cases[] = {{"2", "2"}, {"tajné", "tajné"}, {"0123456789AB", "0123456789"}, {"", ""}};
    for (const auto& c : cases) {
        const QString stored = PasswordCodec::KodHeslo(u(c.plain));
        ASSERT_EQ(stored.size(), 20);
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(stored[i].unicode() >= 1 && stored[i].unicode() <= 30);
        EXPECT_EQ(PasswordCodec::DeKodHeslo(stored), u(c.read));
        // The table drops trailing spaces of what it stores.
        QString dropped = stored;
        while (dropped.endsWith(u' '))
            dropped.chop(1);
        EXPECT_EQ(PasswordCodec::DeKodHeslo(dropped), u(c.read));
    }
    EXPECT_EQ(PasswordCodec::DeKodHeslo(QString()), QString());
}

TEST(PasswordCodec, PasswordsAreStoredAsDigestsAndCheckedExactly)
{
    const QString stored = PasswordCodec::storePassword(u("Heslo1"));
    EXPECT_EQ(stored.size(), 20);
    EXPECT_TRUE(PasswordCodec::isDigest(stored));
    EXPECT_FALSE(stored.contains(u("Heslo1")));
    EXPECT_NE(stored, PasswordCodec::storePassword(u("Heslo1")));   // salted
    EXPECT_TRUE(PasswordCodec::matches(stored, u("Heslo1")));
    EXPECT_FALSE(PasswordCodec::matches(stored, u("heslo1")));      // letter case counts
    EXPECT_FALSE(PasswordCodec::matches(stored, u("Heslo")));
    EXPECT_TRUE(PasswordCodec::storePassword(QString()).isEmpty());
    EXPECT_FALSE(PasswordCodec::hasPassword(QString()));
    EXPECT_TRUE(PasswordCodec::hasPassword(stored));
}

TEST(PasswordCodec, MainPasswordOfTenCharactersAcceptsLongerTypedText)
{
    const QString ten = u("0123456789");
    for (const QString& stored : {PasswordCodec::storePassword(ten), PasswordCodec::KodHeslo(ten), ten}) {
        const bool plain = stored == ten;
        EXPECT_TRUE(PasswordCodec::matchesMainPassword(stored, ten, plain));
        EXPECT_TRUE(PasswordCodec::matchesMainPassword(stored, ten + u("X"), plain));
        EXPECT_TRUE(PasswordCodec::matchesMainPassword(stored, ten + u("XY"), plain));
        EXPECT_FALSE(PasswordCodec::matchesMainPassword(stored, u("012345678"), plain));
        EXPECT_FALSE(PasswordCodec::matches(stored, ten + u("X"), plain));
    }
    // A shorter main password gets no such allowance.
    const QString five = PasswordCodec::storePassword(u("abcde"));
    EXPECT_TRUE(PasswordCodec::matchesMainPassword(five, u("abcde")));
    EXPECT_FALSE(PasswordCodec::matchesMainPassword(five, u("abcdeXXXXXX")));
    // A password set longer than ten characters is kept as its first ten.
    const QString twelve = PasswordCodec::storePassword(u("abcdefghijkl"));
    EXPECT_TRUE(PasswordCodec::matchesMainPassword(twelve, u("abcdefghijkl")));
}

TEST(DateFormatSettings, ShortFormatsAreCompleted)
{
    const struct {
        const char* locale;
        char16_t sep;
        const char* mask;
        const char* shortFormat;
        const char* twoDigit;
    } cases[] = {
        {"d.M.yy", u'.', "!99/99/9999;1;_", "dd.MM.yyyy", "dd.MM.yy"},
        {"dd.MM.yyyy", u'.', "!99/99/9999;1;_", "dd.MM.yyyy", "dd.MM.yy"},
        {"yy-M-d", u'-', "!9999/99/99;1;_", "yyyy-MM-dd", "yy-MM-dd"},
        {"d. MMM yyyy", u'.', "!99/99/9999;1;_", "dd.mm.yyyy", "dd.mm.yy"},
        {"yyyy MMM d", u'.', "!9999/99/99;1;_", "yyyy.mm.dd", "yy.mm.dd"},
        {"d.m.rr", u'.', "!99/99/9999;1;_", "dd.mm.rrrr", "dd.mm.rr"},
    };
    for (const auto& c : cases) {
        const auto s = DateFormatSettings::fromLocale(u(c.locale), QChar(c.sep));
        EXPECT_EQ(s.DateEditMask, u(c.mask)) << c.locale;
        EXPECT_EQ(s.ShortDateFormat, u(c.shortFormat)) << c.locale;
        EXPECT_EQ(s.TwoDigitYearFormat, u(c.twoDigit)) << c.locale;
    }
    // Without a four-letter year the earlier two-digit format stays.
    EXPECT_EQ(DateFormatSettings::fromLocale(u("d/M/y"), u'/', u("keep")).TwoDigitYearFormat, u("keep"));
}

}  // namespace
