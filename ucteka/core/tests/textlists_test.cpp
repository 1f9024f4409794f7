#include "ucteka/core/textlists.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace core;

namespace {

TCSVData parseCsv(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(copy.size());   // read from the start whatever the position
    TCSVData data;
    ParseSemicolonCsv(buffer, data);
    return data;
}

using Row = std::vector<QString>;

TEST(SemicolonCsv, QuotesSeparatorsAndLines)
{
    const TCSVData data = parseCsv("a;\"b;c\";d\r\n\r\nx;\"open\nnext;still\";y\n");
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[0], (Row{"a", "b;c", "d"}));
    EXPECT_EQ(data[1], (Row{""}));                       // an empty line is one empty field
    EXPECT_EQ(data[2], (Row{"x", "open"}));              // the line ends inside quotes ...
    EXPECT_EQ(data[3], (Row{"next;still", "y"}));        // ... and the next starts inside them
}

TEST(SemicolonCsv, Encodings)
{
    EXPECT_EQ(parseCsv("\x8A" "ke" "\x9E" "a;\xE8"), (TCSVData{{QStringLiteral("Škeža"), QStringLiteral("č")}}));
    EXPECT_EQ(parseCsv("\xEF\xBB\xBF\xC5\xA0" ";x"), (TCSVData{{QStringLiteral("Š"), QStringLiteral("x")}}));
}

TEST(Lists, SplitJoinAndNumericSort)
{
    EXPECT_EQ(SplitToList(QStringLiteral("a;b;"), QStringLiteral(";")), QStringList({"a", "b"}));
    EXPECT_EQ(SplitToList(QStringLiteral("a;;b"), QStringLiteral(";")), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitToList(QStringLiteral("a, b"), QStringLiteral(", ")), QStringList({"a", "b"}));
    EXPECT_TRUE(SplitToList(QString(), QStringLiteral(";")).isEmpty());
    EXPECT_EQ(JoinList({"FV", "FP"}, QStringLiteral(","), QStringLiteral("x.")), QStringLiteral("x.FV,x.FP"));
    EXPECT_EQ(JoinList({}, QStringLiteral(","), QStringLiteral("x.")), QString());

    const QStringList list{"10", "9", "100", "abc", "12x"};
    EXPECT_GT(CompareNumericItems(list, 0, 1), 0);   // 10 after 9, not before it as text
    EXPECT_LT(CompareNumericItems(list, 1, 2), 0);
    EXPECT_LT(CompareNumericItems(list, 3, 0), 0);   // abc counts as 0 against a number
    EXPECT_LT(CompareNumericItems(list, 0, 4), 0);   // 12x counts as 12
    EXPECT_GT(CompareNumericItems(list, 4, 1), 0);
    EXPECT_LT(CompareNumericItems(QStringList{"apple", "banana"}, 0, 1), 0);
}

}  // namespace
