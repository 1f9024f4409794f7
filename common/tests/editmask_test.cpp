#include "common/editmask.h"

#include <gtest/gtest.h>

using common::EditMask;

namespace {

// Types the characters into an empty field from its first input position.
QString typeInto(const EditMask& m, const QString& keys)
{
    EditMask::State s{m.emptyEditText(), m.firstInput(), m.firstInput(), 0};
    for (QChar c : keys)
        m.typeChar(s, c);
    return s.text;
}

TEST(EditMaskTest, ParsesFieldsOfTheMaskString)
{
    struct Case {
        const char* mask;
        bool saveLiterals;
        QChar blank;
        const char* empty;
    };
    const Case cases[] = {
        {"!99/99/9999;1;_", true, u'_', "__.__.____"},
        {">LL00 aaaa aaaa;0; ", false, u' ', "              "},
        {"0000;0", false, u'_', "____"},
        {"99\\.99\\.9999", true, u'_', "__.__.____"},
        {"00:00;1;*", true, u'*', "**:**"},
        {"99\\.99\\.\\2\\0\\09", true, u'_', "__.__.200_"},
        {"9\\;9", true, u'_', "_;_"},
    };
    for (const Case& c : cases) {
        const EditMask m(QString::fromUtf8(c.mask));
        EXPECT_EQ(m.saveLiterals(), c.saveLiterals) << c.mask;
        EXPECT_EQ(m.blank(), c.blank) << c.mask;
        EXPECT_EQ(m.emptyEditText(), QString::fromUtf8(c.empty)) << c.mask;
    }
}

TEST(EditMaskTest, DateSeparatorFollowsTheSyntax)
{
    EXPECT_EQ(EditMask("9999999999999999\\/9999").emptyEditText(), "________________/____");
    EXPECT_EQ(EditMask("99?99", EditMask::Syntax::TaxForm).emptyEditText(), "__.__");
    EXPECT_EQ(EditMask("99/99", EditMask::Syntax::TaxForm).emptyEditText(), "__/__");
    EXPECT_EQ(EditMask("99/99").emptyEditText(), "__.__");
}

TEST(EditMaskTest, TypingFillsInputPositionsAndSkipsLiterals)
{
    struct Case {
        const char* mask;
        const char* keys;
        const char* shown;
        const char* raw;
    };
    const Case cases[] = {
        {"99\\.99\\.9999", "01022013", "01.02.2013", "01.02.2013"},
        {"!99/99/9999;1;_", "0102", "01.02.____", "01.02.    "},
        {"!99/99/9999;1;_", "01.02.2013", "01.02.2013", "01.02.2013"},   // dots typed at digit positions are dropped
        {"99\\.99\\.\\2\\0\\09", "01024", "01.02.2004", "01.02.2004"},
        {"0000;0", "12a3", "123_", "123"},
        {">LL00 aaaa;0; ", "sk31ab1x", "SK31 AB1X", "SK31AB1X"},
        {"<LL>LL<>LL", "AbCdEf", "abCDEf", "abCDEf"},
        {"#9", "-5", "-5", "-5"},
        {"CC", " x", " x", " x"},
    };
    for (const Case& c : cases) {
        const EditMask m(QString::fromUtf8(c.mask));
        const QString shown = typeInto(m, QString::fromUtf8(c.keys));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.mask << " / " << c.keys;
        EXPECT_EQ(m.rawFromEditText(shown), QString::fromUtf8(c.raw)) << c.mask << " / " << c.keys;
    }
}

TEST(EditMaskTest, RawTextRoundTrips)
{
    const EditMask date("!99/99/9999;1;_");
    EXPECT_EQ(date.rawFromEditText(date.emptyEditText()), "  .  .    ");
    EXPECT_EQ(date.editTextFromRaw("01.02.2013"), "01.02.2013");
    EXPECT_EQ(date.editTextFromRaw(""), "__.__.____");
    EXPECT_TRUE(date.isBlank(date.editTextFromRaw("  .  .    ")));

    const EditMask iban(">LL00 aaaa aaaa aaaa aaaa aaaa;0; ");
    const QString shown = iban.editTextFromRaw("sk3112000000198742637541");
    EXPECT_EQ(shown, "SK31 1200 0000 1987 4263 7541");
    EXPECT_EQ(iban.rawFromEditText(shown), "SK3112000000198742637541");

    // Fill from the right: fewer typed characters than positions give leading blanks.
    const EditMask right("!9999;0");
    EXPECT_EQ(right.editTextFromRaw("12"), "__12");
    EXPECT_EQ(EditMask("9999;0").editTextFromRaw("12"), "12__");
}

TEST(EditMaskTest, ValidateFindsTheFirstEmptyRequiredPosition)
{
    const EditMask m("0000;0");
    int pos = -1;
    EXPECT_FALSE(m.validate("123_", &pos));
    EXPECT_EQ(pos, 3);
    EXPECT_TRUE(m.validate("1234"));
    EXPECT_FALSE(m.validate("12 4", &pos));   // a space is no digit
    EXPECT_EQ(pos, 2);
    EXPECT_TRUE(EditMask("!99/99/9999;1;_").validate("__.__.____"));   // optional only
    EXPECT_FALSE(EditMask("!90/90/0000;1;_").validate("12.12.____", &pos));
    EXPECT_EQ(pos, 6);
    EXPECT_TRUE(EditMask("CC").validate(" x"));   // a space passes at "C"
}

TEST(EditMaskTest, DeletingBlanksPositionsAndKeepsLiterals)
{
    const EditMask m("99\\.99\\.9999");
    EditMask::State s{"01.02.2013", 3, 3, 0};
    m.backspace(s);   // before the cursor: position 1, over the literal
    EXPECT_EQ(s.text, "0_.02.2013");
    EXPECT_EQ(s.cursor, 1);
    s.selStart = 1;
    s.selLength = 6;   // "_.02.2"
    m.del(s);
    EXPECT_EQ(s.text, "0_.__._013");
    EXPECT_EQ(s.cursor, 1);
    // A typed character replaces a selection of several positions from its first one.
    s.selStart = 0;
    s.selLength = 5;
    EXPECT_TRUE(m.typeChar(s, u'7'));
    EXPECT_EQ(s.text, "7_.__._013");
    EXPECT_EQ(s.cursor, 1);
    // Paste types from the cursor, dropping what does not fit a position.
    m.paste(s, "8.x09");
    EXPECT_EQ(s.text, "78.09._013");
    EXPECT_EQ(s.cursor, 6);
    EXPECT_FALSE(m.typeChar(s, u'a'));
}

}  // namespace

TEST(EditMaskTest, DateMasksReadTheirDate)
{
    const EditMask dayFirst("!99/99/9999;1;_");
    const EditMask yearFirst("!9999/99/99;1;_");
    ASSERT_TRUE(dayFirst.isDateMask());
    ASSERT_TRUE(yearFirst.isDateMask());
    EXPECT_FALSE(EditMask("0000;0").isDateMask());
    EXPECT_FALSE(EditMask(EditMask::ibanMask()).isDateMask());
    struct Case {
        const char* text;
        QDate date;
    };
    const Case cases[] = {
        {"28.02.2026", QDate(2026, 2, 28)}, {"29.02.2024", QDate(2024, 2, 29)},
        {"31.02.2026", QDate()},            {"29.02.2026", QDate()},
        {"00.01.2026", QDate()},            {"01.13.2026", QDate()},
        {"1_.3_.2026", QDate(2026, 3, 1)},  {"__.03.2026", QDate()},   // a part missing
        {"05.06.26__", QDate(2026, 6, 5)},  {"05.06.97__", QDate(1997, 6, 5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayFirst.dateOf(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(yearFirst.dateOf("2026.02.28"), QDate(2026, 2, 28));
    EXPECT_FALSE(yearFirst.dateOf("2026.02.31").isValid());
    // The tax-form editor writes the date separator "?"; "/" is a literal there.
    EXPECT_TRUE(EditMask("99?99?9999;1;_", EditMask::Syntax::TaxForm).isDateMask());
    EXPECT_FALSE(EditMask("99/99/9999;1;_", EditMask::Syntax::TaxForm).isDateMask());
}
