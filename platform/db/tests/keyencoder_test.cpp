#include "db/codec.h"
#include "db/collation.h"
#include "db/dbffile.h"
#include "db/keyencoder.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cstring>
#include <map>
#include <vector>

using namespace db;

namespace {

// A join looks its keys up from the UTF-8 that SQLite hands over: the key must be the one
// the same text gives as a value, or the lookup misses rows.
TEST(KeyEncoder, TextKeyFromUtf8IsTheKeyOfTheValue)
{
    testsupport::TempFolder dir;
    DbfFile::create(dir.file("K.DBF"), {{"NAZOV", 'C', 6, 0}, {"SUMA", 'N', 8, 2}}, CodePage::Cp852);
    const auto f = DbfFile::open(dir.file("K.DBF"));
    const KeyEncoder plain(*f, {KeyPart{QStringLiteral("NAZOV")}});
    const KeyEncoder substr(*f, {KeyPart{QStringLiteral("NAZOV"), KeyPart::Transform::Substr, 3, 2}});
    for (const char* text : {"", " ", "abc", "Čaj  ", "Žltý kôň", "ľadový", "x y ", "€uro", "Ж", "ab\x7F"}) {
        const QString value = QString::fromUtf8(text);
        for (const KeyEncoder* e : {&plain, &substr}) {
            std::string fast;
            ASSERT_TRUE(e->encodeFirstText(text, int(std::strlen(text)), fast)) << text;
            EXPECT_EQ(fast, e->encodeValues({Value(value)})) << text;
        }
    }
    std::string out;
    EXPECT_FALSE(plain.encodeFirstText("a\xF0\x9F\x98\x80", 5, out));   // beyond the basic plane
    EXPECT_FALSE(plain.encodeFirstText("a\xC3", 2, out));                // cut short
    EXPECT_FALSE(plain.encodeFirstText("\xE0\x80\xAF", 3, out));         // overlong
    const KeyEncoder number(*f, {KeyPart{QStringLiteral("SUMA")}});
    EXPECT_FALSE(number.encodeFirstText("12", 2, out));
}

// Stored texts of equal collation keys sort by their characters' codes, as the SQL collation
// has them, over every character of both code pages: random texts drawn so that their
// collation keys are equal, ties of up to 15 and beyond (the '?' rank of the box characters
// of 852 holds dozens).
TEST(KeyEncoder, StoredKeysOfEqualTextsSortByCode)
{
    testsupport::TempFolder dir;
    QRandomGenerator random(852);
    for (const CodePage page : {CodePage::Cp852, CodePage::Cp1250}) {
        SCOPED_TRACE(int(page));
        DbfFile::create(dir.file("T.DBF"), {{"NAZOV", 'C', 8, 0}}, page);
        DbfFile::forget(dir.file("T.DBF"));
        const auto f = DbfFile::open(dir.file("T.DBF"));
        const KeyEncoder encoder(*f, {KeyPart{QStringLiteral("NAZOV")}});
        const Codec& codec = Codec::get(page);
        std::map<int, std::vector<char>> byRank;   // the bytes of each rank
        for (int b = 0x20; b < 256; ++b)
            byRank[collationRank(QChar(codec.toUnicode(uchar(b))))].push_back(char(b));
        std::vector<std::vector<char>> ranks;
        for (auto& [rank, bytes] : byRank)
            ranks.push_back(bytes);
        for (int round = 0; round < 3000; ++round) {
            const int length = 1 + random.bounded(8);
            std::string a(9, ' '), b(9, ' ');
            for (int i = 1; i <= length; ++i) {
                const std::vector<char>& members = ranks[random.bounded(int(ranks.size()))];
                a[size_t(i)] = members[random.bounded(int(members.size()))];
                b[size_t(i)] = members[random.bounded(int(members.size()))];
            }
            std::string ka, kb;
            encoder.encodeRecord(*f, a.data(), ka);
            encoder.encodeRecord(*f, b.data(), kb);
            const QString ta = codec.decodeTrimmed(a.data() + 1, 8), tb = codec.decodeTrimmed(b.data() + 1, 8);
            if (ta.size() != tb.size() || collationKey(ta) != collationKey(tb))
                continue;   // a trailing blank or NUL drawn: not a tie
            const int byKey = ka < kb ? -1 : ka > kb ? 1 : 0;
            ASSERT_EQ(byKey, compareCollated(ta, tb)) << ta.toStdString() << " / " << tb.toStdString();
        }
    }
}

}  // namespace
