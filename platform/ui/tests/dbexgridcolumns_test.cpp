#include "ui/dbexgridcolumns.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace ui;

namespace {

struct ColSpec {
    int width;
    int minWidth = 0;
    int maxWidth = 0;
    bool fixed = false;
};

void build(TDBExGridColumns& cols, const std::vector<ColSpec>& specs)
{
    cols.beginLoading();
    for (const ColSpec& s : specs) {
        TExColumn& c = cols.add();
        c.setWidth(s.width);
        c.setMinWidth(s.minWidth);
        c.setMaxWidth(s.maxWidth);
        c.setFixedWidth(s.fixed);
    }
    cols.endLoading();
    cols.setAutoResizeCol(true);
}

std::vector<int> widths(const TDBExGridColumns& cols)
{
    std::vector<int> w;
    for (int i = 0; i < cols.count(); ++i)
        w.push_back(cols.at(i).width());
    return w;
}

struct ResizeCase {
    const char* name;
    std::vector<ColSpec> columns;
    int baseWidth;      // grid width when the bases are taken
    int newWidth;
    std::vector<int> expected;
};

class ProportionalResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ProportionalResize, KeepsTheColumnsShares)
{
    const ResizeCase& c = GetParam();
    TDBExGridColumns cols;
    build(cols, c.columns);
    cols.initializeColumns(c.baseWidth);
    cols.resize(c.newWidth);
    EXPECT_EQ(widths(cols), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ProportionalResize,
    ::testing::Values(
        // 20 pixels of other room stay where they are.
        ResizeCase{"Widened", {{100}, {50}}, 170, 320, {200, 100}},
        // What a column cannot take goes to the others.
        ResizeCase{"MaximumPassesPixelsOn", {{100, 0, 120}, {50}}, 170, 320, {120, 180}},
        // Shrinking below a minimum takes the missing pixels from the others.
        ResizeCase{"MinimumHolds", {{100}, {50, 45}}, 170, 95, {30, 45}},
        // 1.5 and 4.5 round to even: 2 and 4, nothing left over.
        ResizeCase{"HalvesToEven", {{1}, {3}}, 4, 6, {2, 4}},
        ResizeCase{"FixedColumnStays", {{40, 0, 0, true}, {100}}, 150, 200, {40, 150}}),
    [](const ::testing::TestParamInfo<ResizeCase>& i) { return std::string(i.param.name); });

TEST(ProportionalResizeVisibility, HiddenColumnsRoomGoesToTheOthersAndComesBack)
{
    TDBExGridColumns cols;
    build(cols, {{100}, {50}});
    cols.initializeColumns(170);
    cols.at(1).setVisible(false);
    EXPECT_EQ(cols.at(0).width(), 150);
    cols.at(1).setVisible(true);
    EXPECT_EQ(widths(cols), (std::vector<int>{100, 50}));
}

TEST(ColumnWidths, UserChangesRespectFixedMinimumAndMaximum)
{
    TDBExGridColumns cols;
    build(cols, {{40, 0, 0, true}, {100, 30}, {80, 0, 90}});
    cols.setAutoResizeCol(false);
    // The user dragged every border: the fixed column snaps back, the others are clamped.
    cols.colWidthsChanged({70, 10, 200}, 400, 18);
    EXPECT_EQ(widths(cols), (std::vector<int>{40, 30, 90}));
    // Code cannot resize a fixed column once the form is set up either.
    cols.at(0).setWidth(55);
    EXPECT_EQ(cols.at(0).width(), 40);
}

TEST(ColumnWidths, LimitsFollowEachOther)
{
    TDBExGridColumns cols;
    TExColumn& c = cols.add();
    c.setWidth(100);
    EXPECT_THROW(c.setMinWidth(-1), std::invalid_argument);
    c.setMaxWidth(50);
    EXPECT_EQ(c.width(), 50);
    c.setMinWidth(70);          // a maximum below the new minimum rises to it
    EXPECT_EQ(c.maxWidth(), 70);
    EXPECT_EQ(c.width(), 70);
    c.setMaxWidth(60);          // and a minimum above a new maximum falls to it
    EXPECT_EQ(c.minWidth(), 60);
    EXPECT_EQ(c.width(), 60);
}

TEST(ColumnLookup, FieldNamesWithoutCase)
{
    TDBExGridColumns cols;
    cols.add("CISLO");
    TExColumn& first = cols.add("NAZOV");
    cols.add("nazov");
    EXPECT_EQ(cols.getColumnByFieldName("nazov"), &first);
    EXPECT_EQ(cols.gridColumnIndex("Nazov"), 2);   // the last match
    EXPECT_EQ(cols.getColumnByFieldName("SUMA"), nullptr);
    EXPECT_EQ(cols.gridColumnIndex("SUMA"), -1);
}

}  // namespace
