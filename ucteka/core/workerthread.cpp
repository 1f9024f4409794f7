#include "ucteka/core/workerthread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <stdexcept>

namespace core {

TWorkerThread::TWorkerThread(TWorkMethod procMethod, QObject* parent)
    : QThread(parent), OnWork(std::move(procMethod))
{
}

TWorkerThread::~TWorkerThread()
{
    if (isRunning()) {
        requestInterruption();
        Cancel();
        // The work may be blocked in SyncMethod waiting for the main thread: keep serving it.
        const bool onMain = QCoreApplication::instance()
            && QThread::currentThread() == QCoreApplication::instance()->thread();
        while (!wait(20)) {
            if (onMain)
                QCoreApplication::processEvents();
        }
    }
}

void TWorkerThread::run()
{
    bussy_ = true;
    std::exception_ptr error;
    if (OnWork) {
        try {
            OnWork();
        } catch (...) {
            AcceptCancellation();
            error = std::current_exception();
        }
    }
    bussy_ = false;
    if (OnDone) {
        TWorkCompleteEventArgs e;
        e.canceled = isCancelled_;
        e.workException = error;
        try {
            OnDone(this, e);
        } catch (...) {
            // An error of the handler must not take down the process from a thread.
        }
    }
}

void TWorkerThread::Pause()
{
    if (bussy_)
        pausePending_ = true;
}

void TWorkerThread::setPauseSignal()
{
    std::lock_guard lock(pauseMutex_);
    pauseSignalled_ = true;
    pauseCv_.notify_all();
}

void TWorkerThread::UnPause()
{
    pausePending_ = false;
    setPauseSignal();
}

void TWorkerThread::Cancel()
{
    if (!bussy_)
        return;
    cancellationPending_ = true;
    if (pausePending_)
        UnPause();
}

void TWorkerThread::AcceptCancellation()
{
    if (!onWorkerThread())
        return;
    isCancelled_ = true;
    cancellationPending_ = false;
}

void TWorkerThread::AcceptPause()
{
    if (!onWorkerThread())
        return;
    std::lock_guard lock(pauseMutex_);
    pauseSignalCreated_ = true;
    pauseSignalled_ = false;
}

void TWorkerThread::PauseWait()
{
    if (!onWorkerThread())
        throw std::logic_error("wrong thread context!!!");
    std::unique_lock lock(pauseMutex_);
    if (!pauseSignalCreated_)
        return;   // no pause was accepted, so there is nothing to wait for
    pauseCv_.wait(lock, [this] { return pauseSignalled_; });
}

bool TWorkerThread::SyncRequired()
{
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() != app->thread();
}

void TWorkerThread::SyncMethod(const std::function<void()>& proc)
{
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        proc();
        return;
    }
    QMetaObject::invokeMethod(app, [&proc] { proc(); }, Qt::BlockingQueuedConnection);
}

}  // namespace core
