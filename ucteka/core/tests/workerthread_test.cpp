#include "ucteka/core/workerthread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <stdexcept>

using core::TWorkCompleteEventArgs;
using core::TWorkerThread;

namespace {

// SyncMethod needs a main-thread event loop; the binary shares one application object.
void ensureApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "ucteka_core_tests";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

template <class Pred>
bool waitFor(Pred pred, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

}  // namespace

TEST(WorkerThread, PauseThenCancelReleasesTheWorkAndReportsCancelled)
{
    ensureApp();
    std::atomic<int> steps{0};
    std::atomic<bool> paused{false};
    TWorkerThread* self = nullptr;
    TWorkerThread worker([&] {
        for (;;) {
            if (self->CancellationPending()) {
                self->AcceptCancellation();
                return;
            }
            if (self->PausePending()) {
                self->AcceptPause();
                paused = true;
                self->PauseWait();
            }
            ++steps;
            QThread::msleep(1);
        }
    });
    self = &worker;
    std::atomic<bool> done{false};
    TWorkCompleteEventArgs result;
    worker.OnDone = [&](TWorkerThread*, const TWorkCompleteEventArgs& e) {
        result = e;
        done = true;
    };

    worker.Cancel();   // not started: nothing changes
    EXPECT_FALSE(worker.CancellationPending());

    worker.start();
    ASSERT_TRUE(waitFor([&] { return worker.Bussy() && steps > 0; }));
    worker.Pause();
    ASSERT_TRUE(waitFor([&] { return paused.load(); }));
    const int atPause = steps;
    QThread::msleep(30);
    EXPECT_EQ(steps, atPause);   // really waiting

    worker.AcceptCancellation();   // off the worker thread: no effect
    EXPECT_FALSE(worker.IsCancelled());

    worker.Cancel();   // must release the pause so the work sees it
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_TRUE(done);
    EXPECT_TRUE(result.canceled);
    EXPECT_FALSE(result.workException);
    EXPECT_TRUE(worker.IsCancelled());
    EXPECT_FALSE(worker.CancellationPending());
    EXPECT_FALSE(worker.Bussy());
}

TEST(WorkerThread, AnErrorOfTheWorkEndsCancelledWithTheError)
{
    ensureApp();
    TWorkerThread worker([] { throw std::runtime_error("boom"); });
    TWorkCompleteEventArgs result;
    worker.OnDone = [&](TWorkerThread*, const TWorkCompleteEventArgs& e) { result = e; };
    worker.start();
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_TRUE(result.canceled);
    ASSERT_TRUE(result.workException);
    try {
        std::rethrow_exception(result.workException);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
}

TEST(WorkerThread, SyncMethodRunsOnTheMainThreadAndPauseWaitChecksTheThread)
{
    ensureApp();
    std::atomic<bool> required{false};
    QThread* ranOn = nullptr;
    TWorkerThread* self = nullptr;
    TWorkerThread worker([&] {
        required = TWorkerThread::SyncRequired();
        self->SyncMethod([&] { ranOn = QThread::currentThread(); });
    });
    self = &worker;
    worker.start();
    ASSERT_TRUE(waitFor([&] { return worker.isFinished(); }));
    EXPECT_TRUE(required);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_FALSE(TWorkerThread::SyncRequired());
    try {
        worker.PauseWait();
        FAIL() << "PauseWait off the worker thread must raise";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "wrong thread context!!!");
    }
}

TEST(WorkerThread, DestroyingARunningWorkerCancelsAndWaits)
{
    ensureApp();
    std::atomic<bool> finished{false};
    {
        TWorkerThread* self = nullptr;
        TWorkerThread worker([&] {
            while (!self->CancellationPending())
                QThread::msleep(1);
            self->AcceptCancellation();
            self->SyncMethod([] {});   // served while the destructor waits
            finished = true;
        });
        self = &worker;
        worker.start();
        ASSERT_TRUE(waitFor([&] { return worker.Bussy(); }));
    }
    EXPECT_TRUE(finished);
}
