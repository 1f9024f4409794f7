#include "pagestream.h"

#include "layoutengine.h"
#include "reporterror.h"

#include <QThread>

namespace report {

PageStream::PageStream(QObject* parent) : QObject(parent) {}

PageStream::~PageStream()
{
    stopWorker();
}

void PageStream::stopWorker()
{
    if (!worker_)
        return;
    cancelled_ = true;
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

void PageStream::startLayout(LayoutEngine* engine)
{
    stopWorker();
    {
        QMutexLocker lock(&mutex_);
        model_ = {};
        error_.clear();
    }
    cancelled_ = false;
    finished_ = false;
    running_ = true;
    engine->setPageReady([this](int, const LaidOutPage& page) { return append(page); });
    // Signals emitted on the worker reach the GUI thread's receivers queued, in order.
    worker_ = QThread::create([this, engine] {
        QString error;
        try {
            engine->run();
        } catch (const ReportError& e) {
            error = e.text();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        if (!error.isEmpty()) {
            {
                QMutexLocker lock(&mutex_);
                error_ = error;
            }
            running_ = false;
            emit failed(error);
            return;
        }
        finished_ = true;
        running_ = false;
        emit finished();
    });
    worker_->start();
}

void PageStream::setModel(PageModel model)
{
    stopWorker();
    int count = 0;
    {
        QMutexLocker lock(&mutex_);
        model_ = std::move(model);
        error_.clear();
        count = model_.pageCount();
    }
    finished_ = true;
    running_ = false;
    emit pagesAdded(count);
    emit finished();
}

bool PageStream::append(const LaidOutPage& page)
{
    int count = 0;
    {
        QMutexLocker lock(&mutex_);
        model_.pages.push_back(page);
        count = model_.pageCount();
    }
    emit pagesAdded(count);
    return !cancelled_;
}

void PageStream::cancel()
{
    cancelled_ = true;
}

void PageStream::waitForFinished()
{
    if (worker_)
        worker_->wait();
}

int PageStream::pageCount() const
{
    QMutexLocker lock(&mutex_);
    return model_.pageCount();
}

LaidOutPage PageStream::page(int index) const
{
    QMutexLocker lock(&mutex_);
    return index >= 0 && index < model_.pageCount() ? model_.pages[size_t(index)] : LaidOutPage{};
}

PageModel PageStream::model() const
{
    QMutexLocker lock(&mutex_);
    return model_;
}

QString PageStream::errorText() const
{
    QMutexLocker lock(&mutex_);
    return error_;
}

}  // namespace report
