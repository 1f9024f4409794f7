#include "db/dbffile.h"
#include "db/keyencoder.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
