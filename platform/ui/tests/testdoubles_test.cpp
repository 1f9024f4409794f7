// The shared test doubles hold the code under test to its script.

#include "tests/support/fakeprogress.h"
#include "tests/support/manualdeferred.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedlauncher.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;
using testsupport::ScriptedDialogs;

namespace {

TEST(ScriptedDialogsTest, AnsweredInOrderAndRecorded)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MsgDlgType::Confirmation, QStringLiteral("kontrolný dátum !\r\nSkontrolujte"),
                          ModalResult::No)
        .expectText(QStringLiteral("IČO"), QStringLiteral("12345678"))
        .expectChoice(7)
        .expectMessage(MsgDlgType::Information, QStringLiteral("uzamknuté"), ModalResult::OK);

    EXPECT_EQ(dialogs.ConfirmDateBeforeCheckDate(), ModalResult::No);
    QString ico;
    EXPECT_TRUE(dialogs.InputMaskedText(QStringLiteral("Partner"), QStringLiteral("Zadajte IČO:"), ico,
                                        QStringLiteral("00000000"), 8));
    EXPECT_EQ(ico, QStringLiteral("12345678"));
    QDate from(2000, 1, 1), to = from;
    EXPECT_TRUE(dialogs.ChoosePeriod({}, QDate(2024, 3, 15), from, to));
    EXPECT_EQ(from, QDate(2024, 2, 1));
    EXPECT_EQ(to, QDate(2024, 2, 29));
    dialogs.ShowDataLockedCode(3);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Dáta sú uzamknuté iným užívateľom.\nKód : 3"));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogsTest, UnexpectedOrWrongDialogFailsTheTestNamingItsText)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.ShowDataLocked();
        },
        "Dáta sú uzamknuté iným užívateľom.");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Uložiť zmeny?"), ModalResult::Yes);
            // Unexpected: answered as Escape would be, and the announced one stays pending.
            EXPECT_EQ(dialogs.MsgAskYesNo(QStringLiteral("Zmazať doklad?")), false);
            EXPECT_TRUE(dialogs.MsgAskYesNo(QStringLiteral("Uložiť zmeny?")));
        },
        "Zmazať doklad?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(MsgDlgType::Information, QStringLiteral("Hotovo"), ModalResult::Yes);
            dialogs.MsgInfo(QStringLiteral("Hotovo"));
        },
        "is not a button of the message");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectSaveFile(QStringLiteral("/tmp/a.txt"));
        },
        "was never shown");
}

class TInTestForm : public FormLogic {
public:
    TInTestForm() : FormLogic(QStringLiteral("TInTestForm")) {}
    int value = 0;
};

TEST(ScriptedLauncherTest, PlaysTheUsersPartOnTheFormLogic)
{
    testsupport::ScriptedLauncher launcher;
    launcher.expect<TInTestForm>([](TInTestForm& form) {
        form.value = 20;
        return ModalResult::OK;
    });
    launcher.expect(QStringLiteral("TInTestForm"), ModalResult::Cancel);
    TInTestForm form;
    EXPECT_EQ(launcher.ShowModal(form), ModalResult::OK);
    EXPECT_EQ(form.value, 20);
    EXPECT_EQ(launcher.ShowModal(form), ModalResult::Cancel);
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedLauncher empty;
            TInTestForm other;
            empty.ShowModal(other);
        },
        "TInTestForm");
}

TEST(ManualDeferredTest, RunsOnlyWhenDrainedInPostingOrder)
{
    testsupport::ManualDeferred deferred;
    QStringList order;
    deferred.post([&] {
        order << QStringLiteral("zruš editor");
        deferred.post([&] { order << QStringLiteral("zobraz zoznam"); });
    });
    deferred.post([&] { order << QStringLiteral("aktualizuj"); });
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(deferred.drain(), 3);
    EXPECT_EQ(order, QStringList({"zruš editor", "aktualizuj", "zobraz zoznam"}));
}

TEST(FakeProgressTest, InterruptsWhereTheTestSays)
{
    testsupport::FakeProgress progress;
    progress.interruptAt(3);
    int done = 0;
    {
        ProgressRun run(progress, 10, QStringLiteral("Prepočet"));
        while (done < 10 && !progress.interrupted())
            progress.setPosition(++done);
    }
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(progress.running());
    EXPECT_EQ(progress.ends(), 1);
}

}  // namespace
