// The one catch site of the event loop, and posted work through the event queue.

#include "testapplication.h"

#include "tests/support/scripteddialogs.h"
#include "ui/qtformlauncher.h"
#include "ui/queueddeferred.h"
#include "ui/qtuserdialogs.h"
#include "ui/uiapplication.h"

#include "db/dberror.h"
#include "db/memdataset.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace ui;

namespace {

// An object whose event handler runs what the test gives it.
class Receiver : public QObject {
public:
    std::function<void()> onEvent;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User && onEvent) {
            onEvent();
            return true;
        }
        return QObject::event(e);
    }
};

class CatchSiteTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::application();
        app = UiApplication::instance();
        if (!app)
            GTEST_SKIP() << "the application object is not the program's";
        app->exceptionReporter().setUserDialogs(&dialogs);
    }
    void TearDown() override
    {
        if (app) {
            app->exceptionReporter().setUserDialogs(nullptr);
            app->exceptionReporter().setTextRewriter(nullptr);
        }
    }
    bool deliver(std::function<void()> handler)
    {
        receiver.onEvent = std::move(handler);
        QEvent event(QEvent::User);
        return QCoreApplication::sendEvent(&receiver, &event);
    }

    UiApplication* app = nullptr;
    testsupport::ScriptedDialogs dialogs;
    Receiver receiver;
};

// A program that sets no dialogs of its own (the gallery) still shows its errors, a refused
// date among them, in the kit's message dialog rather than on the console.
TEST_F(CatchSiteTest, ErrorsHaveTheKitsDialogWhenTheProgramGivesNone)
{
    app->setExceptionReporter(std::make_unique<ExceptionReporter>());
    EXPECT_NE(dynamic_cast<QtUserDialogs*>(app->exceptionReporter().userDialogs()), nullptr);
}

TEST_F(CatchSiteTest, QtsOwnTextsFollowTheCountryVariant)
{
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    ASSERT_TRUE(app->installQtTranslations(QStringLiteral("sk")));
    EXPECT_EQ(cancel(), QStringLiteral("Zrušiť"));
    ASSERT_TRUE(app->installQtTranslations(QStringLiteral("cs")));
    EXPECT_EQ(cancel(), QStringLiteral("Zrušit"));
    EXPECT_FALSE(app->installQtTranslations(QString()));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST_F(CatchSiteTest, SilentAbortShowsNothing)
{
    EXPECT_FALSE(deliver([] { throw db::Abort{}; }));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(CatchSiteTest, ErrorsAreShownOnceAsErrorMessages)
{
    // An engine error without its file; a text too long for its field without the field's
    // internal name.
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Záznam je uzamknutý."), ModalResult::OK);
    EXPECT_FALSE(deliver([] {
        db::throwDbError(db::ErrorCode::RecordLocked, QStringLiteral("Záznam je uzamknutý."),
                         QStringLiteral("/data/DATA0001/FAKVY.DBF"));
    }));
    dialogs.expectExactMessage(MsgDlgType::Error,
                               QStringLiteral("Text „kópia - Alfa“ je príliš dlhý. Najviac sa doň zmestí 8 znakov."),
                               ModalResult::OK);
    EXPECT_FALSE(deliver([] {
        db::MemDataset ds;
        ds.fieldDefs().add("NAZOV", db::FieldType::String, 8);
        ds.createDataSet();
        ds.append();
        ds["NAZOV"].setAsString(QStringLiteral("kópia - Alfa"));
    }));
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Súbor sa nedá otvoriť"), ModalResult::OK);
    deliver([] { throw std::runtime_error("Súbor sa nedá otvoriť"); });
    EXPECT_EQ(dialogs.messages().size(), 3);

    // The handler after the failed one runs normally.
    bool ran = false;
    EXPECT_TRUE(deliver([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST_F(CatchSiteTest, TheShellRewritesEngineTexts)
{
    app->exceptionReporter().setTextRewriter([](const QString& message, const std::exception* error) {
        const auto* dbError = dynamic_cast<const db::DbError*>(error);
        if (dbError && dbError->code() == db::ErrorCode::RecordLocked)
            return QStringLiteral("Dáta sú uzamknuté iným užívateľom. 1");
        return message;
    });
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Dáta sú uzamknuté iným užívateľom. 1"),
                               ModalResult::OK);
    deliver([] { db::throwDbError(db::ErrorCode::RecordLocked, QStringLiteral("Record locked")); });
}

TEST_F(CatchSiteTest, PostedCallsRunLaterInOrderAndTheirErrorsReachTheCatchSite)
{
    QueuedDeferred deferred;
    QStringList order;
    deferred.post([&] { order << QStringLiteral("a"); });
    deferred.post([&] {
        order << QStringLiteral("b");
        deferred.post([&] { order << QStringLiteral("d"); });  // after everything posted before it
    });
    deferred.post([&] { order << QStringLiteral("c"); });
    EXPECT_TRUE(order.isEmpty());  // never inside post()
    QCoreApplication::sendPostedEvents(&deferred);
    QCoreApplication::sendPostedEvents(&deferred);
    EXPECT_EQ(order, QStringList({"a", "b", "c", "d"}));

    dialogs.expectMessage(MsgDlgType::Error, QStringLiteral("posielanie zlyhalo"), ModalResult::OK);
    deferred.post([] { throw std::runtime_error("posielanie zlyhalo"); });
    QCoreApplication::sendPostedEvents(&deferred);

    // Calls of a poster that is gone are dropped.
    bool ran = false;
    {
        QueuedDeferred shortLived;
        shortLived.post([&] { ran = true; });
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

// An error raised while another is on screen is not stacked on top of it.
TEST(ExceptionReporterTest, NoErrorDialogOverAnother)
{
    class Reporter : public ExceptionReporter {
    public:
        QStringList shown;
    protected:
        void showError(const QString& text) override
        {
            shown << text;
            guard([] { throw std::runtime_error("druhá"); });
        }
    } reporter;
    EXPECT_FALSE(reporter.guard([] { throw std::runtime_error("prvá"); }));
    EXPECT_EQ(reporter.shown, QStringList({"prvá"}));
    EXPECT_FALSE(reporter.guard([] { throw std::runtime_error("tretia"); }));
    EXPECT_EQ(reporter.shown, QStringList({"prvá", "tretia"}));
}

class TInSkuskaForm : public FormLogic {
public:
    TInSkuskaForm() : FormLogic(QStringLiteral("TInSkuskaForm")) {}
    ModalResult answer = ModalResult::OK;
    bool viewSawLogic = false;
};

// The launcher builds the registered view over the logic and returns how it was closed.
TEST(QtFormLauncherTest, RunsTheRegisteredViewModally)
{
    uitest::application();
    QtFormLauncher launcher;
    launcher.registerView(QStringLiteral("TInSkuskaForm"), [](FormLogic& logic, QWidget* parent) {
        auto& form = static_cast<TInSkuskaForm&>(logic);
        auto view = std::make_unique<QDialog>(parent);
        form.viewSawLogic = true;
        QDialog* dialog = view.get();
        QTimer::singleShot(0, dialog, [dialog, &form] {
            if (form.answer == ModalResult::Cancel)
                dialog->close();  // from the window's frame
            else
                dialog->done(static_cast<int>(form.answer));
        });
        return view;
    });
    TInSkuskaForm form;
    form.answer = ModalResult::Yes;
    EXPECT_EQ(launcher.ShowModal(form), ModalResult::Yes);
    EXPECT_TRUE(form.viewSawLogic);
    form.answer = ModalResult::Cancel;
    EXPECT_EQ(launcher.ShowModal(form), ModalResult::Cancel);

    class TInNeznamyForm : public FormLogic {
    public:
        TInNeznamyForm() : FormLogic(QStringLiteral("TInNeznamyForm")) {}
    } unknown;
    EXPECT_THROW(launcher.ShowModal(unknown), std::logic_error);
}

}  // namespace
