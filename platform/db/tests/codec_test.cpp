#include "db/codec.h"

#include <gtest/gtest.h>

#include <cstring>

using db::Codec;
using db::CodePage;

namespace {

QByteArray bytes(std::initializer_list<unsigned char> b)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), qsizetype(b.size()));
}

const QString kLetters = QStringLiteral("áäčďéíĺľňóôŕšťúýžÁČŠŽěřůĚŘŮ");

}  // namespace

TEST(Codec, SlovakAndCzechLettersRoundTripInBothCodePages)
{
    for (CodePage cp : {CodePage::Cp852, CodePage::Cp1250}) {
        const Codec& c = Codec::get(cp);
        ASSERT_EQ(c.codePage(), cp);
        const QByteArray enc = c.encode(kLetters);
        ASSERT_EQ(enc.size(), kLetters.size());
        EXPECT_FALSE(enc.contains('?')) << int(cp);
        EXPECT_EQ(c.decode(enc.constData(), int(enc.size())), kLetters) << int(cp);
        for (QChar ch : kLetters)
            EXPECT_TRUE(c.canEncode(ch)) << int(cp) << ' ' << int(ch.unicode());
    }
}

TEST(Codec, KnownBytePositions)
{
    struct Case { CodePage cp; QString text; QByteArray bytes; };
    const Case cases[] = {
        {CodePage::Cp852, QStringLiteral("čČšŠžŽ"), bytes({0x9F, 0xAC, 0xE7, 0xE6, 0xA7, 0xA6})},
        {CodePage::Cp852, QStringLiteral("áéíóúý"), bytes({0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0xEC})},
        {CodePage::Cp852, QStringLiteral("ôľĺŕňťď"), bytes({0x93, 0x96, 0x92, 0xEA, 0xE5, 0x9C, 0xD4})},
        {CodePage::Cp852, QStringLiteral("ěřůĚŘŮ"), bytes({0xD8, 0xFD, 0x85, 0xB7, 0xFC, 0xDE})},
        {CodePage::Cp1250, QStringLiteral("čČšŠžŽ"), bytes({0xE8, 0xC8, 0x9A, 0x8A, 0x9E, 0x8E})},
        {CodePage::Cp1250, QStringLiteral("€„“–"), bytes({0x80, 0x84, 0x93, 0x96})},
        {CodePage::Cp1250, QStringLiteral("ěřůĚŘŮ"), bytes({0xEC, 0xF8, 0xF9, 0xCC, 0xD8, 0xD9})},
    };
    for (const Case& k : cases) {
        const Codec& c = Codec::get(k.cp);
        EXPECT_EQ(c.encode(k.text), k.bytes) << k.text.toStdString();
        EXPECT_EQ(c.decode(k.bytes.constData(), int(k.bytes.size())), k.text);
    }
}

// Every defined byte must come back as itself: catches a wrong or duplicated table entry.
TEST(Codec, EveryDefinedByteRoundTrips)
{
    for (CodePage cp : {CodePage::Cp852, CodePage::Cp1250, CodePage::Raw}) {
        const Codec& c = Codec::get(cp);
        int undefined = 0;
        for (int b = 0; b < 256; ++b) {
            const char16_t u = c.toUnicode(static_cast<unsigned char>(b));
            if (u == 0xFFFD) {
                ++undefined;
                continue;
            }
            EXPECT_EQ(static_cast<unsigned char>(c.fromUnicode(u)), b) << int(cp) << " byte " << b;
        }
        EXPECT_EQ(undefined, cp == CodePage::Cp1250 ? 5 : 0) << int(cp);
    }
}

TEST(Codec, RawKeepsArbitraryBytes)
{
    const Codec& raw = Codec::get(CodePage::Raw);
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = raw.decode(all.constData(), 256);
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(text[b].unicode(), b);
    EXPECT_EQ(raw.encode(text), all);
    EXPECT_EQ(raw.encode(QStringLiteral("čx")), QByteArray("?x"));
}

TEST(Codec, Cp1250UndefinedBytesReadAsReplacementAndAreNeverWritten)
{
    const Codec& c = Codec::get(CodePage::Cp1250);
    const QByteArray undefined = bytes({0x81, 0x83, 0x88, 0x90, 0x98});
    const QString text = c.decode(undefined.constData(), int(undefined.size()));
    EXPECT_EQ(text, QString(5, QChar(0xFFFD)));
    EXPECT_EQ(c.encode(text), QByteArray("?????"));
    EXPECT_FALSE(c.canEncode(QChar(0xFFFD)));
}

TEST(Codec, CharactersTheCodePageLacks)
{
    struct Case { CodePage cp; QString text; QByteArray expected; };
    const Case cases[] = {
        // 852 has no typographic quotes or dashes: ASCII look-alikes; no euro sign at all.
        {CodePage::Cp852, QStringLiteral("„a“ – b ‘c’ €"), QByteArray("\"a\" - b 'c' ?")},
        {CodePage::Cp852, QStringLiteral("Жx"), QByteArray("?x")},
        {CodePage::Cp1250, QStringLiteral("Ж░"), QByteArray("??")},
        // A character outside the BMP is one '?', not two.
        {CodePage::Cp1250, QStringLiteral("a\U0001F600b"), QByteArray("a?b")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Codec::get(k.cp).encode(k.text), k.expected) << k.text.toStdString();
    EXPECT_FALSE(Codec::get(CodePage::Cp852).canEncode(QChar(0x201E)));
    EXPECT_FALSE(Codec::get(CodePage::Cp852).canEncode(QChar(0x20AC)));
    EXPECT_TRUE(Codec::get(CodePage::Cp852).canEncode(QChar(0x2592)));   // ▒, box graphics
    EXPECT_FALSE(Codec::get(CodePage::Cp1250).canEncode(QChar(0x2592)));
}

TEST(Codec, EncodeIntoPadsOrRefuses)
{
    const Codec& c = Codec::get(CodePage::Cp852);
    char buf[8];

    std::memset(buf, 'X', sizeof buf);
    ASSERT_TRUE(c.encodeInto(u"Šľ", buf, 5));
    EXPECT_EQ(QByteArray(buf, 6), bytes({0xE6, 0x96, ' ', ' ', ' ', 'X'}));

    std::memset(buf, 'X', sizeof buf);
    ASSERT_TRUE(c.encodeInto(u"abcde", buf, 5));
    EXPECT_EQ(QByteArray(buf, 6), QByteArray("abcdeX"));

    // Too long: nothing written, so the stored value stays as it was.
    std::memset(buf, 'X', sizeof buf);
    EXPECT_FALSE(c.encodeInto(u"abcdef", buf, 5));
    EXPECT_EQ(QByteArray(buf, 8), QByteArray(8, 'X'));

    // Two UTF-16 units, one character: fits one byte.
    ASSERT_TRUE(c.encodeInto(QStringView(u"\U0001F600"), buf, 1));
    EXPECT_EQ(buf[0], '?');

    ASSERT_TRUE(c.encodeInto(u"", buf, 3));
    EXPECT_EQ(QByteArray(buf, 3), QByteArray("   "));
}

TEST(Codec, DecodeTrimmedDropsOnlyTrailingBlanksAndNuls)
{
    const Codec& c = Codec::get(CodePage::Cp852);
    const char field[] = {' ', 'a', '\0', (char)0x9F, ' ', '\0', ' ', '\0'};
    EXPECT_EQ(c.decodeTrimmed(field, 8), QStringLiteral(" a") + QChar(0) + QChar(u'č'));
    EXPECT_EQ(c.decode(field, 3), QStringLiteral(" a") + QChar(0));
    EXPECT_TRUE(c.decodeTrimmed("    ", 4).isEmpty());
    EXPECT_TRUE(c.decodeTrimmed("", 0).isEmpty());
}

TEST(Codec, LanguageDriver)
{
    struct Case { quint8 ldid; CodePage fallback; CodePage expected; };
    const Case cases[] = {
        {0x87, CodePage::Raw, CodePage::Cp852},
        {0x64, CodePage::Raw, CodePage::Cp852},
        {0xC8, CodePage::Cp852, CodePage::Cp1250},
        {0x00, CodePage::Cp852, CodePage::Cp852},
        {0x00, CodePage::Raw, CodePage::Raw},
        {0x03, CodePage::Cp1250, CodePage::Cp1250},   // a 1252 table: not ours, caller decides
    };
    for (const Case& k : cases)
        EXPECT_EQ(Codec::fromLanguageDriver(k.ldid, k.fallback), k.expected) << int(k.ldid);
    EXPECT_EQ(Codec::languageDriver(CodePage::Cp852), 0x87);
    EXPECT_EQ(Codec::languageDriver(CodePage::Cp1250), 0xC8);
    EXPECT_EQ(Codec::languageDriver(CodePage::Raw), 0x00);
    for (CodePage cp : {CodePage::Cp852, CodePage::Cp1250})
        EXPECT_EQ(Codec::fromLanguageDriver(Codec::languageDriver(cp), CodePage::Raw), cp);
}
