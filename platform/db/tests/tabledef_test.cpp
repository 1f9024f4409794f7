#include "db/dberror.h"
#include "db/tabledef.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

std::vector<FieldDef> sampleFields()
{
    return {{"CISLOMR", 'C', 10, 0}, {"RIADOK", 'N', 4, 0}, {"DATUM", 'D', 8, 0},
            {"CISLO", 'N', 10, 0},   {"NAZOV", 'C', 40, 0}};
}

TEST(KeyExpression, ReadsEveryFormTheTablesUse)
{
    const auto f = sampleFields();
    auto p = parseKeyExpression("CISLOMR+STR(RIADOK,4)", f);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].field, "CISLOMR");
    EXPECT_EQ(p[0].transform, KeyPart::Transform::None);
    EXPECT_EQ(p[1].transform, KeyPart::Transform::Str);
    EXPECT_EQ(p[1].width, 4);

    p = parseKeyExpression("DToS(datum)+STR(cislo)", f);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].field, "DATUM");
    EXPECT_EQ(p[0].transform, KeyPart::Transform::DtoS);
    EXPECT_EQ(p[1].width, 10);

    p = parseKeyExpression(" UPPER(NAZOV) + SUBSTR(CISLOMR, 2, 3) ", f);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].transform, KeyPart::Transform::Substr);
    EXPECT_EQ(p[1].decimals, 2);
    EXPECT_EQ(p[1].width, 3);
}

TEST(KeyExpression, RejectsWhatItCannotRead)
{
    const auto f = sampleFields();
    for (const char* bad : {"", "NEZNAME", "STR(RIADOK,4", "CISLOMR+", "LEFT(NAZOV,3)", "SUBSTR(NAZOV,0,3)"}) {
        EXPECT_THROW(parseKeyExpression(bad, f), DbError) << bad;
    }
}

}  // namespace
