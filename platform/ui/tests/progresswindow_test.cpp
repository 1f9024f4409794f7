// The information window of long operations and the progress service over it.

#include "testapplication.h"

#include "ui/infoform.h"
#include "ui/progresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ui;

namespace {

class ProgressWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }
};

TEST_F(ProgressWindowTest, BarAndCountFollowTheItemsDone)
{
    TInfoForm form;
    form.Label2->show();
    form.Celk_Pocet = 3;
    form.Spracovanych = 2;
    form.AktualizujZobrazenie();
    EXPECT_EQ(form.ProgressBar1->value(), 66);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("2 / 3"));

    // Without a total nothing moves (and nothing divides by zero).
    form.Celk_Pocet = 0;
    form.Spracovanych = 5;
    form.AktualizujZobrazenie();
    EXPECT_EQ(form.ProgressBar1->value(), 66);
}

TEST_F(ProgressWindowTest, PendingEventsRunOnlyAtTheInterval)
{
    TInfoForm form;
    form.Celk_Pocet = 150;
    form.Mod_AppProcMess = 50;
    QList<int> ranAt;
    bool posted = false;
    for (int done = 1; done <= 150; ++done) {
        if (!posted) {
            QMetaObject::invokeMethod(&form, [&] { ranAt << form.Spracovanych; posted = false; }, Qt::QueuedConnection);
            posted = true;
        }
        form.Spracovanych = done;
        form.AktualizujZobrazenie();
    }
    EXPECT_EQ(ranAt, QList<int>({50, 100, 150}));
}

TEST_F(ProgressWindowTest, InterruptButtonStopsTheOperation)
{
    ProgressWindow progress;
    ProgressOptions options;
    options.interruptible = true;
    options.processEventsEvery = 1;
    progress.begin(1000, QStringLiteral("Prepočet dokladov"), options);
    TInfoForm* form = progress.form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Informácia"));
    EXPECT_EQ(form->btnPrerusit->text(), QStringLiteral("Prerušiť"));
    EXPECT_TRUE(form->pDole->isVisible());
    // Nothing else of the program takes input while it runs.
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), form);

    // The user presses the button while the operation runs.
    QTimer::singleShot(0, form, [form] { QTest::mouseClick(form->btnPrerusit, Qt::LeftButton); });
    int done = 0;
    while (done < 1000 && !progress.interrupted())
        progress.setPosition(++done);
    EXPECT_EQ(done, 1);  // stopped at the first chance to see the button pressed
    EXPECT_EQ(progress.position(), 1);

    progress.end();
    EXPECT_EQ(progress.form(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ProgressWindowTest, EscapeInterruptsOnlyWhenTheButtonIsOffered)
{
    ProgressWindow progress;
    progress.begin(10, QStringLiteral("Import"));
    QTest::keyClick(progress.form(), Qt::Key_Escape);
    EXPECT_FALSE(progress.interrupted());
    EXPECT_TRUE(progress.form()->isVisible());  // the window never closes by key

    ProgressOptions options;
    options.interruptible = true;
    progress.begin(10, QStringLiteral("Import"), options);
    QTest::keyClick(progress.form(), Qt::Key_Escape);
    EXPECT_TRUE(progress.interrupted());
    EXPECT_TRUE(progress.form()->isVisible());
    progress.end();
}

TEST_F(ProgressWindowTest, DocumentAndAmountLinesAppearWithTheirFirstValue)
{
    ProgressWindow progress;
    ProgressOptions options;
    options.showCount = true;
    progress.begin(4, QStringLiteral("Zaúčtovanie"), options);
    TInfoForm* form = progress.form();
    EXPECT_FALSE(form->labelDokl->isVisible());
    progress.setDocument(QStringLiteral("FV 2024/0012"));
    progress.setAmount(QStringLiteral("1 234,50"));
    progress.step();
    EXPECT_TRUE(form->Label3->isVisible());
    EXPECT_EQ(form->labelDokl->text(), QStringLiteral("FV 2024/0012"));
    EXPECT_TRUE(form->lCiastka->isVisible());
    EXPECT_EQ(form->Label2->text(), QStringLiteral("1 / 4"));
    progress.end();
}

TEST_F(ProgressWindowTest, WindowClosesWhenTheOperationFails)
{
    ProgressWindow progress;
    EXPECT_THROW(
        {
            ProgressRun run(progress, 5, QStringLiteral("Export"));
            run->step();
            throw std::runtime_error("zápis zlyhal");
        },
        std::runtime_error);
    EXPECT_EQ(progress.form(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
