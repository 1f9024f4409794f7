#include "db/codec.h"
#include "db/collation.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace db;

namespace {

// How an index compares a text part: key bytes, then the 0x00 terminator.
int compareByKey(const QString& a, const QString& b)
{
    std::string ka, kb;
    appendCollationKey(a, ka);
    ka.push_back('\0');
    appendCollationKey(b, kb);
    kb.push_back('\0');
    const int c = ka.compare(kb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

// Each text sorts strictly after the one before it.
TEST(Collation, OrderOfTheProgram)
{
    const std::vector<QString> ordered = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral(" a"),
        QString(QChar(0x02)),
        QString(QChar(0x1F)),
        QString(QChar(0x00)),
        QStringLiteral("!"),
        QStringLiteral("\""),
        QStringLiteral("#"),
        QStringLiteral("$"),
        QStringLiteral("-5"),
        QStringLiteral("0"),
        QStringLiteral("09"),
        QStringLiteral("1"),
        QStringLiteral("10"),
        QStringLiteral("9"),
        QStringLiteral("@"),
        QStringLiteral("A"),
        QStringLiteral("Ab"),
        QStringLiteral("ábc"),         // Á sorts with A
        QStringLiteral("Äz"),
        QStringLiteral("B"),
        QStringLiteral("Cesta"),
        QStringLiteral("Chata"),       // no CH letter: between Ce and Cy
        QStringLiteral("Cyril"),
        QStringLiteral("Czz"),
        QStringLiteral("čaj"),         // Č after every C-word
        QStringLiteral("Čzz"),
        QStringLiteral("Ćaa"),         // Ć after Č
        QStringLiteral("D"),
        QStringLiteral("Ďz"),
        QStringLiteral("Đa"),
        QStringLiteral("Ebe"),
        QStringLiteral("Ěc"),
        QStringLiteral("Hz"),
        QStringLiteral("Ľa"),
        QStringLiteral("Lz"),
        QStringLiteral("Óa"),
        QStringLiteral("Rak"),
        QStringLiteral("Řeka"),        // Ř sorts with R
        QStringLiteral("Ryba"),
        QStringLiteral("Sova"),
        QStringLiteral("ßz"),
        QStringLiteral("Szz"),
        QStringLiteral("šaty"),        // Š after every S-word
        QStringLiteral("Ťa"),
        QStringLiteral("Ůb"),
        QStringLiteral("Ýa"),
        QStringLiteral("Zzz"),
        QStringLiteral("Žaba"),
        QStringLiteral("žzz"),
        QStringLiteral("["),
        QStringLiteral("~"),
        QStringLiteral("×"),
        QStringLiteral("§"),
        QStringLiteral("˙"),
        QString(QChar(0x00A0)),
    };
    for (size_t i = 1; i < ordered.size(); ++i) {
        const QString& a = ordered[i - 1];
        const QString& b = ordered[i];
        EXPECT_LT(compareCollated(a, b), 0) << i << ' ' << b.toStdString();
        EXPECT_GT(compareCollated(b, a), 0) << i;
        EXPECT_LT(compareByKey(a, b), 0) << i << ' ' << b.toStdString();
        EXPECT_LT(CollationKey(a), CollationKey(b)) << i;
    }

    // The same order comes out of a sort, whichever comparison drives it.
    std::vector<QString> shuffled = ordered;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::vector<QString> byKey = shuffled;
    std::sort(shuffled.begin(), shuffled.end(),
              [](const QString& a, const QString& b) { return compareCollated(a, b) < 0; });
    std::sort(byKey.begin(), byKey.end(),
              [](const QString& a, const QString& b) { return compareByKey(a, b) < 0; });
    EXPECT_EQ(shuffled, ordered);
    EXPECT_EQ(byKey, ordered);
}

TEST(Collation, SameRankAndSeparateLetters)
{
    struct Case { QString a, b; bool sameRank; };
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("A"), true},
        {QStringLiteral("A"), QStringLiteral("Á"), true},
        {QStringLiteral("a"), QStringLiteral("ä"), true},
        {QStringLiteral("a"), QStringLiteral("ą"), true},
        {QStringLiteral("E"), QStringLiteral("ě"), true},
        {QStringLiteral("U"), QStringLiteral("ů"), true},
        {QStringLiteral("r"), QStringLiteral("Ř"), true},
        {QStringLiteral("o"), QStringLiteral("ő"), true},
        {QStringLiteral("s"), QStringLiteral("ß"), true},
        {QStringLiteral("l"), QStringLiteral("Ł"), true},
        {QStringLiteral(" "), QString(QChar(0x01)), true},
        {QStringLiteral("#"), QString(QChar(0x7F)), true},
        {QStringLiteral("#"), QStringLiteral("€"), true},
        {QStringLiteral("#"), QStringLiteral("„"), true},
        {QStringLiteral("#"), QStringLiteral("©"), true},
        {QStringLiteral("#"), QStringLiteral("·"), true},
        {QStringLiteral("a"), QStringLiteral("à"), true},      // outside 1250: its base letter
        {QStringLiteral("?"), QStringLiteral("Ж"), true},      // outside 1250, no base letter
        {QStringLiteral("c"), QStringLiteral("č"), false},
        {QStringLiteral("č"), QStringLiteral("ć"), false},
        {QStringLiteral("d"), QStringLiteral("đ"), false},
        {QStringLiteral("s"), QStringLiteral("š"), false},
        {QStringLiteral("z"), QStringLiteral("ž"), false},
        {QStringLiteral("!"), QStringLiteral("\""), false},
        {QStringLiteral("["), QStringLiteral("\\"), false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(collationRank(k.a[0]) == collationRank(k.b[0]), k.sameRank)
            << k.a.toStdString() << " / " << k.b.toStdString();
        // Equal keys never make different texts equal.
        EXPECT_NE(compareCollated(k.a, k.b), 0);
    }
    EXPECT_EQ(collationKey(u"Čačo"), collationKey(u"čÁČO"));
    EXPECT_EQ(compareCollated(u"Čačo", u"Čačo"), 0);
}

// The SQL collation on UTF-8 orders as compareCollated, also when two texts share a prefix
// that ends inside a character.
TEST(Collation, Utf8ComparisonAgreesWithTheTextOne)
{
    const QStringList texts = {
        "", "a", "Ab", "ábc", "Äz", "Čaj", "čaj", "Čak", "Ćaa", "éa", "èa", "ěa", "Účet 311 000100",
        "Účet 311 000200", "Účet 311 00010", "Účet 311 000100 ", "Žltý kôň", "Žltý koň", "Žltý kôň€",
        "Žltý kôň¤", "Ж", "Жa", "ЖЖ", "Ѐ", "Odberatelia 000100 a", "Odberatelia 000100 A", "Odberatelia 000100 b",
    };
    auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            EXPECT_EQ(sign(compareCollatedUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))),
                      sign(compareCollated(a, b)))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(Collation, KeysKeepLengthAndPrefixesAndAvoidZeroBytes)
{
    const QString text = QStringLiteral("Žltý kôň 12 € \x01\x7F");
    const QByteArray key = collationKey(text);
    ASSERT_EQ(key.size(), text.size());
    EXPECT_EQ(CollationKey(text).size(), text.size());
    for (char b : key)
        EXPECT_NE(b, '\0');
    EXPECT_TRUE(key.startsWith(collationKey(QStringView(text).left(5))));

    std::string appended = "x";
    appendCollationKey(text, appended);
    EXPECT_EQ(QByteArray::fromStdString(appended), "x" + key);

    EXPECT_NE(collationRank(QChar(0x00)), 0);
    EXPECT_LE(collationRankCount(), 255);
}

// Every Windows-1250 character falls into one of the listed groups; only '?' itself has
// the rank that characters outside the code page fall back to.
TEST(Collation, EveryWindows1250CharacterHasItsOwnPlace)
{
    const Codec& cp1250 = Codec::get(CodePage::Cp1250);
    const quint8 question = collationRank(u'?');
    for (int b = 0; b < 256; ++b) {
        const char16_t c = cp1250.toUnicode(static_cast<unsigned char>(b));
        if (c == 0xFFFD || c == u'?')
            continue;
        EXPECT_NE(collationRank(QChar(c)), question) << "byte " << b;
    }
}
