// The numeric edit: what typing, deleting and pasting may leave in it, and how its value
// is shown at rest and while edited.

#include "testapplication.h"

#include "ui/editnum.h"
#include "ui/einvalidargument.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

class EditNumTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        num = new TEditNum;
        num->setObjectName(QStringLiteral("EditNum1"));
        other = new QLineEdit;
        layout->addWidget(num);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        enter(other);   // the window gave its first control the focus
    }

    // Focus changes as the user makes them; posted alignment switches are let run.
    void enter(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget window;
    TEditNum* num = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(EditNumTest, TypingKeepsOnlyTextsThatPassTheRule)
{
    struct Case {
        int maxLength, maxDecim;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {11, 2, "12345678,99", "12345678,99"},
        {11, 2, "123456789", "12345678"},      // a ninth digit before the separator
        {11, 2, "1,999", "1,99"},
        {11, 2, "1,2,3", "1,23"},
        {11, 2, "--1-", "-1"},
        {11, 2, "+1e5Ex 2", "152"},            // plus, exponent, letters and blanks dropped
        {11, 2, "1.5", "1,5"},                 // a point is the decimal separator too
        {11, 2, "1.2,3", "1,23"},
        {11, 0, "12,5", "125"},
        {11, 0, "12.5", "125"},
        {4, 1, "-12,34", "-12,3"},
    };
    for (const Case& c : cases) {
        num->setMaxLen(c.maxLength);
        num->setMaxDecim(c.maxDecim);
        enter(num);
        num->clear();
        QTest::keyClicks(num, QString::fromLatin1(c.keys));
        EXPECT_EQ(num->text(), QString::fromLatin1(c.text)) << c.keys;
        enter(other);
    }
}

TEST_F(EditNumTest, RefusedChangesKeepTheLastValidTextAndBeep)
{
    enter(num);
    num->setText(QStringLiteral("12345678"));
    QSignalSpy rejected(num, &QLineEdit::inputRejected);
    num->setCursorPosition(8);
    QTest::keyClick(num, Qt::Key_5);
    EXPECT_EQ(num->text(), "12345678");
    EXPECT_EQ(rejected.count(), 1);
    // With the whole text selected the digit replaces it.
    num->selectAll();
    QTest::keyClick(num, Qt::Key_5);
    EXPECT_EQ(num->text(), "5");

    // Deleting the separator would leave nine digits before it.
    num->setText(QStringLiteral("1234567,89"));
    num->setCursorPosition(7);
    QTest::keyClick(num, Qt::Key_Delete);
    EXPECT_EQ(num->text(), "1234567,89");
    // A cut of the same separator is judged alike.
    num->setSelection(7, 1);
    num->cut();
    EXPECT_EQ(num->text(), "1234567,89");
}

TEST_F(EditNumTest, PasteIsTrimmedOrRefused)
{
    enter(num);
    num->setText(QStringLiteral("7"));
    num->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("  1234,5 "));
    num->paste();
    EXPECT_EQ(num->text(), "1234,5");
    EXPECT_EQ(num->cursorPosition(), 6);
    EXPECT_DOUBLE_EQ(num->value(), 1234.5);

    QApplication::clipboard()->setText(QStringLiteral("abc"));
    num->selectAll();
    num->paste();
    EXPECT_EQ(num->text(), "1234,5");
}

TEST_F(EditNumTest, ValueFollowsTheTextBeforeHandlersSeeIt)
{
    double seen = -1;
    QObject::connect(num, &QLineEdit::textChanged, [&] { seen = num->value(); });
    enter(num);
    num->clear();
    QTest::keyClicks(num, QStringLiteral("-12,5"));
    EXPECT_DOUBLE_EQ(seen, -12.5);
    EXPECT_TRUE(num->valueOk());
    num->setText(QStringLiteral("-"));
    EXPECT_EQ(num->value(), 0);
    EXPECT_FALSE(num->valueOk());
}

TEST_F(EditNumTest, FormatsAtRestAndWhileEdited)
{
    num->setMaxDecim(2);
    num->setValue(1234567.891);
    EXPECT_EQ(num->text(), QString::fromUtf8("1 234 567,89"));
    EXPECT_EQ(num->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    enter(num);
    EXPECT_EQ(num->text(), "1234567,89");
    EXPECT_EQ(num->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(num->selectedText(), "1234567,89");
    // The value keeps its precision while only the text is rounded.
    EXPECT_DOUBLE_EQ(num->value(), 1234567.891);

    enter(other);
    EXPECT_EQ(num->text(), QString::fromUtf8("1 234 567,89"));
    EXPECT_EQ(num->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Changing the display format of a control at rest shows it at once and counts as exit.
    QSignalSpy exited(num, &TEditNum::exited);
    num->setDisplayFormatChar(common::fchFixed);
    EXPECT_EQ(num->text(), "1234567,89");
    EXPECT_EQ(exited.count(), 1);
}

TEST_F(EditNumTest, ClearIfZeroEmptiesAZeroAtRest)
{
    num->setClearIfZero(true);
    num->setMaxDecim(2);
    num->setValue(0);
    EXPECT_EQ(num->text(), "");
    enter(num);
    EXPECT_EQ(num->text(), "0,00");
    enter(other);
    EXPECT_EQ(num->text(), "");

    // Also without formatting on exit.
    num->setFormatOnExit(false);
    enter(num);
    num->selectAll();
    QTest::keyClicks(num, QStringLiteral("0,0"));
    enter(other);
    EXPECT_EQ(num->text(), "");
}

TEST_F(EditNumTest, AssigningTooLongAValueThrowsAndChangesNothing)
{
    num->setMaxDecim(2);
    num->setValue(5);
    for (double v : {123456789.0, -12345678.0}) {
        try {
            num->setValue(v);
            ADD_FAILURE() << "no exception for " << v;
        } catch (const EInvalidArgument& e) {
            EXPECT_EQ(e.message(), "TEditNum 'EditNum1': Value out of range");
        }
        EXPECT_EQ(num->value(), 5);
        EXPECT_EQ(num->text(), "5,00");
    }
    EXPECT_NO_THROW(num->setValue(12345678.99));
}

TEST_F(EditNumTest, LimitsMakeRoomForEachOther)
{
    num->setMaxDecim(2);
    num->setMaxLen(3);
    EXPECT_EQ(num->maxDecim(), 1);
    num->setMaxLen(11);
    num->setMaxDecim(12);
    EXPECT_EQ(num->maxLen(), 14);
    num->setMaxDecim(-3);
    EXPECT_EQ(num->maxDecim(), 0);
    num->setMaxLen(0);
    EXPECT_EQ(num->maxLen(), 14);
    // The form file's property names reach the same limits.
    num->setProperty("_MaxLength", 6);
    num->setProperty("_MaxDecim", 3);
    EXPECT_EQ(num->maxLen(), 6);
    EXPECT_TRUE(num->textJeOk(QStringLiteral("1,234")));
    EXPECT_FALSE(num->textJeOk(QStringLiteral("123,4")));
}

TEST_F(EditNumTest, FirstControlOfAShownWindowIsEntered)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new TEditNum;
    first->setMaxDecim(2);
    first->setValue(1234.5);
    layout->addWidget(first);
    layout->addWidget(new QLineEdit);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(first->text(), "1234,50");
    // Back from another window it is still being edited: no exit, no second entry.
    first->setText(QStringLiteral("99"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(first->text(), "99");
}

TEST_F(EditNumTest, ReadOnlyShowsTheFixedFormButKeepsItsAlignment)
{
    num->setMaxDecim(2);
    num->setValue(1234.5);
    num->setReadOnly(true);
    enter(num);
    EXPECT_EQ(num->text(), "1234,50");
    EXPECT_EQ(num->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

}  // namespace
