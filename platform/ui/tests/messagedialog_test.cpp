// The message dialog on screen: layout rules, button order, keys, the memo for long texts;
// and the small input dialog.

#include "testapplication.h"

#include "ui/inputdialog.h"
#include "ui/messagedialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace ui;
using B = MsgDlgBtn;

namespace {

class MessageDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    static std::unique_ptr<MessageDialog> make(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons,
                                               B requested = B::OK, bool memo = false,
                                               const QStringList& captions = {})
    {
        auto dialog = std::make_unique<MessageDialog>(text, type, buttons, captions, true, memo, requested, true);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        return dialog;
    }

    static void press(QDialog& dialog, int key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == &dialog ? target : static_cast<QWidget*>(&dialog),
                        static_cast<Qt::Key>(key));
    }
};

TEST(MessageDialogLayout, SizesFollowDialogUnitsAndTheMemoFitsTheScreen)
{
    MessageDialog::LayoutInput in;
    in.averageCharWidth = 8;  // horizontal unit 2 px
    in.charHeight = 16;       // vertical unit 2 px
    in.captionWidths = {30, 30};
    in.textSize = QSize(300, 50);
    in.hasIcon = true;
    in.workArea = QSize(800, 600);

    MessageDialog::Layout l = MessageDialog::computeLayout(in);
    EXPECT_EQ(l.clientSize, QSize(16 + 32 + 20 + 300 + 16, 16 + 50 + 20 + 28 + 16));
    EXPECT_EQ(l.iconRect, QRect(16, 16, 32, 32));
    EXPECT_EQ(l.textRect, QRect(16 + 52, 16, 300, 50));
    ASSERT_EQ(l.buttonRects.size(), 2);
    EXPECT_EQ(l.buttonRects[0], QRect((384 - 208) / 2, 50 + 16 + 20, 100, 28));
    EXPECT_EQ(l.buttonRects[1].left(), l.buttonRects[0].right() + 1 + 8);

    // A caption wider than the button less 8 pixels widens every button.
    in.captionWidths = {30, 120};
    EXPECT_EQ(MessageDialog::computeLayout(in).buttonRects[0].width(), 128);

    // Too high for the screen: two thirds of the work area, a vertical bar, 22 px wider.
    in.captionWidths = {30};
    in.memo = true;
    in.textSize = QSize(300, 2000);
    l = MessageDialog::computeLayout(in);
    EXPECT_TRUE(l.verticalScrollBar);
    EXPECT_FALSE(l.horizontalScrollBar);
    EXPECT_EQ(l.textRect.size(), QSize(322, 400));
    EXPECT_LE(l.clientSize.height(), 600);

    // Too wide as well: two thirds of the width and both bars.
    in.textSize = QSize(2000, 2000);
    l = MessageDialog::computeLayout(in);
    EXPECT_TRUE(l.verticalScrollBar);
    EXPECT_TRUE(l.horizontalScrollBar);
    EXPECT_EQ(l.textRect.size(), QSize(533, 422));
}

TEST_F(MessageDialogTest, ButtonsInTheCallersOrderWithTheProgramsCaptions)
{
    auto dialog = make(QStringLiteral("Uložiť zmeny?"), MsgDlgType::Confirmation, {B::No, B::Yes, B::Cancel});
    QPushButton* no = dialog->findChild<QPushButton*>(QStringLiteral("No"));
    QPushButton* yes = dialog->findChild<QPushButton*>(QStringLiteral("Yes"));
    QPushButton* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Cancel"));
    ASSERT_TRUE(no && yes && cancel);
    EXPECT_LT(no->x(), yes->x());
    EXPECT_LT(yes->x(), cancel->x());
    EXPECT_EQ(no->text(), QStringLiteral("&Nie"));
    EXPECT_EQ(yes->text(), QStringLiteral("&Ano"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Storno"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Potvrdenie"));
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
    QLabel* message = dialog->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);  // user data is never read as markup
}

TEST_F(MessageDialogTest, EnterPressesTheDefaultAndEscapeTheCancelButton)
{
    // Yes and no with cancel requested: yes is the default, no answers Escape.
    auto dialog = make(QStringLiteral("Zmazať záznam?"), MsgDlgType::Confirmation, {B::Yes, B::No}, B::Cancel);
    EXPECT_EQ(dialog->defaultButtonKind(), B::Yes);
    EXPECT_TRUE(dialog->button(B::Yes)->isDefault());
    press(*dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), static_cast<int>(ModalResult::Yes));

    dialog = make(QStringLiteral("Zmazať záznam?"), MsgDlgType::Confirmation, {B::Yes, B::No}, B::Cancel);
    press(*dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), static_cast<int>(ModalResult::No));

    // The underlined letter alone answers, as in the program's other message boxes.
    dialog = make(QStringLiteral("Zmazať záznam?"), MsgDlgType::Confirmation, {B::Yes, B::No});
    press(*dialog, Qt::Key_N);
    EXPECT_EQ(dialog->result(), static_cast<int>(ModalResult::No));
}

TEST_F(MessageDialogTest, EscapeDoesNothingWithoutACancelButton)
{
    auto dialog = make(QStringLiteral("Chyba zápisu."), MsgDlgType::Error, {B::Abort, B::Retry, B::Ignore});
    press(*dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->close());  // nor does the window's close box
    dialog->button(B::Retry)->click();
    EXPECT_EQ(dialog->result(), static_cast<int>(ModalResult::Retry));
}

TEST_F(MessageDialogTest, OwnCaptionIsNotCutOff)
{
    const QString own = QStringLiteral("&Pokračovať v kontrole dokladov");
    auto dialog = make(QStringLiteral("Pokračovať?"), MsgDlgType::Warning, {B::Yes, B::No}, B::Yes, false, {own});
    QPushButton* yes = dialog->button(B::Yes);
    EXPECT_EQ(yes->text(), own);
    EXPECT_GE(yes->width(), yes->fontMetrics().horizontalAdvance(QStringLiteral("Pokračovať v kontrole dokladov")));
}

TEST_F(MessageDialogTest, LongTextScrollsInTheMemo)
{
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
        lines << QStringLiteral("Riadok %1 kontroly dokladov").arg(i);
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();

    for (bool memoFlag : {true, false}) {
        // Without the flag a text taller than the screen still goes to the memo: otherwise
        // the buttons would be out of reach.
        auto dialog = make(lines.join(QStringLiteral("\r\n")), MsgDlgType::Error, {B::OK}, B::OK, memoFlag);
        auto* memo = dialog->findChild<QTextEdit*>(QStringLiteral("MsgMemo"));
        ASSERT_NE(memo, nullptr) << memoFlag;
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(memo->toPlainText().count(QLatin1Char('\n')), 399);  // "\r\n" is one line break
        EXPECT_LE(dialog->height(), workArea.height());
        EXPECT_GE(memo->height(), workArea.height() / 2);   // two thirds of what the window may take
    }
}

// Whatever the font, the text is never cut: the label is as high as its wrapped text and the
// memo needs no scrolling while the text fits the screen.
TEST_F(MessageDialogTest, TheWholeTextIsShownInAnyFont)
{
    const QString texts[] = {
        QStringLiteral("Táto časť programu nie je v tejto inštalácii k dispozícii."),
        QStringLiteral("Text „kópia - Tatranská obchodná s.r.o.“ je príliš dlhý.\r\nSkráťte ho a skúste znova."),
        QStringLiteral("Súbor /home/uctovnik/programy/ucteka/DATA/firma_001/archiv/zaloha_2026_03_31_pred_uzavierkou.zip "
                       "sa nepodarilo otvoriť."),
        QStringLiteral("Riadok\tso\ttabulátormi\r\nDruhý riadok"),
    };
    const QFont original = QApplication::font();
    for (int pointSize : {9, 14, 22}) {
        QFont font = original;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        for (const QString& text : texts) {
            for (bool memoFlag : {true, false}) {
                for (bool proportional : {true, false}) {
                    SCOPED_TRACE(QStringLiteral("%1 pt, memo %2, proportional %3: %4")
                                     .arg(pointSize).arg(memoFlag).arg(proportional).arg(text).toStdString());
                    MessageDialog dialog(text, MsgDlgType::Information, {B::OK}, {}, proportional, memoFlag, B::OK,
                                         true);
                    dialog.show();
                    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                    if (auto* memo = dialog.findChild<QTextEdit*>(QStringLiteral("MsgMemo"))) {
                        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
                        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
                    } else {
                        auto* label = dialog.findChild<QLabel*>(QStringLiteral("Message"));
                        ASSERT_NE(label, nullptr);
                        EXPECT_LE(label->heightForWidth(label->width()), label->height());
                    }
                    EXPECT_LE(dialog.button(B::OK)->geometry().bottom(), dialog.height());
                }
            }
        }
    }
    QApplication::setFont(original);
}

// A text too tall at half the screen's width is wrapped wider before it has to scroll.
TEST_F(MessageDialogTest, ATallTextGrowsToTheScreenBeforeItScrolls)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QFontMetrics metrics(QApplication::font());
    const QString sentence = QStringLiteral("Doklad bol zaúčtovaný do denníka a jeho číslo sa už nedá zmeniť. ");
    QString text;
    while (metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0), Qt::TextWordWrap, text).height()
           < screen.height() * 11 / 10)
        text += sentence;

    auto dialog = make(text, MsgDlgType::Warning, {B::OK}, B::OK, true);
    auto* memo = dialog->findChild<QTextEdit*>(QStringLiteral("MsgMemo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_GT(dialog->width(), screen.width() / 2);
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(dialog->height(), screen.height());
}

TEST_F(MessageDialogTest, InputDialogMasksAndAmounts)
{
    InputDialog filled(QStringLiteral("Číslo"), QStringLiteral("Zadajte číslo:"));
    filled.setMaskedText(QStringLiteral("12345"), QStringLiteral("000-00"), 0);
    EXPECT_EQ(filled.edit()->text(), QStringLiteral("123-45"));
    EXPECT_EQ(filled.maskedText(), QStringLiteral("12345"));  // literals are not stored

    const auto typeInto = [](InputDialog& dialog, const QString& keys) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClicks(dialog.edit(), keys);
    };
    InputDialog partial(QStringLiteral("Číslo"), QStringLiteral("Zadajte číslo:"));
    partial.setMaskedText(QString(), QStringLiteral("000-00"), 0);
    typeInto(partial, QStringLiteral("12"));
    partial.accept();  // required places left empty: the dialog stays
    EXPECT_TRUE(partial.isVisible());
    QTest::keyClicks(partial.edit(), QStringLiteral("345"));
    partial.accept();
    EXPECT_EQ(partial.result(), QDialog::Accepted);
    EXPECT_EQ(partial.maskedText(), QStringLiteral("12345"));

    InputDialog kept(QStringLiteral("Číslo"), QStringLiteral("Zadajte číslo:"));
    kept.setMaskedText(QString(), QStringLiteral("000-00;1;_"), 0);  // a full mask is used as it is
    typeInto(kept, QStringLiteral("98765"));
    EXPECT_EQ(kept.maskedText(), QStringLiteral("987-65"));

    InputDialog amount(QStringLiteral("Suma"), QStringLiteral("Zadajte sumu:"));
    amount.setCurrency(12.5, 12, 2);
    EXPECT_DOUBLE_EQ(amount.currencyValue(), 12.5);
    typeInto(amount, QStringLiteral("1234,567"));  // replaces the selected value; a third decimal is refused
    EXPECT_DOUBLE_EQ(amount.currencyValue(), 1234.56);
}

}  // namespace
