// The masked edit under the keyboard: overtype through the literals, Escape, and a field
// left incomplete.

#include "testapplication.h"

#include "ui/controlerrors.h"
#include "ui/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

class MaskEditTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    void SetUp() override
    {
        ControlErrors::setHandler([this](std::exception_ptr e) { errors << ControlErrors::messageOf(e); });
        auto* layout = new QVBoxLayout(&window);
        edit = new MaskEdit;
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        enter(other);   // the window gave its first control the focus
    }
    void TearDown() override { ControlErrors::setHandler(nullptr); }

    void enter(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget window;
    MaskEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    QStringList errors;
};

TEST_F(MaskEditTest, TypingSkipsLiteralsAndGivesTheRawText)
{
    edit->setEditMask(QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(edit->text(), "__.__.____");
    EXPECT_EQ(edit->rawText(), "  .  .    ");
    enter(edit);
    QTest::keyClicks(edit, QStringLiteral("01x022013"));
    EXPECT_EQ(edit->text(), "01.02.2013");
    EXPECT_EQ(edit->rawText(), "01.02.2013");
    EXPECT_TRUE(edit->isModified());

    // Backspace blanks the position before the cursor, over the literal.
    edit->setSelection(3, 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "0_.02.2013");
    // Paste types from the cursor on.
    QApplication::clipboard()->setText(QStringLiteral("9.12"));
    edit->setSelection(1, 1);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "09.12.2013");
}

TEST_F(MaskEditTest, IncompleteFieldCannotBeLeftAndEscapeRestores)
{
    edit->setEditMask(QStringLiteral("0000;0"));
    edit->setRawText(QStringLiteral("4321"));
    enter(edit);
    QTest::keyClicks(edit, QStringLiteral("123"));   // the whole field was selected on entry
    EXPECT_EQ(edit->text(), "123_");
    EXPECT_EQ(edit->rawText(), "123");

    enter(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Invalid input value.  Use escape key to abandon changes")});
    EXPECT_EQ(edit->selectionStart(), 3);   // on the empty position

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "4321");
    enter(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(MaskEditTest, ADateThatDoesNotExistCannotBeLeft)
{
    edit->setEditMask(QStringLiteral("!99/99/9999;1;_"));
    enter(edit);
    QTest::keyClicks(edit, QStringLiteral("31022026"));
    EXPECT_EQ(edit->text(), "31.02.2026");
    enter(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'31.02.2026' nie je platný dátum.")});

    QTest::keyClick(edit, Qt::Key_Return);   // Enter is refused the same way
    EXPECT_EQ(errors.size(), 2);

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("28022026"));
    enter(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), other);

    enter(edit);   // an emptied date is no date, and may be left
    edit->setText(edit->mask().emptyEditText());
    edit->setModified(true);
    enter(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheRawText)
{
    edit->setEditMask(QStringLiteral(">LL00 aaaa aaaa;0; "));
    edit->setRawText(QStringLiteral("sk31ab12cd34"));
    EXPECT_EQ(edit->text(), "SK31 AB12 CD34");
    edit->setEditMask(QString());
    EXPECT_EQ(edit->text(), "SK31AB12CD34");
    EXPECT_EQ(edit->maxLength(), 32767);
}

}  // namespace
