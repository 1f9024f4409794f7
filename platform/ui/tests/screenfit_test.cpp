// Windows that fit the screen: sizes cut to the available area, placements pulled back onto
// a screen, and Ctrl+Tab over the tabs a user can see.

#include "testapplication.h"

#include "ui/screenfit.h"
#include "ui/tabcycling.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui;

namespace {

TEST(ScreenFitTest, SizeIsCutToTheAreaLessTheFrame)
{
    const QRect area(0, 0, 1066, 666);   // 1600 x 1000 at a scale of 1.5, less nothing
    const QMargins frame(4, 30, 4, 4);
    EXPECT_EQ(fitSize(QSize(1066, 892), area, frame), QSize(1058, 632));
    EXPECT_EQ(fitSize(QSize(500, 400), area, frame), QSize(500, 400));
}

TEST(ScreenFitTest, PlacementIsPulledOntoAScreen)
{
    const QRect primary(0, 0, 1600, 970);     // a panel of 30 at the bottom
    const QRect second(1600, 100, 1280, 1024);
    struct Case {
        const char* what;
        QRect frame;
        QRect placed;
    };
    const Case cases[] = {
        {"fits: stays", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
        {"title bar above the screen", QRect(0, -26, 1024, 730), QRect(0, 0, 1024, 730)},
        {"taller than the screen", QRect(0, 0, 1536, 1080), QRect(0, 0, 1536, 970)},
        {"off every screen", QRect(-3000, -2000, 800, 600), QRect(0, 0, 800, 600)},
        {"right of the last screen", QRect(4000, 300, 800, 600), QRect(800, 300, 800, 600)},
        {"mostly on the second screen", QRect(2500, 50, 600, 500), QRect(2280, 100, 600, 500)},
        {"hanging off the bottom", QRect(200, 800, 800, 600), QRect(200, 370, 800, 600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeOnScreen(c.frame, {primary, second}), c.placed) << c.what;
}

// Tabs 1 (hidden) and 2 (disabled) are stepped over either way, from a key typed in a page.
TEST(TabCyclingTest, CtrlTabStepsOverHiddenAndDisabledTabs)
{
    uitest::application();
    QTabWidget tabs;
    QList<QLineEdit*> edits;
    for (int i = 0; i < 4; ++i) {
        edits << new QLineEdit;
        tabs.addTab(edits.last(), QString::number(i));
    }
    tabs.setTabVisible(1, false);
    tabs.setTabEnabled(2, false);
    skipHiddenTabsIn(&tabs);
    skipHiddenTabs(&tabs);   // once is enough

    EXPECT_EQ(nextShownTab(tabs, 0, 1), 3);
    EXPECT_EQ(nextShownTab(tabs, 3, 1), 0);
    EXPECT_EQ(nextShownTab(tabs, 0, -1), 3);
    QTest::keyClick(edits[0], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 3);
    QTest::keyClick(edits[3], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
    QTest::keyClick(edits[0], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs.currentIndex(), 3);

    tabs.setTabVisible(3, false);
    EXPECT_EQ(nextShownTab(tabs, 0, 1), -1);
}

}  // namespace
