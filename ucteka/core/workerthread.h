#pragma once
// One piece of long or blocking work on its own thread. The work decides where it may be
// paused or cancelled (it polls the flags), and reaches windows only through SyncMethod.

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace core {

class TWorkerThread;

using TWorkMethod = std::function<void()>;

struct TWorkCompleteEventArgs {
    bool canceled = false;
    std::exception_ptr workException;   // the error that ended the work; shared, freed with its last copy
};

using TWorkComplete = std::function<void(TWorkerThread* sender, const TWorkCompleteEventArgs& e)>;

class TWorkerThread : public QThread {
public:
    // Created idle; the owner starts it with start() and deletes it.
    explicit TWorkerThread(TWorkMethod procMethod, QObject* parent = nullptr);
    // Cancels and waits for the work; work that never looks at the flag is waited for too.
    ~TWorkerThread() override;

    TWorkMethod OnWork;
    TWorkComplete OnDone;   // runs on the worker thread

    bool Bussy() const { return bussy_; }
    bool PausePending() const { return pausePending_; }
    bool IsCancelled() const { return isCancelled_; }
    bool CancellationPending() const { return cancellationPending_; }
    bool Terminated() const { return isInterruptionRequested(); }

    // Owner side.
    void Pause();
    void UnPause();
    virtual void Cancel();

    // Work side.
    void AcceptCancellation();
    void AcceptPause();
    void PauseWait();   // throws std::logic_error("wrong thread context!!!") off the worker thread
    static bool SyncRequired();
    // Runs proc on the main thread and waits for it; runs it directly when already there.
    void SyncMethod(const std::function<void()>& proc);

protected:
    void run() override;

private:
    bool onWorkerThread() const { return QThread::currentThread() == this; }
    void setPauseSignal();

    std::atomic<bool> bussy_{false};
    std::atomic<bool> pausePending_{false};
    std::atomic<bool> isCancelled_{false};
    std::atomic<bool> cancellationPending_{false};

    // The pause signal: a manual-reset event, created by the first AcceptPause.
    std::mutex pauseMutex_;
    std::condition_variable pauseCv_;
    bool pauseSignalCreated_ = false;
    bool pauseSignalled_ = false;
};

}  // namespace core
