#include "ucteka/shell/dialogs/hesloform.h"
#include "ucteka/shell/dialogs/newsfiles.h"

#include "testapplication.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using shell::THesloForm;

namespace {
// Types into the open prompt and presses OK once the modal loop runs.
void typeAndConfirm(const QString& text, const QString& prompt = QStringLiteral("Zadajte heslo:"))
{
    QTimer::singleShot(0, [text, prompt] {
        auto* form = qobject_cast<THesloForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->Heslo->text().isEmpty());
        EXPECT_EQ(form->Label1->text(), prompt);
        form->Heslo->insert(text);
        form->OKBtn->click();
    });
}
}  // namespace

TEST(THesloForm, LengthRuleAndFreshStateAtEveryUse)
{
    uitest::application();
    {
        THesloForm form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Heslo"));
        EXPECT_EQ(form.Heslo->maxLength(), 10);
        EXPECT_EQ(form.Heslo->echoMode(), QLineEdit::Password);
    }
    QString typed;
    typeAndConfirm(QStringLiteral("123456789012345"));
    ASSERT_TRUE(THesloForm::ask(QStringLiteral("Heslo firmy"), 0, typed));
    EXPECT_EQ(typed, QStringLiteral("1234567890"));   // the default limit of ten

    // A caller's own prompt and a raised limit do not carry over to the next use.
    typeAndConfirm(QStringLiteral("123456789012345"), QStringLiteral("Heslo správcu:"));
    ASSERT_TRUE(THesloForm::ask(QString(), 12, typed, nullptr, QStringLiteral("Heslo správcu:")));
    EXPECT_EQ(typed, QStringLiteral("123456789012"));
    typeAndConfirm(QStringLiteral("abc"));
    ASSERT_TRUE(THesloForm::ask(QString(), 0, typed));
    EXPECT_EQ(typed, QStringLiteral("abc"));
}

TEST(THesloForm, StornoLeavesTheCallersText)
{
    uitest::application();
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<THesloForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->Heslo->insert(QStringLiteral("x"));
        form->StornoBtn->click();
    });
    QString typed = QStringLiteral("before");
    EXPECT_FALSE(THesloForm::ask(QString(), 0, typed));
    EXPECT_EQ(typed, QStringLiteral("before"));
}

TEST(NewsFiles, SwitchMovesNewsBetweenStartAndMenu)
{
    QTemporaryDir dir;
    QFile txt(dir.filePath(QStringLiteral("news.txt")));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("Novinky verzie\n");
    txt.close();
    QFile stale(dir.filePath(QStringLiteral("news.rtf")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stare\n");
    stale.close();

    shell::NewsFiles news(dir.path());
    EXPECT_TRUE(news.showAtStart());
    EXPECT_EQ(shell::NewsFiles::switchCaption(news.menuFile()), QStringLiteral("Pri ďalšom &spustení nezobraziť"));
    ASSERT_TRUE(news.switchShowAtStart());
    EXPECT_FALSE(news.showAtStart());
    EXPECT_EQ(news.menuFile(), QStringLiteral("news.rtf"));
    QString text;
    ASSERT_TRUE(news.load(news.menuFile(), text));
    EXPECT_EQ(text, QStringLiteral("Novinky verzie\n"));   // the older news.rtf was replaced
    EXPECT_EQ(shell::NewsFiles::switchCaption(news.menuFile()), QStringLiteral("Zobraziť pri &spustení"));

    ASSERT_TRUE(news.switchShowAtStart());
    EXPECT_TRUE(news.showAtStart());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("news.rtf"))));

    QTemporaryDir empty;
    shell::NewsFiles none(empty.path());
    EXPECT_FALSE(none.switchShowAtStart());
    EXPECT_FALSE(none.load(none.menuFile(), text));
}
