// Keys routed before the controls see them: Enter as Tab in the edit controls, F4 for the
// chooser of a picker field, and keys the program adds.

#include "testapplication.h"

#include "ui/dbmemo.h"
#include "ui/editnum.h"
#include "ui/keyrouter.h"
#include "ui/pickerfield.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

class KeyRouterTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit;
        num = new TEditNum;
        memo = new QPlainTextEdit;
        picker = new PickerField;
        last = new QCheckBox(QStringLiteral("Posledné"));
        button = new QPushButton(QStringLiteral("&OK"));
        for (QWidget* w : std::initializer_list<QWidget*>{first, num, memo, picker, last, button})
            layout->addWidget(w);
        router.install();
        router.setEnterAsTab(true);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* pressIn(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }

    KeyRouter router;
    QWidget window;
    QLineEdit* first = nullptr;
    TEditNum* num = nullptr;
    QPlainTextEdit* memo = nullptr;
    PickerField* picker = nullptr;
    QCheckBox* last = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(KeyRouterTest, EnterMovesOnFromEditControlsOnly)
{
    EXPECT_EQ(pressIn(first, Qt::Key_Return), num);
    EXPECT_EQ(pressIn(num, Qt::Key_Enter, Qt::KeypadModifier), memo);
    EXPECT_EQ(pressIn(last, Qt::Key_Return), button);
    // In a memo Enter starts a new line; the edit of a picker field moves on like any edit.
    EXPECT_EQ(pressIn(memo, Qt::Key_Return), memo);
    EXPECT_EQ(memo->toPlainText(), "\n");
    EXPECT_EQ(pressIn(picker->editor(), Qt::Key_Return), last);
    // With a modifier, the setting off, or the program's condition not met, Enter stays.
    EXPECT_EQ(pressIn(first, Qt::Key_Return, Qt::ShiftModifier), first);
    router.setEnterCondition([] { return false; });
    EXPECT_EQ(pressIn(first, Qt::Key_Return), first);
    router.setEnterCondition(nullptr);
    router.setEnterAsTab(false);
    EXPECT_EQ(pressIn(first, Qt::Key_Return), first);
}

TEST_F(KeyRouterTest, F4AndDoubleClickOpenThePickerAndOkMovesOn)
{
    int opened = 0;
    bool answer = false;
    picker->onPick = [&] {
        ++opened;
        picker->editor()->setText(QStringLiteral("311"));
        return answer;
    };
    // Cancelled: the focus stays in the field.
    EXPECT_EQ(pressIn(picker->editor(), Qt::Key_F4), picker->editor());
    EXPECT_EQ(opened, 1);
    answer = true;
    EXPECT_EQ(pressIn(picker->editor(), Qt::Key_F4), last);
    EXPECT_EQ(opened, 2);
    picker->editor()->setFocus();
    QTest::mouseDClick(picker->editor(), Qt::LeftButton);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(QApplication::focusWidget(), last);
    // F4 elsewhere is not the picker's.
    pressIn(first, Qt::Key_F4);
    EXPECT_EQ(opened, 3);
}

TEST_F(KeyRouterTest, ProgramKeysMaySwallowTab)
{
    router.setKeyHandler(QKeyCombination(Qt::Key_Tab), [this](QWidget* focus) { return focus == first; });
    EXPECT_EQ(pressIn(first, Qt::Key_Tab), first);
    // Enter turned into Tab meets the same rule, as in the stock code fields.
    EXPECT_EQ(pressIn(first, Qt::Key_Return), first);
    EXPECT_EQ(pressIn(num, Qt::Key_Tab), memo);
    router.removeKeyHandler(QKeyCombination(Qt::Key_Tab));
    EXPECT_EQ(pressIn(first, Qt::Key_Tab), num);
}

}  // namespace
