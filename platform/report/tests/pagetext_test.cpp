#include "platform/report/pagetext.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

Primitive text(double x, double y, std::initializer_list<const char*> lines)
{
    Primitive p;
    p.kind = PrimitiveKind::Text;
    for (const char* l : lines) {
        p.lines.push_back({QPointF(x, y), QString::fromUtf8(l)});
        y += PageText::CellHeight;
    }
    return p;
}

}  // namespace

TEST(PageText, TextLinesLandOnTheCharacterGridAndPagesEndWithAFormFeed)
{
    PageModel m;
    LaidOutPage first;
    first.items.push_back(text(96, 30, {"Faktúra č. 1", "Žilina"}));
    first.items.push_back(text(96 + 20 * 9.6, 30, {"123,45"}));   // same row, further right
    Primitive rule;
    rule.kind = PrimitiveKind::Line;
    rule.line = QLineF(0, 40, 500, 40);
    first.items.push_back(rule);                                    // not printable as text
    Primitive turned = text(0, 100, {"bokom"});
    turned.rotation = 90;
    first.items.push_back(turned);
    m.pages.push_back(first);
    LaidOutPage second;
    second.items.push_back(text(0, 10, {"Spolu:  ", ""}));          // trailing blanks dropped
    m.pages.push_back(second);

    EXPECT_EQ(PageText::render(m).toStdString(),
              "\r\n"
              "          Faktúra č. 1        123,45\r\n"
              "          Žilina\r\n"
              "\f"
              "Spolu:\r\n"
              "\f");
}

TEST(PageText, ALaterTextOverprintsTheCellsItCovers)
{
    LaidOutPage page;
    page.items.push_back(text(0, 5, {"0000000000"}));
    page.items.push_back(text(3 * 9.6, 5, {"ABC"}));
    EXPECT_EQ(PageText::renderPage(page), QStringLiteral("000ABC0000\r\n"));
}
