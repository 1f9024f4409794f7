// The navigation bar: its model (groups, selection, scrolling, mouse rules, action binding)
// and one round on the painted widget.

#include "testapplication.h"

#include "ui/fegxoutlookbar.h"
#include "ui/outlookbarmodel.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Button height 20; an item takes 58 pixels (icon 32 + 4 + caption 12 + spacing 10).
OutlookBarMetrics metrics()
{
    OutlookBarMetrics m;
    m.buttonTextHeight = 12;
    m.itemTextHeight = 12;
    m.iconSize = QSize(32, 32);
    m.scrollButtonSize = 16;
    return m;
}

// Four groups as the main window's agenda bar; the items area of an open group is
// 344 - 4 * 20 = 264 pixels high, room for four items.
class OutlookBarModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        const int counts[] = {8, 9, 12, 4};
        for (int g = 0; g < 4; ++g) {
            TGXOutlookItems& group = bar.Add();
            group.setCaption(QStringLiteral("Skupina %1").arg(g));
            for (int i = 0; i < counts[g]; ++i)
                group.Add().setCaption(QStringLiteral("Agenda %1/%2").arg(g).arg(i));
        }
        bar.Spacing = 10;
        bar.OnChange = [this] { ++changes; };
        relayout();
    }
    void relayout() { bar.layout(QRect(0, 0, 100, 344), metrics()); }
    void click(const QRect& rect)
    {
        relayout();
        bar.mousePress(rect.center());
        bar.mouseRelease(rect.center());
        relayout();
    }
    TGXOutlookItem& item(int group, int index) { return bar.Groups(group).Items(index); }

    OutlookBarModel bar;
    int changes = 0;
};

TEST_F(OutlookBarModelTest, FirstGroupOpensAndItemsThatDoNotFitScroll)
{
    EXPECT_EQ(bar.SelectedButton(), 0);
    EXPECT_EQ(bar.VisibleItems(), 4);
    EXPECT_EQ(bar.Groups(0).FBtnRect, QRect(0, 0, 100, 20));
    EXPECT_EQ(bar.Groups(1).FBtnRect, QRect(0, 284, 100, 20));  // the rest at the bottom
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(item(0, i).FIconRect.isEmpty(), i >= 4) << i;
    EXPECT_TRUE(bar.TopBtn().isEmpty());
    ASSERT_FALSE(bar.BottomBtn().isEmpty());

    click(bar.BottomBtn());
    EXPECT_EQ(bar.TopIndex(), 1);
    EXPECT_FALSE(bar.TopBtn().isEmpty());
    EXPECT_TRUE(item(0, 0).FIconRect.isEmpty());

    // A hidden item is skipped by the scroll buttons.
    item(0, 2).setVisible(false);
    click(bar.BottomBtn());
    EXPECT_EQ(bar.TopIndex(), 3);
    click(bar.TopBtn());
    EXPECT_EQ(bar.TopIndex(), 1);
}

TEST_F(OutlookBarModelTest, SelectingAnItemScrollsItIntoView)
{
    bar.setSelectedButton(2);
    relayout();
    changes = 0;
    bar.setSelectedItem(10);
    EXPECT_EQ(bar.SelectedItem(), 10);
    EXPECT_EQ(bar.TopIndex(), 7);
    bar.setSelectedItem(2);
    EXPECT_EQ(bar.TopIndex(), 2);
    EXPECT_EQ(changes, 2);
    bar.setSelectedItem(2);
    bar.setSelectedItem(12);  // past the items: nothing
    EXPECT_EQ(changes, 2);
    item(2, 5).setVisible(false);
    bar.setSelectedItem(5);  // a hidden item means none
    EXPECT_EQ(bar.SelectedItem(), -1);

    // Opening another group starts it unselected from the top.
    bar.setSelectedButton(1);
    EXPECT_EQ(bar.SelectedItem(), -1);
    EXPECT_EQ(bar.TopIndex(), 0);
}

TEST_F(OutlookBarModelTest, HidingTheOpenGroupOpensTheNearestVisibleOne)
{
    struct Case {
        QList<int> hiddenFirst;
        int open;
        int expected;
    };
    const Case cases[] = {
        {{}, 2, 1},         // the nearest before it
        {{1}, 2, 0},        // skipping a hidden one
        {{}, 0, 1},         // none before: the nearest after it
        {{1, 2, 3}, 0, -1}, // none left at all
    };
    for (const Case& c : cases) {
        for (int g = 0; g < bar.Count(); ++g)
            bar.Groups(g).setVisible(true);
        bar.setSelectedButton(c.open);
        for (int g : c.hiddenFirst)
            bar.Groups(g).setVisible(false);
        bar.Groups(c.open).setVisible(false);
        EXPECT_EQ(bar.SelectedButton(), c.expected) << c.open;
        EXPECT_EQ(bar.VisibleCount(), 3 - c.hiddenFirst.size());
    }
    // Showing a group again when none is open opens it.
    bar.Groups(3).setVisible(true);
    EXPECT_EQ(bar.SelectedButton(), 3);
}

TEST_F(OutlookBarModelTest, DeletingKeepsSelectionOnTheSameThings)
{
    bar.setSelectedItem(3);
    changes = 0;
    bar.Groups(0).Delete(1);  // before the selected item
    EXPECT_EQ(bar.SelectedItem(), 2);
    EXPECT_EQ(item(0, 2).Caption(), QStringLiteral("Agenda 0/3"));
    bar.Groups(0).Delete(2);  // the selected item itself
    EXPECT_EQ(bar.SelectedItem(), -1);
    EXPECT_EQ(changes, 1);

    bar.setSelectedButton(2);
    bar.Delete(0);  // a group before the open one: the same group stays open
    EXPECT_EQ(bar.SelectedButton(), 1);
    EXPECT_EQ(bar.Groups(1).Caption(), QStringLiteral("Skupina 2"));
    bar.Delete(2);
    bar.Delete(1);  // the open group, the last one
    EXPECT_EQ(bar.SelectedButton(), 0);
    bar.Clear();
    EXPECT_EQ(bar.SelectedButton(), -1);
    EXPECT_EQ(bar.Count(), 0);
}

TEST_F(OutlookBarModelTest, ClicksOnIconsCaptionsAndGroupButtons)
{
    int itemClicks = 0, textClicks = 0, ownClicks = 0;
    bar.OnItemClick = [&](TGXOutlookItem&) { ++itemClicks; };
    bar.OnItemTextClick = [&](TGXOutlookItem&) { ++textClicks; };
    item(0, 1).OnClick = [&] { ++ownClicks; };
    item(0, 2).OnClick = [&] { ++ownClicks; };

    click(item(0, 1).FIconRect);
    EXPECT_EQ(bar.SelectedItem(), 1);
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(itemClicks, 1);

    // A caption selects but does not run the item.
    click(item(0, 2).FTextRect);
    EXPECT_EQ(bar.SelectedItem(), 2);
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(textClicks, 1);

    // A disabled item is reported, but neither selected nor run.
    item(0, 1).setEnabled(false);
    click(item(0, 1).FIconRect);
    EXPECT_EQ(bar.SelectedItem(), 2);
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(itemClicks, 2);

    // Released over something else than was pressed: nothing.
    relayout();
    bar.mousePress(item(0, 2).FIconRect.center());
    bar.mouseRelease(item(0, 3).FIconRect.center());
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(itemClicks, 2);

    click(bar.Groups(3).FBtnRect);
    EXPECT_EQ(bar.SelectedButton(), 3);
}

TEST_F(OutlookBarModelTest, RefusedChangeKeepsTheOpenGroupAndSelection)
{
    bar.setSelectedItem(1);
    bool ran = false;
    item(0, 2).OnClick = [&] { ran = true; };
    bar.OnChanging = [](bool& allow) { allow = false; };
    click(bar.Groups(2).FBtnRect);
    click(item(0, 2).FIconRect);
    EXPECT_EQ(bar.SelectedButton(), 0);
    EXPECT_EQ(bar.SelectedItem(), 1);
    EXPECT_FALSE(ran);
}

// The keys' rules: hidden and disabled items are stepped over, groups step over hidden
// ones, and running the chosen item is a click on its icon (refusable like one).
TEST_F(OutlookBarModelTest, KeysChooseAndRunItems)
{
    int ran = 0, reported = 0;
    item(0, 0).setVisible(false);
    item(0, 2).setEnabled(false);
    item(0, 3).OnClick = [&] { ++ran; };
    bar.OnItemClick = [&](TGXOutlookItem&) { ++reported; };

    EXPECT_FALSE(bar.clickSelected());   // nothing chosen yet
    EXPECT_TRUE(bar.stepItem(1));
    EXPECT_EQ(bar.SelectedItem(), 1);
    EXPECT_TRUE(bar.stepItem(1));
    EXPECT_EQ(bar.SelectedItem(), 3);
    EXPECT_TRUE(bar.clickSelected());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(bar.stepItem(-1));
    EXPECT_EQ(bar.SelectedItem(), 1);
    EXPECT_FALSE(bar.stepItem(-1));   // item 0 is hidden
    EXPECT_EQ(bar.SelectedItem(), 1);

    bar.Groups(1).setVisible(false);
    EXPECT_TRUE(bar.stepGroup(1));
    EXPECT_EQ(bar.SelectedButton(), 2);
    EXPECT_TRUE(bar.stepGroup(-1));
    EXPECT_EQ(bar.SelectedButton(), 0);
    EXPECT_FALSE(bar.stepGroup(-1));

    bar.setSelectedItem(3);
    bar.OnChanging = [](bool& allow) { allow = false; };
    bar.clickSelected();
    EXPECT_FALSE(bar.stepGroup(1));
    EXPECT_EQ(ran, 1);
}

TEST_F(OutlookBarModelTest, ItemFollowsItsAction)
{
    uitest::application();
    QAction action(QStringLiteral("&Faktúry vydané"));
    QSignalSpy triggered(&action, &QAction::triggered);
    TGXOutlookItem& invoices = item(1, 0);
    invoices.setAction(&action);
    EXPECT_EQ(invoices.Caption(), QStringLiteral("&Faktúry vydané"));

    bar.setSelectedButton(1);
    click(invoices.FIconRect);
    EXPECT_EQ(triggered.count(), 1);

    action.setEnabled(false);
    EXPECT_FALSE(invoices.Enabled());
    action.setVisible(false);
    EXPECT_FALSE(invoices.Visible());
    action.setVisible(true);
    action.setEnabled(true);

    // A caption changed by hand is kept; the other states still follow.
    invoices.setCaption(QStringLiteral("Vydané"));
    action.setText(QStringLiteral("Faktúry"));
    EXPECT_EQ(invoices.Caption(), QStringLiteral("Vydané"));
    action.setEnabled(false);
    EXPECT_FALSE(invoices.Enabled());
    action.setEnabled(true);

    // An own handler wins over the action.
    bool own = false;
    invoices.OnClick = [&] { own = true; };
    click(invoices.FIconRect);
    EXPECT_TRUE(own);
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(OutlookBarModelTest, ForgetsADeletedAction)
{
    uitest::application();
    auto* action = new QAction(QStringLiteral("Adresy"));
    item(0, 0).setAction(action);
    delete action;
    EXPECT_EQ(item(0, 0).Action(), nullptr);
    click(item(0, 0).FIconRect);  // nothing to run, nothing breaks
    EXPECT_EQ(bar.SelectedItem(), 0);
}

TEST_F(OutlookBarModelTest, ClickHandlerMayRebuildTheBar)
{
    int reported = 0;
    bar.OnItemClick = [&](TGXOutlookItem&) { ++reported; };
    item(0, 1).OnClick = [&] { bar.Groups(0).Delete(1); };
    click(item(0, 1).FIconRect);
    EXPECT_EQ(reported, 0);  // the item is gone: nothing is reported about it
    EXPECT_EQ(bar.Groups(0).Count(), 7);

    item(0, 0).OnClick = [&] { bar.Clear(); };
    click(item(0, 0).FIconRect);
    EXPECT_EQ(bar.Count(), 0);
    EXPECT_EQ(reported, 0);
}

TEST(OutlookBarCaptions, AmpersandsAreStrippedForDrawing)
{
    OutlookBarModel bar;
    EXPECT_EQ(bar.displayCaption(QStringLiteral("&Faktúry")), QStringLiteral("Faktúry"));
    EXPECT_EQ(bar.displayCaption(QStringLiteral("Kniha && jázd")), QStringLiteral("Kniha  jázd"));
    bar.StripAccChar = false;
    EXPECT_EQ(bar.displayCaption(QStringLiteral("&Faktúry")), QStringLiteral("&Faktúry"));
}

TEST(OutlookBarWidget, ClickingAnIconRunsItsAction)
{
    uitest::application();
    TFEGXOutlookBar bar;
    bar.model().FrameStyle = fsRaised;
    bar.model().WordWrap = true;
    QAction journal(QStringLiteral("Účtovný denník"));
    QAction cash(QStringLiteral("Pokladničná kniha"));
    QSignalSpy cashRun(&cash, &QAction::triggered);
    TGXOutlookItems& group = bar.Add();
    group.setCaption(QStringLiteral("Denník / Adresy"));
    group.Add().setAction(&journal);
    group.Add().setAction(&cash);
    bar.Add().setCaption(QStringLiteral("Sklad"));
    bar.resize(120, 400);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_FALSE(bar.grab().isNull());  // paints

    const QRect icon = bar.Groups(0).Items(1).FIconRect;
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_EQ(bar.HitTest(icon.center()), (OutlookHit{hrIcon, 1}));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, icon.center());
    EXPECT_EQ(cashRun.count(), 1);
    EXPECT_EQ(bar.SelectedItem(), 1);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.Groups(1).FBtnRect.center());
    EXPECT_EQ(bar.SelectedButton(), 1);

    // By the keys: the bar takes the focus, Page Up opens the first group again, Down
    // chooses and Enter runs.
    EXPECT_EQ(bar.focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(&bar, Qt::Key_PageUp);
    EXPECT_EQ(bar.SelectedButton(), 0);
    QTest::keyClick(&bar, Qt::Key_Down);
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_EQ(bar.SelectedItem(), 1);
    QTest::keyClick(&bar, Qt::Key_Return);
    EXPECT_EQ(cashRun.count(), 2);
}

}  // namespace
