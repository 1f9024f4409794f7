#include "platform/xml/xmldocument.h"

#include <gtest/gtest.h>

using xml::Document;

TEST(XmlDocument, FindsChildElementsAndText)
{
    const Document doc = Document::parse("<a><b>1</b><c/><b>2</b></a>");
    const auto bs = Document::childElements(doc.root(), QStringLiteral("b"));
    ASSERT_EQ(bs.size(), 2u);
    EXPECT_EQ(Document::text(bs[1]), QStringLiteral("2"));
    EXPECT_TRUE(Document::childElements(doc.root(), QStringLiteral("x")).empty());
}

TEST(XmlDocument, MalformedInputReportsReasonAndLine)
{
    try {
        Document::parse("<a>\n<b></a>");
        FAIL() << "no error";
    } catch (const xml::ParseError& e) {
        EXPECT_FALSE(e.reason.isEmpty());
        EXPECT_EQ(e.line, 2);
    }
}
