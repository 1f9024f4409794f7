#include "ucteka/data/passwordcodec.h"
#include "ucteka/data/dateformatsettings.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <openssl/evp.h>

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

// The digests of these tests take the token cost; one test checks the program's own.
class PasswordDigest : public ::testing::Test {
protected:
    void SetUp() override { PasswordCodec::setTestCost(true); }
    void TearDown() override { PasswordCodec::setTestCost(false); }
};

// The salted SHA-256 digest that earlier versions stored: a marker, then base64 of a 3-byte
// salt and the first 11 bytes of SHA-256 iterated 20,000 times.
QString olderDigest(const QString& plain, const QByteArray& salt)
{
    QByteArray state = salt + plain.toUtf8();
    for (int i = 0; i < 20000; ++i)
        state = QCryptographicHash::hash(salt + state, QCryptographicHash::Sha256);
    return QString(plain.size() == 10 ? u'%' : u'#')
           + QString::fromLatin1((salt + state.left(11)).toBase64(QByteArray::OmitTrailingEquals));
}

TEST(PasswordCodec, DigestIsPbkdf2OfTheProgramsCostAndChecksExactly)
{
    PasswordCodec::setTestCost(false);   // as in a program, whatever ran before in this process
    const QString stored = PasswordCodec::storePassword(u("Heslo1"));
    ASSERT_EQ(stored.size(), 20);
    ASSERT_TRUE(PasswordCodec::isDigest(stored));
    // Recomputed apart from the codec: 32 bits of salt, then the first 80 bits of
    // PBKDF2-HMAC-SHA256 at 600,000 rounds.
    const QByteArray packed = QByteArray::fromBase64(stored.mid(1).toLatin1());
    ASSERT_EQ(packed.size(), 14);
    const QByteArray salt = packed.left(4);
    unsigned char expected[10];
    ASSERT_EQ(PKCS5_PBKDF2_HMAC("Heslo1", 6, reinterpret_cast<const unsigned char*>(salt.constData()), 4, 600000,
                                EVP_sha256(), 10, expected),
              1);
    EXPECT_EQ(packed.mid(4), QByteArray(reinterpret_cast<const char*>(expected), 10));
    EXPECT_TRUE(PasswordCodec::matches(stored, u("Heslo1")));
}

TEST_F(PasswordDigest, StoredAsSaltedDigestsAndCheckedExactly)
{
    const QString stored = PasswordCodec::storePassword(u("Heslo1"));
    EXPECT_EQ(stored.size(), 20);
    EXPECT_TRUE(PasswordCodec::isDigest(stored));
    EXPECT_FALSE(stored.contains(u("Heslo1")));
    EXPECT_NE(stored, PasswordCodec::storePassword(u("Heslo1")));   // salted
    EXPECT_TRUE(PasswordCodec::matches(stored, u("Heslo1")));
    EXPECT_FALSE(PasswordCodec::matches(stored, u("heslo1")));
    EXPECT_FALSE(PasswordCodec::matches(stored, u("Heslo")));
    EXPECT_TRUE(PasswordCodec::storePassword(QString()).isEmpty());
    EXPECT_FALSE(PasswordCodec::hasPassword(QString()));
    EXPECT_TRUE(PasswordCodec::hasPassword(stored));

    // A digest of the token cost is nothing to a program.
    PasswordCodec::setTestCost(false);
    EXPECT_TRUE(PasswordCodec::isDigest(stored));
    EXPECT_FALSE(PasswordCodec::matches(stored, u("Heslo1")));
}

TEST_F(PasswordDigest, OlderFormsCountAsPasswordsMatchNeverAndConvertToDigests)
{
    const struct {
        QString stored;
        bool plainText;
        const char* password;
    } cases[] = {
        {PasswordCodec::KodHeslo(u("tajné")), false, "tajné"},
        {u("staré"), true, "staré"},
        {olderDigest(u("Heslo1"), QByteArray("\x01\x02\x03", 3)), false, "Heslo1"},
        {olderDigest(u("0123456789"), QByteArray("abc", 3)), false, "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const QString password = u(c.password);
        EXPECT_TRUE(PasswordCodec::hasPassword(c.stored, c.plainText));
        EXPECT_FALSE(PasswordCodec::isDigest(c.stored));
        EXPECT_FALSE(PasswordCodec::matches(c.stored, password));
        const QString converted = PasswordCodec::upgraded(c.stored, c.plainText);
        EXPECT_TRUE(PasswordCodec::isDigest(converted));
        EXPECT_TRUE(PasswordCodec::matches(converted, password));
        EXPECT_FALSE(PasswordCodec::matches(converted, password + u("x")));
        EXPECT_EQ(PasswordCodec::upgraded(converted), converted);
        // The main password's ten-character rule survives the conversion.
        EXPECT_EQ(PasswordCodec::matchesMainPassword(converted, password + u("X")), password.size() == 10);
    }
    EXPECT_TRUE(PasswordCodec::upgraded(QString()).isEmpty());
}

TEST_F(PasswordDigest, MainPasswordOfTenCharactersAcceptsLongerTypedText)
{
    const QString ten = u("0123456789");
    const QString stored = PasswordCodec::storePassword(ten);
    EXPECT_TRUE(PasswordCodec::matchesMainPassword(stored, ten));
    EXPECT_TRUE(PasswordCodec::matchesMainPassword(stored, ten + u("X")));
    EXPECT_TRUE(PasswordCodec::matchesMainPassword(stored, ten + u("XY")));
    EXPECT_TRUE(PasswordCodec::matchesByTenRule(stored, ten + u("X")));
    EXPECT_FALSE(PasswordCodec::matchesByTenRule(stored, ten));
    EXPECT_FALSE(PasswordCodec::matchesMainPassword(stored, u("012345678")));
    EXPECT_FALSE(PasswordCodec::matches(stored, ten + u("X")));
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
